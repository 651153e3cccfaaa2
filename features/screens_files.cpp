// File: a file manager on two directory lists side by side, working in the
// user's working directory. The active list takes the keys; Tab or a click
// on the other list changes sides. Copy and move go from the active list to
// the other one; each operation works on the selected files, or the entry
// under the cursor when none is selected.
#include <string>
#include <utility>
#include <vector>

#include "features/editor.h"
#include "features/prompts.h"
#include "features/screens.h"
#include "features/screens_frame.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr std::string_view kFileTitle =
    "F2 Find F3 View F5 Copy F6 Move F7 MkDir F8 Del F9 Ren F10 Run Alt+S Size";
constexpr uint8_t kTab = 9;
constexpr uint8_t kAltS = 159;
constexpr uint8_t kF2 = 188, kF3 = 189, kF4 = 190, kF5 = 191, kF6 = 192, kF7 = 193, kF8 = 194,
                  kF9 = 195, kF10 = 196, kDel = 211;
constexpr uint8_t kItemChosen = 7;
constexpr int16_t kAccessDenied = 5, kNotSameDevice = 17, kFileExists = 80, kCancelled = 255;

struct FilePanes {
  uint8_t slots[2] = {0, 0};
  Rect boxes[2];
  int active = 0;
  bool leave = false;
};

// What an operation works on: the active list's directory and names.
struct Picked {
  PathText path;
  std::vector<PathText> names;
  bool directory = false;
};

Picked Pick(const FilePanes& p) {
  Picked picked;
  if (Svc().ListChoice)
    Svc().ListChoice(p.slots[p.active], picked.path, picked.names, picked.directory);
  return picked;
}

PathText OtherPath(const FilePanes& p) {
  Picked other;
  if (Svc().ListChoice)
    Svc().ListChoice(p.slots[1 - p.active], other.path, other.names, other.directory);
  return other.path;
}

void Activate(FilePanes& p, int side) {
  p.active = side;
  if (!Svc().ActivateList) return;
  Svc().ActivateList(p.slots[1 - side]);
  Svc().ActivateList(p.slots[side]);
}

// Both lists, each on its directory; the left one active.
FilePanes OpenPanes(std::string_view left, std::string_view right) {
  FilePanes p;
  const Rect& area = ScreenData().MenuArea;
  int16_t half = static_cast<int16_t>((area.w + 1) / 2);
  p.boxes[0] = {area.x, area.y, static_cast<int16_t>(half - 2), static_cast<int16_t>(area.h + 1)};
  p.boxes[1] = {static_cast<int16_t>(area.x + half + 2), area.y,
                static_cast<int16_t>(area.w + 1 - half - 2), static_cast<int16_t>(area.h + 1)};
  std::string_view starts[2] = {left, right};
  for (int side : {1, 0}) {
    const Rect& b = p.boxes[side];
    p.slots[side] =
        Svc().OpenFileList ? Svc().OpenFileList(starts[side], "*.*", b.x, b.y, b.w, b.h) : 0;
  }
  return p;
}

void ClosePanes(FilePanes& p) {
  for (uint8_t& slot : p.slots) {
    if (slot != 0 && Svc().CloseList) Svc().CloseList(slot);
    slot = 0;
  }
}

// After a dialog or another screen: the frame and both lists drawn again,
// refilled when the disk may have changed.
void Redraw(FilePanes& p, bool refill) {
  OpenScreen(kViewMode, kFileTitle);
  for (uint8_t slot : p.slots) {
    if (refill && Svc().RefreshList) Svc().RefreshList(slot);
  }
  Activate(p, p.active);
}

bool Failed(int16_t status) {
  if (status == 0) return false;
  ReportError(status);
  CloseDialog();
  return true;
}

bool IsProgram(std::string_view name) {
  size_t dot = name.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot);
  return ext == ".EXE" || ext == ".COM" || ext == ".BAT";
}

// A target that exists is replaced only when the user says so.
int16_t CopyReplacing(const PathText& from, const PathText& to, const PathText& name) {
  if (!Svc().CopyFile) return kAccessDenied;
  int16_t status = Svc().CopyFile(from, to, false);
  if (status != kFileExists) return status;
  bool replace = Confirm("Replace " + name.str() + "?");
  return replace ? Svc().CopyFile(from, to, true) : kCancelled;
}

// Copy, move and delete work on files; a directory under the cursor is
// named back rather than passed over in silence. True when it was one.
bool RefusedDirectory(FilePanes& p, const Picked& picked) {
  if (!picked.directory) return false;
  Tell("Copy, move and delete work on files, not on directories.");
  Redraw(p, false);
  return true;
}

