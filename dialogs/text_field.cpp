#include "dialogs/text_field.h"

#include <algorithm>

#include "dialogs/field_edit.h"
#include "platform/graph/graph.h"
#include "platform/mouse/mouse.h"
#include "screen/draw.h"
#include "screen/draw_sound.h"
#include "screen/event_reader.h"

namespace {

constexpr int16_t kPasswordFilter = 3;
constexpr uint8_t kKeyEvent = 32;
constexpr uint8_t kRestored = 200;
constexpr uint8_t kClicked = 255;

enum Key : uint8_t {
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEsc = 27,
  kShiftTab = 143,
  kHome = 199,
  kUp = 200,
  kPgUp = 201,
  kLeft = 203,
  kRight = 205,
  kEnd = 207,
  kDown = 208,
  kPgDn = 209,
  kDel = 211,
  kCtrlEnd = 245,
};

// The focused control while it has the focus: its place, the working
// values and the work copy of its lines.
struct FieldState {
  uint8_t number = 0;
  int16_t x = 0, y = 0, w = 0, h = 0;
  int16_t visible = 0;  // V
  int16_t pitch = 0;    // P
  WorkLines work;
};

FieldState Field;

DialogControl& Focused() {
  return Dialog.Controls[Field.number];
}
bool IsMultiLine() {
  return Focused().kind == static_cast<uint8_t>(ControlKind::MultiLine);
}
LongText& CurrentLine() {
  return Field.work.lines[Field.work.line];
}

void StartFocus() {
  Field.number = Dialog.FocusControl;
  DialogControl& c = Focused();
  Field.x = Dialog.DialogRect.x + c.x;
  Field.y = Dialog.DialogRect.y + c.y;
  Field.w = c.w;
  Field.h = c.h;
  Field.visible = c.w / Screen.CellWidth - 2;
  Field.pitch = Screen.CellHeight + 3;
  if (c.a == 0) c.a = Field.visible;
  WorkLines& work = Field.work;
  work = WorkLines{};
  // A multi-line text keeps 40 characters a line, so no longer line may be
  // typed: what was shown would be lost when it is stored.
  work.max_length = IsMultiLine() ? std::min<int16_t>(c.a, Text<40>::kCapacity) : c.a;
  work.count = std::min<int16_t>((c.h - Screen.CellHeight) / Field.pitch, kMessageLines);
  if (IsMultiLine()) {
    for (int i = 1; i <= kMessageLines; ++i) work.lines[i] = Dialog.MessageLines[i];
  } else {
    work.lines[1] = c.text;
  }
  work.line = std::clamp<int16_t>(c.line, 1, std::max<int16_t>(work.count, 1));
  work.column = c.column;
  if (c.b < 1) c.b = 1;
}

void WriteBack() {
  DialogControl& c = Focused();
  if (IsMultiLine()) {
    for (int i = 1; i <= kMessageLines; ++i) Dialog.MessageLines[i] = Field.work.lines[i];
  } else {
    c.text = Field.work.lines[1];
  }
  c.column = Field.work.column;
  c.line = Field.work.line;
}

// 1-based position of the first character that differs, 0 when equal.
int16_t FirstDifference(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i == n && a.size() == b.size() ? 0 : static_cast<int16_t>(i + 1);
}

// Redraws, from the first line on, every line whose text changed, each from
// its first changed character: a word wrapped away from before the caret
// must be erased too.
void RedrawChanged(const WorkLines& before, int16_t first) {
  for (int16_t l = first; l <= Field.work.count; ++l) {
    int16_t from = FirstDifference(before.lines[l], Field.work.lines[l]);
    if (from != 0) DrawFieldLines(from, l, l);
  }
}

void TypeCharacter(uint8_t typed) {
  int stored = FilterChar(Focused().c, typed);
  if (stored < 0) {
    Beep();
    return;
  }
  WorkLines& work = Field.work;
  if (work.line < work.count) {
    InsertWrapped();
    return;
  }
  int16_t col = work.column;
  if (CurrentLine().size() >= work.max_length) {
    Beep();
    return;
  }
  char ch = static_cast<char>(stored);
  CurrentLine().Insert(col, std::string_view(&ch, 1));
  if (col < work.max_length) MoveCursor(col + 1, work.line, col, false);
  DrawFieldLines(col + 1, work.line, work.line);
}

void DeleteAtCaret() {
  WorkLines& work = Field.work;
  int16_t col = work.column;
  if (CurrentLine().size() > col) CurrentLine().Delete(col, 1);
  if (col == CurrentLine().size()) {
    Reflow();
  } else {
    DrawFieldLines(col, work.line, work.line);
  }
}

void DeleteBeforeCaret() {
  WorkLines& work = Field.work;
  int16_t col = work.column;
  if (col > 0) {
    CurrentLine().Delete(col - 1, 1);
    MoveCursor(col - 1, work.line, col, true);
  } else if (work.line > 1) {
    int16_t above = work.line - 1;
    MoveCursor(Field.work.lines[above].size(), above, 1, false);
    Reflow();
  }
}

void PassToDialog(DialogRun& run) {
  DialogEvent(run, kKeyEvent);
}

// One key for the focused field; keys it has no use for go to the dialog.
void EditKey(DialogRun& run) {
  WorkLines& work = Field.work;
  uint8_t& key = Events.LastKey;
  int16_t col = work.column;
  int16_t ln = work.line;
  int16_t len = CurrentLine().size();
  switch (key) {
    case kLeft:
      if (col > 0) {
        MoveCursor(col - 1, ln, 1, false);
      } else if (ln > 1) {
        MoveCursor(work.lines[ln - 1].size(), ln - 1, 1, false);
      }
      return;
    case kRight:
      if (len > col) {
        MoveCursor(col + 1, ln, 1, false);
      } else if (work.count > ln) {
        MoveCursor(0, ln + 1, 1, false);
      }
      return;
    case kUp:
      if (ln > 1) {
        MoveCursor(col, ln - 1, 1, false);
        key = 0;
      }
      return;
    case kDown:
      if (work.count > ln) {
        MoveCursor(col, ln + 1, 1, false);
        key = 0;
      }
      return;
    case kHome:
      MoveCursor(0, ln, 1, false);
      return;
    case kEnd:
      MoveCursor(len, ln, 1, false);
      return;
    case kDel:
      DeleteAtCaret();
      return;
    case kBackspace:
      DeleteBeforeCaret();
      return;
    case kCtrlEnd:
      CurrentLine() = "";
      MoveCursor(0, ln, 1, true);
      Reflow();
      return;
    case kEnter:
      if (work.count < 2) {
        PassToDialog(run);
      } else {
        SplitLine();
      }
      return;
    case kTab:
    case kShiftTab:
      return;
    case kEsc:
    case kPgUp:
    case kPgDn:
      PassToDialog(run);
      return;
    case kClicked:
      key = 0;
      return;
    default:
      if (Events.LastKeyExtended) {
        PassToDialog(run);
      } else {
        TypeCharacter(key);
      }
  }
}

bool EndsFocus(uint8_t key) {
  return key == kTab || key == kShiftTab || key == kUp || key == kDown || key == kClicked;
}

bool IsTextControl(int i) {
  uint8_t kind = Dialog.Controls[i].kind;
  return kind == static_cast<uint8_t>(ControlKind::TextField) ||
         kind == static_cast<uint8_t>(ControlKind::MultiLine);
}

// The next (or previous) text control, wrapping at the ends of the table.
uint8_t NeighbourTextControl(uint8_t from, int step) {
  int count = Dialog.ControlCount;
  for (int k = 1; k <= count; ++k) {
    int i = ((from - 1 + step * k) % count + count) % count + 1;
    if (IsTextControl(i)) return static_cast<uint8_t>(i);
  }
  return from;
}

uint8_t WaitForInput(DialogRun& run) {
  for (;;) {
    uint8_t kind = ReadEvent(run.code);
    if (kind == 2 || kind == 8 || kind == kKeyEvent || kind == 128 || kind == kRestored) {
      return kind;
    }
  }
}

// Edits until the focus leaves the control or the dialog is done.
void EditFocused(DialogRun& run) {
  StartFocus();
  MoveCursor(Field.work.column, Field.work.line, 1, false);
  while (!run.done) {
    DrawCaret();
    uint8_t kind = WaitForInput(run);
    DrawCaret();
    if (kind == kKeyEvent) {
      EditKey(run);
      WriteBack();
    } else if (kind == kRestored) {
      DrawCaret();
    } else {
      Events.LastKey = 0;
      DialogEvent(run, kind);
    }
    if (EndsFocus(Events.LastKey)) run.done = true;
  }
}

}  // namespace

