#include "shell/startup_links.h"

#include <cstdlib>

#include "comm/comm_links.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_state.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/message_boxes.h"
#include "dialogs/progress.h"
#include "files/list_box.h"
#include "files/net_services.h"
#include "platform/graph/graph.h"
#include "platform/video/video.h"
#include "screen/backdrop.h"
#include "screen/blankers.h"
#include "screen/draw.h"
#include "screen/event_reader.h"
#include "screen/page_view.h"
#include "screen/pointer_shapes.h"
#include "screen/screen_state.h"
#include "shell/batch_write.h"
#include "shell/dispatch.h"
#include "shell/loop_links.h"
#include "shell/module_links.h"
#include "shell/screen_frame_links.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"

namespace {

// A window that is closing cannot wait for a question: it leaves as Done and
// Exit would, saving an edit in progress and giving its lock back, handing
// the Exit batch to the launcher and writing the settings. A second close
// while that is under way (an error box of the save waits for its key) is
// let go.
void LeaveOnClose() {
  static bool closing = false;
  if (closing) return;
  closing = true;
  if (Screen.CommandBarMode == kModifyMode) Dispatch(kExitCommand);
  BatchWrite(static_cast<uint8_t>(HandoffMode::Exit), "", "", "", false);
  SaveSettings();
  if (Hooks.RestoreMessageMode != nullptr) Hooks.RestoreMessageMode();
  std::exit(0);
}

void ShowStatus(int16_t code) {
  ShowError(code, true);
}

void SetPointerKind(PointerKind kind) {
  SetPointerShape(PointerShapes[kind == PointerKind::Watch ? kWatchPointer : kArrowPointer]);
}

AreaRect MenuAreaNow() {
  const Rect& r = Screen.MenuArea;
  return {r.x, r.y, r.w, r.h};
}

void CellSizeNow(int16_t& width, int16_t& height) {
  width = Screen.CellWidth;
  height = Screen.CellHeight;
}

void PointerNow(int16_t& x, int16_t& y) {
  x = Events.EventX;
  y = Events.EventY;
}

HookExtent MeasureTitle(std::string_view font, uint8_t size, std::string_view text) {
  TextExtent extent = MeasureText(font, size, text);
  return {extent.width, extent.height};
}

void UniteIntoRestoreRect(const AreaRect& r) {
  UniteRect(Dialog.RestoreRect, {r.x, r.y, r.width, r.height});
}

void RedrawWholeMenuArea() {
  RedrawMenuArea(Screen.MenuArea, true);
}

}  // namespace

void ApplyScreenSettings() {
  int16_t max_x = graph::GetMaxX();
  int16_t max_y = graph::GetMaxY();
  bool low_resolution = max_y < 300;  // the 200-line modes
  Screen.CellWidth = 8;
  Screen.CellHeight = 8;
  Screen.TitleBarHeight = low_resolution ? 12 : 20;
  Screen.BarHeight = low_resolution ? 13 : 22;
  int16_t top = static_cast<int16_t>(Screen.TitleBarHeight + Screen.BarHeight);
  Screen.MenuArea = {0, top, max_x, static_cast<int16_t>(max_y + 1 - top - Screen.BarHeight)};
  Screen.ColourDisplay = graph::GetMaxColor() >= 15;
}

void LinkStartup() {
  video::SetCloseHandler(LeaveOnClose);
  LinkShellLoop();
  LinkScreenFrame();
  LinkNetwork();
  LinkDialogs();
  LinkListBoxes();
  LinkFileDialogs();
  LinkProgress();
  LinkBackdrop();
  LinkBlankers();
  LinkModuleServices();
  LinkSerialLayers();
  Hooks.ShowError = ShowStatus;
  Hooks.SetPointerShape = SetPointerKind;
  Hooks.MenuArea = MenuAreaNow;
  Hooks.CellSize = CellSizeNow;
  Hooks.PointerPosition = PointerNow;
  Hooks.MeasureText = MeasureTitle;
  Hooks.UniteRestoreRect = UniteIntoRestoreRect;
  Hooks.ApplySettings = ApplyScreenSettings;
  Hooks.MouseStartup = [](uint8_t) { StartMouse(); };
  Hooks.MouseShutdown = MouseReset;
  Hooks.RedrawMenuArea = RedrawWholeMenuArea;
  Hooks.ShowPointer = ShowPointer;
  Hooks.InitPointerShapes = InitPointerShapes;
}
