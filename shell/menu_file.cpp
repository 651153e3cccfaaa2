#include "shell/menu_file.h"

#include <array>

#include "platform/dos/dos.h"
#include "shell/item_store.h"
#include "shell/path_utils.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"

PageTableRecord PageTable;

namespace {

constexpr uint32_t kBufferSize = 10240;
constexpr int kLineWidth = 80;  // the page and header lines are text[80]
constexpr int kItemNumbers = 16;
constexpr char kCtrlZ = '\x1A';
constexpr int16_t kInvalidFormat = 106;
constexpr int16_t kNoMemory = -100;
constexpr int16_t kNoFileName = 254;
// Shared like every file, but read only: a menu its users may not change
// (read-only on the server) still loads.
constexpr uint8_t kSharedRead = dos::kDenyNone | dos::kReadAccess;

int16_t last_status = 0;

// Reads a DOS text file 10,240 bytes at a time, line by line. A Ctrl-Z or the
// physical end ends the file; a read error is kept and ends it too.
struct MenuReader {
  uint16_t handle = 0;
  std::array<char, kBufferSize> buffer{};
  uint32_t pos = 0;
  uint32_t len = 0;
  bool ended = false;
  int16_t error = 0;
};

bool Fill(MenuReader& r) {
  if (r.ended) return false;
  if (r.pos < r.len) return true;
  uint32_t done = 0;
  uint16_t status = dos::Read(r.handle, r.buffer.data(), kBufferSize, &done);
  r.pos = 0;
  r.len = done;
  if (status != 0) r.error = static_cast<int16_t>(status);
  if (status != 0 || done == 0) r.ended = true;
  return !r.ended;
}

int Peek(MenuReader& r) {
  if (!Fill(r)) return -1;
  char c = r.buffer[r.pos];
  if (c == kCtrlZ) {
    r.ended = true;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool AtEnd(MenuReader& r) {
  return Peek(r) < 0;
}

// One line without its CR LF (a lone CR or LF also ends it); false at the
// end of the file, when there is no line left to read.
bool ReadLine(MenuReader& r, std::string& line) {
  line.clear();
  if (AtEnd(r)) return false;
  for (int c = Peek(r); c >= 0 && c != '\r' && c != '\n'; c = Peek(r)) {
    line.push_back(static_cast<char>(c));
    ++r.pos;
  }
  if (Peek(r) == '\r') ++r.pos;
  if (Peek(r) == '\n') ++r.pos;
  return true;
}

// True when only blank lines are left, which ends the item blocks the way the
// physical end does (some editors leave an empty last line).
bool OnlyBlankLinesLeft(MenuReader& r) {
  for (int c = Peek(r); c >= 0; c = Peek(r)) {
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') return false;
    ++r.pos;
  }
  return true;
}

// A decimal integer; a value too wide for its field keeps its low-order bits,
// so it is taken modulo 2^32 here and cut by the caller's type.
bool ParseNumber(std::string_view text, size_t& at, uint32_t& value) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  size_t first_digit = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    ++at;
  }
  if (at == first_digit) return false;
  if (at < text.size() && text[at] != ' ' && text[at] != '\t') return false;
  if (negative) value = 0u - value;
  return true;
}

bool ParseNumbers(std::string_view line, std::array<uint32_t, kItemNumbers>& numbers) {
  size_t at = 0;
  for (uint32_t& n : numbers) {
    if (!ParseNumber(line, at, n)) return false;
  }
  return true;
}

void SetPageLine(int page, std::string_view line) {
  line = line.substr(0, kLineWidth);
  size_t mark = line.find(kPagePasswordMark);
  if (mark == std::string_view::npos) {
    PageTable.Titles[page - 1] = line;
    return;
  }
  PageTable.Titles[page - 1] = line.substr(0, mark);
  PageTable.Passwords[page - 1] = line.substr(mark + 1);
}

int16_t ReadPages(MenuReader& r) {
  std::string line;
  ReadLine(r, line);
  PageTable.ModifyPassword = line;
  size_t at = 0;
  uint32_t count = 0;
  // A file that ends before the page count is a menu without pages.
  if (ReadLine(r, line) && !ParseNumber(line, at, count)) return r.error ? r.error : kInvalidFormat;
  // A count above 40 still reads every page line, so the blocks stay in step.
  for (int page = 1; page <= static_cast<uint8_t>(count); ++page) {
    if (!ReadLine(r, line)) return r.error ? r.error : kInvalidFormat;
    if (page <= kPageCount) SetPageLine(page, line);
  }
  return r.error;
}

void StoreNumbers(MenuItem& item, const std::array<uint32_t, kItemNumbers>& n) {
  item.Kind = static_cast<uint8_t>(n[1]);
  item.FillColour = static_cast<uint8_t>(n[2]);
  item.LineColour = static_cast<uint8_t>(n[3]);
  item.TextColour = static_cast<uint8_t>(n[4]);
  item.HotKey = static_cast<uint8_t>(n[5]);
  item.FontSize = static_cast<uint8_t>(n[6]);
  item.X = static_cast<int16_t>(n[7]);
  item.Y = static_cast<int16_t>(n[8]);
  item.Width = static_cast<int16_t>(n[9]);
  item.Height = static_cast<int16_t>(n[10]);
  item.Param = static_cast<int16_t>(n[11]);
  item.AskItemPassword = static_cast<uint8_t>(n[12]);
  item.ModuleByte = static_cast<uint8_t>(n[13]);
  item.Shape = static_cast<uint8_t>(n[14]);
  item.TextAlign = static_cast<uint8_t>(n[15]);
}

// The six lines of one block; the page the numbers name, 0 when unreadable.
int16_t ReadItem(MenuReader& r, MenuItem& item, int& page) {
  std::string line;
  std::array<uint32_t, kItemNumbers> numbers{};
  page = 0;
  ReadLine(r, line);
  if (!ParseNumbers(line, numbers)) return r.error ? r.error : kInvalidFormat;
  StoreNumbers(item, numbers);
  page = static_cast<uint8_t>(numbers[0]);
  std::array<std::string, 5> texts;
  for (std::string& text : texts) {
    if (!ReadLine(r, text)) return r.error ? r.error : kInvalidFormat;
  }
  item.FontName = texts[0];
  item.Title = texts[1];
  item.Directory = texts[2];
  item.Commands = texts[3];
  item.Password = texts[4];
  return r.error;
}

int16_t ReadItems(MenuReader& r) {
  int16_t status = 0;
  while (status == 0 && !OnlyBlankLinesLeft(r)) {
    MenuItem* item = NewItem();
    if (item == nullptr) return kNoMemory;
    int page = 0;
    status = ReadItem(r, *item, page);
    item->Placed = true;
    if (page >= 1 && page <= kPageCount) {
      AppendItem(page, item);
    } else {
      // The tables hold pages 1..40 only: the block is read and dropped.
      --Items.ItemCount;
      delete item;
    }
  }
  return status;
}

bool IsFile(std::string_view name) {
  uint8_t attributes = 0;
  return dos::GetAttributes(name, &attributes) == 0 && !(attributes & dos::kDirectory);
}

// Steps 2 to 7 of the load: the status code, and whether the file is of an
// older format and still to be converted.
int16_t ReadMenu(std::string_view file_name, bool& older_format) {
  older_format = false;
  if (file_name.empty()) return kNoFileName;
  MenuReader r;
  uint16_t open_status = dos::Open(file_name, kSharedRead, &r.handle);
  if (open_status != 0 || AtEnd(r)) {
    if (open_status == 0) dos::Close(r.handle);
    if (IsFile(file_name)) return kInvalidFormat;
    return open_status == dos::kFileNotFound ? 0 : static_cast<int16_t>(open_status);
  }
  std::string header;
  ReadLine(r, header);
  int16_t status = r.error;
  if (status == 0 && std::string_view(header).substr(0, kLineWidth) != kMenuHeader) {
    older_format = true;
  } else if (status == 0) {
    status = ReadPages(r);
    if (status == 0) status = ReadItems(r);
  }
  uint16_t close_status = dos::Close(r.handle);
  if (status == 0) status = static_cast<int16_t>(close_status);
  return status;
}

void SetPointer(PointerKind shape) {
  if (Hooks.SetPointerShape) Hooks.SetPointerShape(shape);
}

}  // namespace

void ResetPageTable() {
  PageTable = PageTableRecord{};
  PageTable.Titles[0] = kBanner;
  for (int page = 2; page <= kPageCount; ++page) PageTable.Titles[page - 1] = kUntitled;
}

bool MenuLoad(std::string_view file_name) {
  SetPointer(PointerKind::Watch);
  ResetPageTable();
  bool older_format = false;
  int16_t status = ReadMenu(file_name, older_format);
  if (older_format && status == 0) ConvertOldMenu(file_name, status);
  if (status != 0) {
    FreeAllItems();
    if (Hooks.ShowError) Hooks.ShowError(status);
    if (Hooks.StoreMenuStamp) Hooks.StoreMenuStamp(0);
  } else if (Hooks.MenuPolling && Hooks.MenuPolling() && Hooks.StoreMenuStamp) {
    Hooks.StoreMenuStamp(FileStamp(file_name));
  }
  last_status = status;
  Shell.MenuModified = false;
  SetPointer(PointerKind::Arrow);
  return status == 0;
}

int16_t LastMenuLoadStatus() {
  return last_status;
}
