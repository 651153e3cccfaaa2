#include "shell/activation.h"

#include <string>

#include "dialogs/dialog_state.h"
#include "platform/mouse/mouse.h"
#include "platform/speaker/speaker.h"
#include "screen/buttons.h"
#include "screen/draw_sound.h"
#include "screen/draw_zoom.h"
#include "screen/page_view.h"
#include "shell/batch_write.h"
#include "shell/dialog_links.h"
#include "shell/dispatch.h"
#include "shell/menu_file.h"
#include "shell/path_utils.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_module.h"

namespace {

constexpr std::string_view kActivateQuestion = "Activate this Item?";
// The pressed button stays on screen this long; a speaker pause, so that a
// window shows it even when the beep is silent.
constexpr uint16_t kSamePagePauseMs = 100;

struct Macro {
  std::string_view name;
  uint8_t mode;  // the hand-off mode it sets, 0 for none
};
// Replaced in this order; the last mode found wins.
constexpr Macro kMacros[] = {{"!USER", 0}, {"!BYE", 3}, {"!NOSHELL", 4}, {"!PATH", 0}};

std::string_view MacroValue(std::string_view name) {
  if (name == "!USER") return Shell.UserName.view();
  if (name == "!PATH") return Shell.WorkingPath.view();
  return {};
}

Rect ButtonRect(const MenuItem& item) {
  return {static_cast<int16_t>(item.X + Screen.MenuArea.x),
          static_cast<int16_t>(item.Y + Screen.MenuArea.y), item.Width, item.Height};
}

Rect InnerRect(const Rect& r) {
  return {static_cast<int16_t>(r.x + 1), static_cast<int16_t>(r.y + 1),
          static_cast<int16_t>(r.w - 2), static_cast<int16_t>(r.h - 2)};
}

void ShowPressed(const MenuItem& item) {
  mouse::Hide();
  SetMenuViewport(true);
  DrawItem(item, item.X, item.Y, true);
  SetMenuViewport(false);
  mouse::Show();
}

// True when the hand-off went through and the shell is about to end.
bool ActivateProgram(const MenuItem& item) {
  bool internal = item.Commands[0] == '@';
  bool item_password = item.AskItemPassword == 1;
  bool ask = (Settings.Confirm != 0 && !internal) || (item_password && !item.Password.empty());
  PreparedCommand prepared =
      PrepareCommand(ButtonRect(item), item.Directory.view(), item.Commands.view(), ask,
                     item_password, !internal, item.Password.view());
  if (!prepared.go_ahead) return false;
  if (prepared.command[0] == '@') {
    RunInternalCommand(item.Title.view(), prepared.command.view());
    return false;
  }
  BatchWrite(prepared.mode, item.Title.view(), item.Directory.view(), prepared.command.view(),
             item.Param == 1);
  if (!Shell.QuitRequested) return false;
  if (Dialog.DialogOpen) ZoomOut(Dialog.DialogRect, Screen.MenuArea);
  return true;
}

// True when another page is now on screen.
bool ActivatePageJump(const MenuItem& item) {
  if (item.Param == Shell.CurrentPage) {
    Beep();
    speaker::Delay(kSamePagePauseMs);
    return false;
  }
  FlyAndZoom(InnerRect(ButtonRect(item)), Screen.MenuArea, false);
  uint8_t before = Shell.CurrentPage;
  int16_t target = item.Param == -1 ? Shell.PreviousPage : (item.Param & 0xFF);
  GoToPage(target, false);
  return Shell.CurrentPage != before;
}

}  // namespace

LongText ReplaceCommandMacros(std::string_view commands, uint8_t& mode) {
  LongText text = commands;
  for (const Macro& macro : kMacros) {
    if (ReplaceMacro(text, macro.name, MacroValue(macro.name), true) && macro.mode != 0)
      mode = macro.mode;
  }
  return text;
}

PreparedCommand PrepareCommand(const Rect& button, std::string_view directory,
                               std::string_view commands, bool ask, bool item_password,
                               bool not_internal, std::string_view password) {
  PreparedCommand prepared;
  bool prompts = commands.find_first_of("[]") != std::string_view::npos;
  FlyAndZoom(InnerRect(button), Screen.MenuArea, not_internal && !prompts && !ask);
  LongText text = ReplaceCommandMacros(commands, prepared.mode);
  prepared.go_ahead = true;
  if (ask) {
    if (!password.empty() && item_password) {
      prepared.go_ahead = AskPassword(kActivateQuestion, 1, password, 0, 0);
    } else if (!prompts) {
      prepared.go_ahead = AskYesNoLinked(kActivateQuestion);
    }
  }
  if (!prepared.go_ahead) return prepared;
  if (prompts) {
    prepared.go_ahead = FillPrompts(directory, text.view(), prepared.command, not_internal);
  } else {
    prepared.command = text;
  }
  return prepared;
}

void ActivateItem(MenuItem* item) {
  if (item == nullptr) {
    Beep();
    return;
  }
  ShowPressed(*item);
  // Taken now: an internal command may load another menu, freeing the item.
  Rect pressed = ButtonRect(*item);
  bool stays_pressed = false;
  if (item->Kind == static_cast<uint8_t>(ItemKind::Program)) {
    stays_pressed = ActivateProgram(*item);
  } else if (item->Kind == static_cast<uint8_t>(ItemKind::PageJump)) {
    stays_pressed = ActivatePageJump(*item);
  }
  if (stays_pressed) return;
  RedrawMenuArea(pressed, false);
  CloseDialogLinked();
}
