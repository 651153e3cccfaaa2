#include "shell/module_links.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "dialogs/dialog.h"
#include "dialogs/dialog_state.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/message_boxes.h"
#include "dialogs/progress.h"
#include "dialogs/text_field.h"
#include "files/file_lists.h"
#include "files/list_box.h"
#include "files/tree_walk.h"

#include "platform/bios/clock.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/printer/printer.h"
#include "platform/script/script.h"
#include "screen/buttons.h"
#include "screen/colour_scheme.h"
#include "screen/draw_sound.h"
#include "screen/event_reader.h"
#include "screen/page_view.h"
#include "screen/pointer_shapes.h"
#include "screen/screen_state.h"
#include "shell/dispatch.h"
#include "shell/menu_file.h"
#include "shell/path_utils.h"
#include "shell/screen_frame.h"
#include "shell/startup_module.h"

namespace {

constexpr int16_t kFileExists = 80;
constexpr int kCreateTries = 3;
constexpr uint8_t kDirectoryBit = 0x10;
constexpr uint32_t kCopyPiece = 64 * 1024;
constexpr int kScratchNames = 100;
constexpr uint16_t kCancelled = 255;

void DrawItemInPlace(const MenuItem& item, bool highlighted) {
  HidePointer();
  SetMenuViewport(true);
  DrawItem(item, item.X, item.Y, highlighted);
  SetMenuViewport(false);
  ShowPointer();
}

int16_t DeleteDosFile(std::string_view path) {
  return static_cast<int16_t>(dos::Delete(path));
}

// A rename never replaces an existing name, so writing a file beside the
// target and renaming it creates the target only when nobody else has. A
// refusal for a name that is gone again when looked at (another process
// removed it in between) is tried once more.
int16_t CreateNew(std::string_view path, std::string_view contents) {
  PathText directory;
  PathText name;
  SplitPath(path, directory, name);
  size_t salt = std::hash<std::string_view>{}(contents) + bios::TickCount();
  Text<12> unique = ("TW" + std::to_string(salt % 1000000) + ".TMP").c_str();
  PathText scratch = JoinPath(directory, unique);
  uint16_t status = dos::WriteFileAtomically(scratch, contents);
  if (status != 0) return static_cast<int16_t>(status);
  bool exists = false;
  for (int attempt = 0; attempt < kCreateTries; ++attempt) {
    status = dos::Rename(scratch, path);
    exists = status == dos::kAccessDenied && FileExists(path);
    if (status != dos::kAccessDenied || exists) break;
  }
  if (status == 0) return 0;
  dos::Delete(scratch);
  return exists ? kFileExists : static_cast<int16_t>(status);
}

ListColours ListBoxColours() {
  auto colour = [](Slot slot) { return static_cast<uint8_t>(SchemeColour(slot)); };
  return {colour(Slot::ListBoxInterior), colour(Slot::ListBoxText), colour(Slot::ListBoxScrollBar),
          colour(Slot::ListBoxTitleBar), colour(Slot::ListBoxTitleText)};
}

// Texts are read in the viewer's colours of the scheme, so Setup's viewer
// slots are the ones that change them.
uint8_t OpenTextView(std::string_view path, int16_t x, int16_t y, int16_t w, int16_t h) {
  ListColours colours = ListBoxColours();
  colours.Interior = static_cast<uint8_t>(SchemeColour(Slot::ViewerBackground));
  colours.Text = static_cast<uint8_t>(SchemeColour(Slot::ViewerText));
  colours.ScrollBar = static_cast<uint8_t>(SchemeColour(Slot::ViewerScrollBar));
  return OpenList(ListKind::TextView, colours, 0, path, "", x, y, w, h, false, false);
}

uint8_t OpenFileList(std::string_view path, std::string_view mask, int16_t x, int16_t y, int16_t w,
                     int16_t h) {
  return OpenList(ListKind::FileList, ListBoxColours(), 0, path, mask, x, y, w, h, false, true);
}

bool ListChoice(uint8_t slot, PathText& path, std::vector<PathText>& names, bool& directory) {
  const ListBox* box = ListSlot(slot);
  names.clear();
  directory = false;
  if (box == nullptr) return false;
  path = box->Path;
  for (const ListEntry& entry : box->Entries) {
    if (entry.Selected && entry.Attr != kDriveEntry && (entry.Attr & kDirectoryBit) == 0) {
      names.push_back(PathText(entry.Text.view()));
    }
  }
  const ListEntry* current = EntryAt(slot, box->Current);
  if (names.empty() && current != nullptr) {
    names.push_back(PathText(current->Text.view()));
    directory = current->Attr == kDriveEntry || (current->Attr & kDirectoryBit) != 0;
  }
  return !names.empty();
}

// The cursor on the entry called name, else on the row fallback (or the
// last row), scrolled into view.
void PutCursor(ListBox& box, std::string_view name, int32_t fallback) {
  int32_t count = static_cast<int32_t>(box.Entries.size());
  if (count == 0) return;
  int32_t at = std::clamp(fallback, 0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    if (box.Entries[static_cast<size_t>(i)].Text.view() != name) continue;
    at = i;
    break;
  }
  box.Current = at;
  if (at < box.Top || at >= box.Top + box.Rows) box.Top = std::max<int32_t>(0, at - (box.Rows - 1));
}

// Filled again after a copy, rename or delete: the cursor stays on its
// entry, or where that entry was, so that the next key goes on from there.
void RefreshList(uint8_t slot) {
  ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  const ListEntry* current = EntryAt(slot, box->Current);
  std::string name = current != nullptr ? current->Text.str() : "";
  int32_t row = box->Current, top = box->Top;
  FillList(slot);
  box->Top = top;
  PutCursor(*box, name, row);
  SetListTitle(slot);
  DrawList(slot, true);
}

// The check for ESC comes between pieces, so a file of one piece is copied
// without waiting on the user at all.
uint16_t CopyPieces(uint16_t in, uint16_t out, uint32_t size, std::string_view from) {
  std::vector<char> buffer(kCopyPiece);
  BeginProgress(static_cast<int16_t>(std::min<uint32_t>(size / kCopyPiece + 1, INT16_MAX)));
  ShowProgress("Copying", from, 0);
  uint32_t copied = 0;
  for (;;) {
    uint32_t got = 0;
    uint32_t put = 0;
    uint16_t status = dos::Read(in, buffer.data(), kCopyPiece, &got);
    if (status != 0 || got == 0) return status;
    status = dos::Write(out, buffer.data(), got, &put);
    if (status != 0 || put < got) return status != 0 ? status : dos::kDiskFull;
    copied += got;
    if (copied >= size) continue;
    ShowProgress("", from,
                 static_cast<int16_t>(std::min<uint32_t>(copied / kCopyPiece, INT16_MAX)));
    if (CheckInterrupt(true)) return kCancelled;
  }
}

// A scratch file of the copy's own beside its target, so that another copy
// into the same directory (another station's, on the network) or a user's
// file of the name is never written over.
uint16_t CreateScratch(const PathText& directory, PathText& scratch, uint16_t& handle) {
  uint16_t status = dos::kFileExists;
  for (int n = 0; n < kScratchNames && status == dos::kFileExists; ++n) {
    std::string name = n == 0 ? "TWCOPY.TMP" : "TWCOPY" + std::to_string(n) + ".TMP";
    scratch = JoinPath(directory, name);
    status = dos::CreateNew(scratch, 0, &handle);
  }
  return status;
}

// A copy in pieces under a progress box that ESC interrupts. It is written
// under a scratch name beside the target and renamed at the end, so a
// failed or interrupted copy leaves no target, and a file it replaces goes
// only once the copy is whole.
int16_t CopyWithProgress(std::string_view from, std::string_view to, bool replace) {
  if (!replace && FileExists(to)) return kFileExists;
  uint16_t in = 0;
  uint16_t status = dos::Open(from, dos::kReadAccess | dos::kDenyNone, &in);
  if (status != 0) return static_cast<int16_t>(status);
  uint32_t size = 0;
  uint32_t start = 0;
  dos::Seek(in, 0, dos::SeekOrigin::kEnd, &size);
  dos::Seek(in, 0, dos::SeekOrigin::kStart, &start);
  PathText directory, name, scratch;
  SplitPath(to, directory, name);
  uint16_t out = 0;
  status = CreateScratch(directory, scratch, out);
  if (status == 0) {
    status = CopyPieces(in, out, size, from);
    uint16_t closed = dos::Close(out);
    if (status == 0) status = closed;
    if (status == 0 && replace && FileExists(to)) status = dos::Delete(to);
    if (status == 0) status = dos::Rename(scratch, to);
    if (status != 0) dos::Delete(scratch);
  }
  dos::Close(in);
  CloseDialog();
  return static_cast<int16_t>(status);
}

void FillBox(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
  HidePointer();
  graph::SetFillStyle(graph::SOLID_FILL, colour);
  graph::Bar(x, y, x + w - 1, y + h - 1);
  ShowPointer();
}

void WriteText(int16_t x, int16_t y, uint8_t colour, std::string_view text) {
  HidePointer();
  graph::SetColor(colour);
  graph::OutTextXY(x, y, text);
  ShowPointer();
}

bool DriveFacts(int drive, std::string& host_dir, int64_t& free_bytes) {
  if (!dos::DriveMapped(drive)) return false;
  host_dir = dos::DriveHostDir(drive);
  free_bytes = dos::FreeSpace(drive);
  return true;
}

// The one print job of the module, on the port's host route; an unmapped
// port appends to LPTn.PRN in the data directory.
printer::Job print_job;
constexpr int16_t kDeviceWriteError = 160;

int16_t OpenPrinter(uint8_t port) {
  std::string fallback;
  std::string name = "LPT" + std::to_string(port) + ".PRN";
  uint16_t status = dos::HostPath(JoinPath(Shell.DataDir.view(), name).view(), &fallback);
  if (status != 0) return static_cast<int16_t>(status);
  return print_job.Open(printer::PortRoute(port), fallback) ? 0 : kDeviceWriteError;
}

// The walk behind a directory's size goes one directory at a time, so ESC
// stops it between directories.
struct SizeCount {
  uint64_t bytes = 0;
  uint32_t files = 0;
  uint32_t directories = 0;
  std::vector<PathText> pending;
};
SizeCount size_count;

void CountSizeEntry(const dos::FindData& found, const PathText& directory) {
  if (found.name == "." || found.name == "..") return;
  if ((found.attribute & kDirectoryBit) == 0) {
    size_count.bytes += found.size;
    size_count.files += 1;
    return;
  }
  size_count.directories += 1;
  PathText below = directory;
  below += found.name.view();
  below += "\\";
  size_count.pending.push_back(below);
}

bool SizeOfTree(std::string_view directory, uint64_t& bytes, uint32_t& files,
                uint32_t& directories) {
  size_count = SizeCount{};
  PathText start = directory;
  if (!start.view().ends_with('\\')) start += "\\";
  size_count.pending.push_back(start);
  BeginProgress(0);
  bool stopped = false;
  while (!size_count.pending.empty() && !stopped) {
    PathText next = size_count.pending.back();
    size_count.pending.pop_back();
    ShowProgress("Counting", next.view(), 0);
    PathText search = next;
    search += "*.*";
    ScanDir(search.view(), kAllEntries, CountSizeEntry);
    stopped = CheckInterrupt(true);
  }
  CloseDialog();
  bytes = size_count.bytes;
  files = size_count.files;
  directories = size_count.directories;
  size_count = SizeCount{};
  return !stopped;
}

// A list moved to another directory, as entering it there would.
void ShowInList(uint8_t slot, std::string_view path, std::string_view name) {
  ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  box->Path = path;
  FillList(slot);
  PutCursor(*box, name, 0);
  SetListTitle(slot);
  DrawList(slot, true);
}

}  // namespace