void CopyOrMove(FilePanes& p, bool move) {
  Picked picked = Pick(p);
  PathText target = OtherPath(p);
  if (RefusedDirectory(p, picked) || target.view() == picked.path.view()) return;
  for (const PathText& name : picked.names) {
    PathText from = Join(picked.path, name);
    PathText to = Join(target, name);
    int16_t status = move && Svc().RenameFile ? Svc().RenameFile(from, to) : kNotSameDevice;
    // A rename refuses a name that is taken; the copy asks whether to
    // replace that file, as a copy does, and only then the original goes.
    if (status == kNotSameDevice || (move && status == kAccessDenied)) {
      status = CopyReplacing(from, to, name);
      if (status == 0 && move && Svc().DeleteFile) status = Svc().DeleteFile(from);
    }
    if (Failed(status)) break;
  }
  Redraw(p, true);
}

void DeletePicked(FilePanes& p) {
  Picked picked = Pick(p);
  if (RefusedDirectory(p, picked) || picked.names.empty()) return;
  std::string question =
      picked.names.size() == 1
          ? "Delete " + picked.names[0].str() + "?"
          : "Delete the " + std::to_string(picked.names.size()) + " selected files?";
  bool yes = Confirm(question);
  for (const PathText& name : picked.names) {
    if (!yes || !Svc().DeleteFile || Failed(Svc().DeleteFile(Join(picked.path, name)))) break;
  }
  Redraw(p, yes);
}

// A name asked for in a box; empty when cancelled.
PathText AskName(std::string_view prompt) {
  PathText name;
  if (!InputBox(prompt, name)) name = "";
  CloseDialog();
  return name;
}

void RenamePicked(FilePanes& p) {
  Picked picked = Pick(p);
  // The parent, the root and the drives are not names of this directory.
  if (picked.names.empty() || picked.names[0].view() == ".." || picked.names[0].view() == "\\" ||
      picked.names[0].view().ends_with(':'))
    return;
  PathText name = AskName("New name for " + picked.names[0].str() + ":");
  if (!name.empty() && Svc().RenameFile) {
    Failed(Svc().RenameFile(Join(picked.path, picked.names[0]), Join(picked.path, name)));
  }
  Redraw(p, !name.empty());
}

void MakeDirectory(FilePanes& p) {
  Picked picked = Pick(p);
  PathText name = AskName("Name of the new directory:");
  if (!name.empty() && Svc().MakeDirectory) Failed(Svc().MakeDirectory(Join(picked.path, name)));
  Redraw(p, !name.empty());
}

// View, edit and print take the first file picked.
void OpenPicked(FilePanes& p, ScreenAction action) {
  Picked picked = Pick(p);
  if (picked.directory || picked.names.empty()) return;
  PathText file = Join(picked.path, picked.names[0]);
  if (action == ScreenAction::Print) {
    PrintFile(file);
    return;
  }
  // The lists close while the file is shown, so that none of them takes
  // the keys meant for the viewer or the editor.
  PathText left = Pick(p).path, right = OtherPath(p);
  if (p.active == 1) std::swap(left, right);
  int active = p.active;
  ClosePanes(p);
  if (action == ScreenAction::Edit) {
    EditTextFile(file);
  } else {
    ViewTextFile(file);
  }
  OpenScreen(kViewMode, kFileTitle);
  p = OpenPanes(left, right);
  Activate(p, active);
  // Back on the file, so that the next key (F4 after a look, say) acts on it.
  if (Svc().ShowInList)
    Svc().ShowInList(p.slots[active], picked.path.view(), picked.names[0].view());
}

// The program under the cursor runs through the hand-off, in its directory,
// behind the Launch command's password.
void Launch(FilePanes& p) {
  Picked picked = Pick(p);
  if (picked.directory || picked.names.size() != 1 || !IsProgram(picked.names[0].view())) return;
  if (!Svc().BatchWrite) return;
  std::string_view password = CommandOf(SettingsData(), CommandSlot::Launch).Password.view();
  if (!AskPassword("Launch is Protected", 1, password, 0, 1)) {
    Redraw(p, false);
    return;
  }
  Svc().BatchWrite(0, picked.names[0].view(), picked.path.view(), picked.names[0].view(), true);
  p.leave = ShellData().QuitRequested;
}