void DrawCaret() {
  if (Field.number == 0) return;
  DialogControl& c = Focused();
  int16_t x = Field.x + (Field.work.column - c.b + 2) * Screen.CellWidth - 1;
  int16_t top = Field.y + Field.pitch * (Field.work.line - 1);
  int16_t bottom = top + 2 * Screen.CellHeight - 1;
  mouse::Hide();
  graph::SetWriteMode(graph::XOR_PUT);
  graph::SetColor(kWhite);
  graph::Line(x, top, x, bottom);
  graph::Line(x + 1, top, x + 1, bottom);
  graph::SetWriteMode(graph::COPY_PUT);
  mouse::Show();
}

void DrawFieldLines(int16_t from, int16_t first, int16_t last) {
  const DialogControl& c = Focused();
  const int16_t cw = Screen.CellWidth;
  mouse::Hide();
  graph::SetColor(SchemeColour(Slot::DialogEditText));
  SetFillColour(SchemeColour(Slot::DialogEditBox));
  if (c.c == kPasswordFilter) {
    graph::Bar(Field.x + 2, Field.y, Field.x + Field.w - 3, Field.y + Field.h - 1);
    // One star a character, as far as the field reaches.
    int stars = std::min<int>(Field.work.lines[1].size(), Field.visible);
    for (int i = 1; i <= stars; ++i) {
      graph::OutTextXY(Field.x + i * cw, Field.y + Field.h / 2, "*");
    }
  } else {
    for (int16_t l = first; l <= last; ++l) {
      from = std::max<int16_t>(from, std::max<int16_t>(c.b, 1));
      int16_t xf = Field.x + (from - c.b + 1) * cw;
      int16_t mid = Field.y + Field.pitch * l - 3;
      graph::Bar(xf, mid - Screen.CellHeight / 2, Field.x + Field.w - 3,
                 mid + Screen.CellHeight / 2);
      std::string_view text = Field.work.lines[l].view();
      int count = c.b - 1 + Field.visible - from + 1;
      if (from <= static_cast<int>(text.size()) && count > 0) {
        graph::OutTextXY(xf, mid, text.substr(from - 1, count));
      }
      from = 1;
    }
  }
  mouse::Show();
}