void LinkModuleServices() {
  ShellServices& s = Services();
  s.screen = &Screen;
  s.events = &Events;
  s.dialog = &Dialog;
  s.ReadEvent = ReadEvent;
  s.WaitForInput = script::WaitPoint;
  s.OpenDialog = OpenDialog;
  s.AddControl = AddControl;
  s.RunDialog = RunDialog;
  s.CloseDialog = CloseDialog;
  s.MessageBox = MessageBox;
  s.AskYesNo = AskYesNo;
  s.InputBox = InputBox;
  s.Beep = Beep;
  s.RedrawMenuArea = [](int16_t x, int16_t y, int16_t w, int16_t h, bool full) {
    RedrawMenuArea(x, y, w, h, full);
  };
  s.DrawItem = DrawItemInPlace;
  s.RepaintScreen = RepaintScreen;
  s.Dispatch = Dispatch;
  s.GoToPage = GoToPage;
  s.DefaultPath = DefaultPath;
  s.CreateNewFile = CreateNew;
  s.DeleteFile = DeleteDosFile;
  s.ColourSlotName = ColourSlotName;
  s.BrowseDialog = BrowseDialog;
  s.SetPalette = [](uint8_t index, uint8_t colour) { graph::SetPalette(index, colour); };
  s.BuildMenuBar = BuildMenuBar;
  s.RepaintBars = RepaintBars;
  s.OpenTextView = OpenTextView;
  s.CloseList = CloseList;
  s.FillBox = FillBox;
  s.WriteText = WriteText;
  s.DriveFacts = DriveFacts;
  s.OpenFileList = OpenFileList;
  s.ListChoice = ListChoice;
  s.ActivateList = [](uint8_t slot) { ActivateList(slot, true); };
  s.RefreshList = RefreshList;
  s.CopyFile = CopyWithProgress;
  s.RenameFile = [](std::string_view from, std::string_view to) {
    return static_cast<int16_t>(dos::Rename(from, to));
  };
  s.MakeDirectory = [](std::string_view path) { return static_cast<int16_t>(dos::MakeDir(path)); };
  s.OpenPrinter = OpenPrinter;
  s.PrintPiece = [](std::string_view text) {
    return print_job.Write(text) ? int16_t{0} : kDeviceWriteError;
  };
  s.ClosePrinter = [] { return print_job.Close() ? int16_t{0} : kDeviceWriteError; };
  s.BeginProgress = [](int16_t total) { BeginProgress(total); };
  s.ShowProgress = ShowProgress;
  s.CheckInterrupt = CheckInterrupt;
  s.TreeUsage = SizeOfTree;
  s.ShowInList = ShowInList;
}