// Find: the browse dialog over the whole drive; the directory of the file
// chosen there opens in the active list, the cursor on the file.
void FindFile(FilePanes& p) {
  if (!Svc().BrowseDialog || !Svc().ShowInList) return;
  PathText mask = "*.*";
  PathText path = Pick(p).path;
  PathText name;
  bool found = Svc().BrowseDialog("Find a file", mask, path, name, true, false) && !name.empty();
  CloseDialog();
  Redraw(p, false);
  if (!found) return;
  if (path.size() > 3 && path.view().ends_with('\\')) path.Truncate(path.size() - 1);
  Svc().ShowInList(p.slots[p.active], path.view(), name.view());
}

std::string Plural(uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Size: what the directory under the cursor holds, or the list's own
// directory when the cursor is on a file, counted through its whole tree.
void ShowSize(FilePanes& p) {
  if (!Svc().TreeUsage) return;
  Picked picked = Pick(p);
  PathText directory = picked.path;
  bool below = picked.directory && !picked.names.empty() && picked.names[0].view() != ".." &&
               !picked.names[0].view().ends_with(':');
  if (below) directory = Join(picked.path, picked.names[0]);
  if (picked.directory && !below) return;
  uint64_t bytes = 0;
  uint32_t files = 0, directories = 0;
  if (Svc().TreeUsage(directory.view(), bytes, files, directories)) {
    Tell(directory.str() + ": " + Plural(files, "file", "files") + ", " +
         Plural(directories, "directory", "directories") + ", " + Plural(bytes, "byte", "bytes"));
  }
  Redraw(p, false);
}

struct FileKey {
  uint8_t key;
  void (*run)(FilePanes&);
};
constexpr FileKey kFileKeys[] = {
    {kF2, FindFile},
    {kF3, [](FilePanes& p) { OpenPicked(p, ScreenAction::None); }},
    {kF4, [](FilePanes& p) { OpenPicked(p, ScreenAction::Edit); }},
    {kF5, [](FilePanes& p) { CopyOrMove(p, false); }},
    {kF6, [](FilePanes& p) { CopyOrMove(p, true); }},
    {kF7, MakeDirectory},
    {kF8, DeletePicked},
    {kDel, DeletePicked},
    {kF9, RenamePicked},
    {kF10, Launch},
    {kAltS, ShowSize},
};

void RunAction(FilePanes& p, ScreenAction action) {
  if (action == ScreenAction::Done) p.leave = true;
  if (action == ScreenAction::Edit || action == ScreenAction::Print) OpenPicked(p, action);
}

void FileKeyPressed(FilePanes& p) {
  uint8_t key = EventData().LastKey;
  if (key == kTab && !EventData().LastKeyExtended) {
    Activate(p, 1 - p.active);
    return;
  }
  for (const FileKey& entry : kFileKeys) {
    if (EventData().LastKeyExtended && entry.key == key) {
      entry.run(p);
      return;
    }
  }
  RunAction(p, KeyAction(kViewMode, key, false));
}

bool Inside(const Rect& r, int16_t x, int16_t y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

void FileEvent(FilePanes& p, uint8_t kind, uint8_t code) {
  if (kind == 0) p.leave = true;  // no input will come
  if (kind == kEventCommand) RunAction(p, CommandAction(kViewMode, code));
  if (kind == kEventKey) FileKeyPressed(p);
  // The list chooses an entry only for a program picked a second time.
  if (kind == kEventList && code == kItemChosen) Launch(p);
  const Rect& other = p.boxes[1 - p.active];
  if (kind == kEventLeftPress && Inside(other, EventData().EventX, EventData().EventY)) {
    Activate(p, 1 - p.active);
  }
}

void FileScreen() {
  ShellState& shell = ShellData();
  PathText start = shell.WorkingPath.empty() ? SettingsData().FileDir : shell.WorkingPath;
  if (start.empty()) start = shell.HomeDir;
  ScreenFrame frame = OpenScreen(kViewMode, kFileTitle);
  FilePanes panes = OpenPanes(start, start);
  if (panes.slots[0] != 0 && panes.slots[1] != 0) {
    while (!panes.leave) {
      uint8_t code = 0;
      uint8_t kind = ReadEvent(code);
      FileEvent(panes, kind, code);
    }
    shell.WorkingPath = Pick(panes).path;
    SettingsData().FileDir = shell.WorkingPath;
  }
  ClosePanes(panes);
  if (!shell.QuitRequested) CloseScreen(frame);
}

}  // namespace

void UseFeatureScreens(FeatureOperations& o) {
  o.InfoScreen = KeepingMark<InfoScreen>;
  o.PageScreen = KeepingMark<PageScreen>;
  o.HelpScreen = KeepingMark<HelpScreen>;
  o.FileScreen = KeepingMark<FileScreen>;
  o.StartupOptionH = StartupOptionH;
}

}  // namespace features