void MoveCursor(int16_t column, int16_t line, int16_t redraw_from, bool force) {
  DialogControl& c = Focused();
  WorkLines& work = Field.work;
  int16_t old = c.b;
  if (line >= 1 && line <= work.count) work.line = line;
  int16_t len = CurrentLine().size();
  work.column = column >= 0 && column <= len ? column : len;
  if (work.column < c.b) {
    c.b = work.column + 1;
  } else if (work.column >= Field.visible + c.b) {
    c.b = work.column - Field.visible + 1;
  }
  bool scrolled = c.b != old;
  if (!scrolled && !force) return;
  if (scrolled || redraw_from < c.b) redraw_from = c.b;
  DrawFieldLines(redraw_from, work.line, work.line);
}

// The caret line is redrawn even when no word moved: a deletion at its end
// must still be wiped from the screen.
void Reflow() {
  int16_t last = PullWordsUp(Field.work);
  DrawFieldLines(Field.work.column + 1, Field.work.line, Field.work.line);
  if (last > Field.work.line) DrawFieldLines(1, Field.work.line + 1, last);
}

void InsertWrapped() {
  const WorkLines before = Field.work;
  if (!InsertWrapped(Field.work, static_cast<char>(FilterChar(Focused().c, Events.LastKey)))) {
    Beep();
    return;
  }
  RedrawChanged(before, before.line);
}

// The split trims every line, so lines above the caret may change too.
void SplitLine() {
  WorkLines& work = Field.work;
  if (work.line < work.count) {
    const WorkLines before = work;
    if (BreakLine(work)) {
      RedrawChanged(before, 1);
    } else {
      Beep();
    }
  }
  Events.LastKey = 0;
}

void EditLoop(DialogRun& run) {
  for (;;) {
    EditFocused(run);
    uint8_t key = Events.LastKey;
    if (!EndsFocus(key)) break;
    if (key == kClicked) {
      Dialog.FocusControl = run.result;
    } else {
      int step = key == kTab || key == kDown ? 1 : -1;
      Dialog.FocusControl = NeighbourTextControl(Dialog.FocusControl, step);
    }
    run.done = false;
  }
  Field.number = 0;
}
