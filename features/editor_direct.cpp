// Direct editing in modify mode: a click marks a button, dragging it moves
// it, dragging its bottom-right corner sizes it, and a key opens the button
// dialog. Drag loops follow the mouse handler's words until the button is
// let go, redrawing the area the button left.
#include <algorithm>

#include "features/editor.h"
#include "features/shell_api.h"

namespace features {

EditorState Editor;

void ResetEditorState() {
  Editor = EditorState{};
}

namespace {

constexpr int16_t kGrid = 8;
constexpr uint8_t kModifyMode = 2;

bool OnCurrentPage(const MenuItem* item) {
  for (MenuItem* m = Store().ItemList[ShellData().CurrentPage - 1]; m; m = m->Next) {
    if (m == item) return true;
  }
  return false;
}

// Repaints where the button was and shows it marked where it is now.
void ShowMoved(const MenuItem& item, const Rect& before) {
  RedrawMenuArea(before, true);
  DrawItem(item, true);
}

using DragStep = bool (*)(MenuItem& item, const MenuItem& start, int16_t dx, int16_t dy);

bool MoveStep(MenuItem& item, const MenuItem& start, int16_t dx, int16_t dy) {
  const Rect& area = ScreenData().MenuArea;
  int16_t x = std::clamp<int16_t>(Snapped(static_cast<int16_t>(start.X + dx)), 0,
                                  std::max<int16_t>(0, area.w - item.Width));
  int16_t y = std::clamp<int16_t>(Snapped(static_cast<int16_t>(start.Y + dy)), 0,
                                  std::max<int16_t>(0, area.h - item.Height));
  if (x == item.X && y == item.Y) return false;
  item.X = x;
  item.Y = y;
  return true;
}

bool SizeStep(MenuItem& item, const MenuItem& start, int16_t dx, int16_t dy) {
  const Rect& area = ScreenData().MenuArea;
  // The least a drag leaves is one cell; the title's own size is seen to
  // when the handle is let go.
  int16_t least_w = ScreenData().CellWidth;
  int16_t least_h = ScreenData().CellHeight;
  int16_t right = Snapped(static_cast<int16_t>(start.X + start.Width + dx));
  int16_t bottom = Snapped(static_cast<int16_t>(start.Y + start.Height + dy));
  int16_t w = std::clamp<int16_t>(static_cast<int16_t>(right - item.X), least_w,
                                  std::max<int16_t>(least_w, area.w - item.X));
  int16_t h = std::clamp<int16_t>(static_cast<int16_t>(bottom - item.Y), least_h,
                                  std::max<int16_t>(least_h, area.h - item.Y));
  if (w == item.Width && h == item.Height) return false;
  item.Width = w;
  item.Height = h;
  return true;
}

// True when the drag changed the button.
bool Drag(MenuItem& item, DragStep step) {
  EventState& events = EventData();
  const MenuItem start = item;
  int16_t from_x = events.EventX;
  int16_t from_y = events.EventY;
  bool changed = false;
  while (events.HandlerButtons != 0) {
    WaitForInput();
    Rect before = ItemScreenRect(item);
    if (step(item, start, static_cast<int16_t>(events.HandlerX - from_x),
             static_cast<int16_t>(events.HandlerY - from_y))) {
      ShowMoved(item, before);
      changed = true;
    }
  }
  events.HandlerCondition = 0;
  return changed;
}

}  // namespace

Rect ItemScreenRect(const MenuItem& item) {
  const Rect& area = ScreenData().MenuArea;
  return {static_cast<int16_t>(item.X + area.x), static_cast<int16_t>(item.Y + area.y),
          static_cast<int16_t>(item.Width + 1), static_cast<int16_t>(item.Height + 1)};
}

int16_t Snapped(int16_t value) {
  if (!SettingsData().Snap) return value;
  int16_t half = kGrid / 2;
  return static_cast<int16_t>((value + (value >= 0 ? half : -half)) / kGrid * kGrid);
}

MenuItem* SelectedItem() {
  if (Editor.Selected && Editor.SelectedPage == ShellData().CurrentPage &&
      OnCurrentPage(Editor.Selected)) {
    return Editor.Selected;
  }
  Editor.Selected = nullptr;
  return nullptr;
}

void Unselect() {
  MenuItem* item = SelectedItem();
  Editor.Selected = nullptr;
  if (item) RedrawMenuArea(ItemScreenRect(*item), false);
}

void ShowSelected() {
  if (ScreenData().CommandBarMode != kModifyMode) return;
  if (MenuItem* item = SelectedItem()) DrawItem(*item, true);
}

bool SelectItem(MenuItem* item, uint8_t) {
  if (!item) return false;
  if (item != SelectedItem()) Unselect();
  Editor.Selected = item;
  Editor.SelectedPage = ShellData().CurrentPage;
  DrawItem(*item, true);
  return true;
}

// A key opens the dialog of the button whose hot key it is; a press drags.
bool ChangeItem(MenuItem* item, uint8_t, uint8_t) {
  if (!item) {
    Beep();
    return false;
  }
  if (EventData().EventKind != kEventKey) return Drag(*item, MoveStep);
  SelectItem(item, 1);
  return EditSelectedButton();
}

// The size the drag gives stays, but never less than the title needs.
void ResizeItem(MenuItem* item) {
  if (!item || !Drag(*item, SizeStep)) return;
  Rect before = ItemScreenRect(*item);
  if (Svc().SetPlaced) Svc().SetPlaced(*item, true);
  ShowMoved(*item, before);
}

}  // namespace features
