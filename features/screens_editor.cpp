// The text viewer and editor. The viewer is the shell's text view list box;
// the editor draws its own rows, since a list box shows text but does not
// take it. Saving goes through a new file renamed into place, so a failed
// save leaves the old file whole.
#include <algorithm>
#include <string>

#include "features/screens.h"
#include "features/screens_frame.h"
#include "features/screens_text.h"
#include "features/shell_api.h"
#include "screen/colour_scheme.h"

namespace features {

namespace {

constexpr int16_t kFileNotFound = 2;
constexpr uint8_t kEsc = 27;

struct EditorView {
  Rect area;
  int16_t row_height = 10;
  int32_t rows = 1;
  int32_t columns = 1;
};

EditorView MakeView() {
  EditorView v;
  v.area = ScreenData().MenuArea;
  v.row_height = static_cast<int16_t>(ScreenData().CellHeight + 2);
  v.rows = std::max<int32_t>(1, (v.area.h - 4) / v.row_height);
  v.columns = std::max<int32_t>(1, (v.area.w - 8) / ScreenData().CellWidth);
  return v;
}

void Paint(const EditorView& v, TextDocument& d) {
  if (!Svc().FillBox || !Svc().WriteText) return;
  ShowCursor(d, v.rows, v.columns);
  uint8_t interior = SchemeSlot(static_cast<int>(Slot::EditorBackground));
  uint8_t ink = SchemeSlot(static_cast<int>(Slot::EditorText));
  Svc().FillBox(v.area.x, v.area.y, v.area.w + 1, v.area.h + 1, interior);
  int16_t x = static_cast<int16_t>(v.area.x + 4);
  for (int32_t i = 0; i < v.rows && d.top + i < static_cast<int32_t>(d.lines.size()); ++i) {
    const std::string& text = d.lines[static_cast<size_t>(d.top + i)].text;
    if (static_cast<int32_t>(text.size()) <= d.left) continue;
    std::string_view shown = std::string_view(text).substr(static_cast<size_t>(d.left));
    int16_t y = static_cast<int16_t>(v.area.y + 2 + i * v.row_height + v.row_height / 2);
    Svc().WriteText(x, y, ink, shown.substr(0, static_cast<size_t>(v.columns)));
  }
  int16_t cx = static_cast<int16_t>(x + (d.column - d.left) * ScreenData().CellWidth);
  int16_t cy = static_cast<int16_t>(v.area.y + 2 + (d.row - d.top + 1) * v.row_height - 2);
  Svc().FillBox(cx, cy, ScreenData().CellWidth, 2,
                SchemeSlot(static_cast<int>(Slot::EditorCursor)));
}

// A click puts the cursor on the character under the pointer.
void PlaceCursor(const EditorView& v, TextDocument& d) {
  int32_t row = d.top + (EventData().EventY - v.area.y - 2) / v.row_height;
  int32_t column = d.left + (EventData().EventX - v.area.x - 4) / ScreenData().CellWidth;
  if (row < 0 || column < 0) return;
  d.row = std::min<int32_t>(row, static_cast<int32_t>(d.lines.size()) - 1);
  d.column = std::min<int32_t>(
      column, static_cast<int32_t>(d.lines[static_cast<size_t>(d.row)].text.size()));
}

bool Save(std::string_view path, TextDocument& d) {
  int16_t status = Svc().ReplaceFile ? Svc().ReplaceFile(path, JoinText(d)) : kFileNotFound;
  if (status != 0) {
    ReportError(status);
    CloseDialog();
    return false;
  }
  d.modified = false;
  return true;
}

// Unsaved text is left only when the user says so.
bool MayLeave(const TextDocument& d) {
  if (!d.modified) return true;
  bool leave = Confirm("The text has changed. Leave without saving it?");
  return leave;
}

ScreenAction KeyInEditor(TextDocument& d, int32_t page_rows) {
  uint8_t key = EventData().LastKey;
  bool extended = EventData().LastKeyExtended;
  if (extended || key == kEsc) {
    ScreenAction action = KeyAction(kEditMode, key, false);
    if (action == ScreenAction::None && extended) EditKey(d, key, page_rows);
    return action;
  }
  if (key >= 32 && key != 127) {
    InsertChar(d, static_cast<char>(key));
  } else {
    EditKey(d, key, page_rows);
  }
  return ScreenAction::None;
}

// Runs the editor on the screen taken for it; true when it saved.
bool RunEditor(std::string_view path, TextDocument& d) {
  EditorView v = MakeView();
  bool saved = false;
  for (;;) {
    Paint(v, d);
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    ScreenAction action = ScreenAction::None;
    if (kind == 0) return saved;  // no input will come
    if (kind == kEventCommand) action = CommandAction(kEditMode, code);
    if (kind == kEventKey) action = KeyInEditor(d, v.rows);
    if (kind == kEventLeftPress && EventData().EventY >= v.area.y) PlaceCursor(v, d);
    if (action == ScreenAction::Save) saved = Save(path, d) || saved;
    if (action == ScreenAction::Print) PrintText(JoinText(d));
    if (action == ScreenAction::Done && MayLeave(d)) return saved;
  }
}

std::string ViewTitle(std::string_view verb, std::string_view path) {
  return std::string(verb) + " " + std::string(path);
}

}  // namespace

bool EditTextFile(std::string_view dos_path) {
  std::string contents;
  int16_t status = Svc().ReadWholeFile ? Svc().ReadWholeFile(dos_path, contents) : kFileNotFound;
  if (status != 0 && status != kFileNotFound) {
    ReportError(status);
    CloseDialog();
    return false;
  }
  TextDocument document = ParseText(contents);
  ScreenFrame frame = OpenScreen(kEditMode, ViewTitle("Edit", dos_path));
  bool saved = RunEditor(dos_path, document);
  CloseScreen(frame);
  return saved;
}

void ViewTextFile(std::string_view dos_path) {
  std::string title = ViewTitle("View", dos_path);
  ScreenFrame frame = OpenScreen(kViewMode, title);
  while (RunTextView(kViewMode, dos_path, true) == ScreenAction::Edit) {
    EditTextFile(dos_path);
    OpenScreen(kViewMode, title);
  }
  CloseScreen(frame);
}

}  // namespace features
