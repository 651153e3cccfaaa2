// The dialog loop: which control an event hits, what the hit does, and the
// run until a push button or toggle button ends it.
#include <cctype>

#include "dialogs/dialog.h"
#include "dialogs/text_field.h"
#include "platform/speaker/speaker.h"
#include "screen/draw_sound.h"
#include "screen/event_reader.h"

namespace {

constexpr uint8_t kKeyEvent = 32;
constexpr uint8_t kListAnswer = 64;
constexpr uint8_t kEntryChosen = 7;
constexpr uint8_t kFieldClicked = 255;
constexpr uint16_t kSettleMs = 50;

bool IsMouse(uint8_t kind) {
  return kind == 2 || kind == 8 || kind == 128;
}
bool IsSwatch(uint8_t kind) {
  return kind >= 10 && kind <= 12;
}

struct Place {
  int16_t x, y;
};

Place PlaceOf(const DialogControl& c) {
  return Place{int16_t(Dialog.DialogRect.x + c.x), int16_t(Dialog.DialogRect.y + c.y)};
}

uint8_t ControlAtPointer() {
  const Rect& r = Dialog.DialogRect;
  int16_t ex = Events.EventX;
  int16_t ey = Events.EventY;
  if (!(r.x <= ex && ex < r.x + r.w && r.y <= ey && ey < r.y + r.h)) {
    Beep();
    return 0;
  }
  for (int i = Dialog.ControlCount; i >= 1; --i) {
    const DialogControl& c = Dialog.Controls[i];
    Place p = PlaceOf(c);
    if (p.x - 2 <= ex && ex <= p.x + c.w + 1 && p.y - 2 <= ey && ey <= p.y + c.h + 1) return i;
  }
  return 0;
}

uint8_t ControlForKey() {
  Events.LastKey = static_cast<uint8_t>(std::toupper(Events.LastKey));
  for (int i = Dialog.ControlCount; i >= 1; --i) {
    if (Dialog.Controls[i].key == Events.LastKey) return i;
  }
  return 0;
}

// A key on a colour swatch steps the selection through its group, wrapping
// at either end; Shift steps back.
uint8_t NextSwatch(uint8_t kind) {
  int selected = FindSelected(kind);
  int step = Events.ShiftDown ? -1 : 1;
  int next = selected + step;
  if (next >= 1 && next <= Dialog.ControlCount && Dialog.Controls[next].kind == kind) return next;
  int found = 0;
  for (int i = 1; i <= Dialog.ControlCount; ++i) {
    if (Dialog.Controls[i].kind != kind) continue;
    if (found == 0 || step < 0) found = i;
    if (step > 0) break;
  }
  return found;
}

// A click into a text control puts its caret under the pointer.
void PlaceCaret(DialogControl& c) {
  Place p = PlaceOf(c);
  int column = (Events.EventX - p.x) / Screen.CellWidth + c.b - 2;
  column = std::max(column, 0);
  if (c.kind == static_cast<uint8_t>(ControlKind::MultiLine)) {
    int pitch = Screen.CellHeight + 3;
    int last = std::min<int>((c.h - Screen.CellHeight) / pitch, kMessageLines);
    int line = std::clamp((Events.EventY - p.y) / pitch + 1, 1, std::max(last, 1));
    c.line = static_cast<int16_t>(line);
    column = std::min(column, Dialog.MessageLines[line].size());
  } else {
    column = std::min(column, c.text.size());
  }
  c.column = static_cast<int16_t>(column);
}

// Returns the control acted on: a key on a colour swatch answers with the
// swatch it selected, not the one that carries the key.
uint8_t ActOn(uint8_t n, uint8_t event_kind) {
  uint8_t kind = Dialog.Controls[n].kind;
  switch (kind) {
    case 0:
      if (Dialog.Controls[n].state == 0) DrawControl(n, 1);
      break;
    case 1:
    case 2:
    case 8:
    case 10:
    case 11:
    case 12:
      if (event_kind == kKeyEvent && IsSwatch(kind)) n = NextSwatch(kind);
      if (n != 0 && Dialog.Controls[n].b >= 0) SelectInGroup(n, kind);
      break;
    case 3:
      DrawControl(n, Dialog.Controls[n].state != 0 ? 0 : 1);
      break;
    case 5:
    case 16:
      Events.LastKey = kFieldClicked;
      if (IsMouse(event_kind)) PlaceCaret(Dialog.Controls[n]);
      break;
    default:
      break;
  }
  return n;
}

}  // namespace

uint8_t HitControl(uint8_t event_kind) {
  uint8_t n = 0;
  if (IsMouse(event_kind)) n = ControlAtPointer();
  if (event_kind == kKeyEvent) n = ControlForKey();
  return n != 0 ? ActOn(n, event_kind) : 0;
}

void DialogEvent(DialogRun& run, uint8_t event_kind) {
  run.kind = event_kind;
  if (event_kind != kListAnswer) {
    run.result = HitControl(event_kind);
    uint8_t kind = Dialog.Controls[run.result].kind;
    if (run.result != 0) run.done = kind == 0 || kind == 8;
    return;
  }
  bool text_view =
      Dialog.Links.ActiveListIsTextView != nullptr && Dialog.Links.ActiveListIsTextView();
  if (run.code == kEntryChosen && !text_view) {
    run.done = true;
    run.result = FindSelected(static_cast<uint8_t>(ControlKind::List1));
  }
}

uint8_t RunDialog(std::string_view prompt, bool full) {
  DialogRun run;
  run.prompt = prompt;
  DrawDialog(run.prompt, full);
  if (Dialog.FocusControl != 0) {
    EditLoop(run);
  } else {
    while (!run.done) {
      uint8_t kind = ReadEvent(run.code);
      DialogEvent(run, kind);
    }
  }
  speaker::Delay(kSettleMs);
  return run.result;
}
