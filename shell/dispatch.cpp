#include "shell/dispatch.h"

#include <string>

#include "dialogs/dialog_state.h"
#include "platform/speaker/speaker.h"
#include "screen/draw_zoom.h"
#include "screen/event_reader.h"
#include "screen/page_view.h"
#include "screen/screen_state.h"
#include "shell/batch_write.h"
#include "shell/dialog_links.h"
#include "shell/item_store.h"
#include "shell/menu_file.h"
#include "shell/path_utils.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_module.h"

LoopLinks Loop;

namespace {

// The pressed command button stays on screen this long; a speaker pause, so
// that a window shows it even for a command that changes nothing.
constexpr uint16_t kPressedMs = 50;
constexpr uint8_t kHelpCommand = 11;
constexpr std::string_view kDosQuestion = "Temporarily leave Tarnwell and go to DOS?";
constexpr std::string_view kQuitQuestion = "Do you really want to Quit?";

std::string_view CommandPassword(CommandSlot slot) {
  return CommandOf(Settings, slot).Password.view();
}

bool Guard(std::string_view caption, CommandSlot slot) {
  return AskPassword(caption, 1, CommandPassword(slot), 0, 1);
}

// A protected command has asked its question already; otherwise CONFIRM
// decides whether to ask it.
bool Confirmed(std::string_view question, CommandSlot slot) {
  if (!CommandPassword(slot).empty() || Settings.Confirm == 0) return true;
  if (AskYesNoLinked(question)) return true;
  CloseDialogLinked();
  return false;
}

void DosCommand() {
  if (!Guard(kDosQuestion, CommandSlot::Dos) || !Confirmed(kDosQuestion, CommandSlot::Dos)) return;
  std::string root = std::string(1, Shell.HomeDir.empty() ? 'C' : Shell.HomeDir[0]) + ":\\";
  BatchWrite(static_cast<uint8_t>(HandoffMode::Dos), "DOS Shell", root, "X", false);
}

void ExitCommand() {
  if (!Guard(kQuitQuestion, CommandSlot::Exit) || !Confirmed(kQuitQuestion, CommandSlot::Exit))
    return;
  BatchWrite(static_cast<uint8_t>(HandoffMode::Exit), "", "", "", false);
}

void ModifyCommand() {
  if (!AskPassword("Modify is Protected", 1, PageTable.ModifyPassword.view(), 1, 1)) return;
  if (!BeginModify(Shell.MenuFileName.view(), 1)) return;
  if (Shell.NetworkMode && Loop.CheckMenuChanged != nullptr) Loop.CheckMenuChanged(false);
  SetMode(kModifyMode);
}

void Guarded(std::string_view caption, CommandSlot slot, void (*action)()) {
  if (Guard(caption, slot)) action();
}

void NormalCommand(uint8_t command) {
  switch (command) {
    case 1:
      InfoScreen();
      break;
    case 2:
      Guarded("Load is Protected", CommandSlot::Load, [] { LoadMenuDialog(true); });
      break;
    case 3:
      ModifyCommand();
      break;
    case 4:
      GoToPage(Shell.CurrentPage - 1, true);
      break;
    case 5:
      PageScreen();
      break;
    case 6:
      GoToPage(Shell.CurrentPage + 1, true);
      break;
    case 7:
      DosCommand();
      break;
    case 8:
      Guarded("File is Protected", CommandSlot::File, FileScreen);
      break;
    case 9:
      Guarded("Utility is Protected", CommandSlot::Utility, UtilityScreen);
      break;
    case 10:
      ExitCommand();
      break;
    case 11:
      HelpScreen();
      break;
    default:
      break;
  }
}

void DoneCommand() {
  EndModify(Shell.MenuFileName.view(), 1);
  if (Shell.MenuModified && SaveMenu(Shell.MenuFileName.view()) == 0) Shell.MenuModified = false;
  SetMode(kNormalMode);
}

// Modify mode's buttons 1 to 9, then Done and Help.
constexpr void (*kModifyCommands[])() = {ModifyAdd,   ModifyEdit,   ModifyCopy,  ModifyMove,
                                         ModifySize,  ModifyDelete, ModifyTitle, ModifyProtect,
                                         ModifySetup, DoneCommand,  HelpScreen};

void PressButton(uint8_t command, bool pressed) {
  if (Loop.PressCommandButton != nullptr) Loop.PressCommandButton(command, pressed);
}

// The page of a jump is shown when it shares the current page's password
// (both may be empty) or the password is given.
bool MayEnterPage(int16_t page) {
  const PasswordText& target = PageTable.Passwords[page - 1];
  if (target.view() == PageTable.Passwords[Shell.CurrentPage - 1].view()) return true;
  return AskPassword("Page is Protected", 1, target.view(), 0, 0);
}

void StepPage(int16_t page) {
  uint8_t highest = Screen.CommandBarMode == kModifyMode ? kPageCount : HighestUsedPage();
  if (page > highest) page = highest;
  uint8_t shown = StepToPage(page, Shell.CurrentPage, highest);
  if (shown == Shell.CurrentPage) return;
  // A page password would guard nothing if the page keys stepped past it;
  // modify mode, behind its own password, reaches every page to edit it.
  if (Screen.CommandBarMode == kModifyMode || MayEnterPage(shown)) ShowPage(shown, true);
}

// Asks for another menu until one loads or, after a failed start-up load,
// the user chooses to leave; false when the loop ends with QuitRequested.
bool TryLoad(bool interactive, PathText& name) {
  FreeAllItems();
  if (!name.empty()) name = DefaultPath(Shell.HomeDir.view(), name.view(), ".MNU");
  if (!name.empty() && MenuLoad(name.view())) {
    if (name.view() != Shell.MenuFileName.view()) {
      Shell.CurrentPage = 1;
      Dialog.DialogOpen = false;
      if (interactive) {
        RepaintScreen();
        if (Items.ItemCount == 0) EmptyMenuHook(name.view());
      }
    }
    return true;
  }
  FreeAllItems();
  name = Shell.MenuFileName;
  return false;
}

}  // namespace

uint8_t HighestUsedPage() {
  for (int page = kPageCount; page > 1; --page) {
    if (PageHead(page) != nullptr) return static_cast<uint8_t>(page);
  }
  return 1;
}

void Dispatch(uint8_t command) {
  if (command == 0) return;
  PressButton(command, true);
  speaker::Delay(kPressedMs);
  if (Screen.CommandBarMode == kNormalMode) {
    NormalCommand(command);
  } else if (Screen.CommandBarMode == kModifyMode && command <= kHelpCommand) {
    kModifyCommands[command - 1]();
  }
  ClearPromptsLinked();
  if (Loop.CommandButtonDown != nullptr && Loop.CommandButtonDown()) PressButton(command, false);
}

void GoToPage(int16_t page, bool stepping) {
  if (page >= 1 && page <= kPageCount) {
    if (stepping) {
      StepPage(page);
    } else if (MayEnterPage(page)) {
      ShowPage(page, true);
    }
  }
  CloseDialogLinked();
  ClearPromptsLinked();
}

void SetMode(uint8_t mode) {
  Screen.CommandBarMode = mode;
  if (Loop.BuildMenuBar != nullptr) Loop.BuildMenuBar(mode, "");
  ExplodeRect(Screen.MenuArea, true);
  RepaintScreen();
}

void LoadMenuDialog(bool interactive) {
  if (!interactive && Loop.MessageBox != nullptr)
    Loop.MessageBox("A serious error prevented me from loading the menu!");
  PathText name = Shell.MenuFileName;
  while (true) {
    if (!PickMenuFile("Load/Create Menu", name, "*.MNU")) name = Shell.MenuFileName;
    if (TryLoad(interactive, name)) break;
    if (!interactive) {
      Shell.QuitRequested =
          AskYesNoLinked("I was unable to load that menu! Do you want to exit Tarnwell?");
      if (Shell.QuitRequested) break;
    }
  }
  Shell.MenuFileName = name;
  CloseDialogLinked();
}
