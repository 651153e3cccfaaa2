#include "shell/loop_links.h"

#include "dialogs/dialog.h"
#include "dialogs/message_boxes.h"
#include "features/module_api.h"
#include "screen/event_reader.h"
#include "shell/batch_write.h"
#include "shell/dialog_links.h"
#include "shell/dispatch.h"
#include "shell/main_loop.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"

void LinkShellLoop() {
  Hooks.MainLoop = MainLoop;
  Hooks.LoadMenuDialog = LoadMenuDialog;
  Services().BatchWrite = BatchWrite;
  ShellDialogs.AskYesNo = AskYesNo;
  ShellDialogs.CloseDialog = CloseDialog;
  ShellDialogs.ClearPrompts = ClearPrompts;
  Loop.MessageBox = MessageBox;
  Events.Hooks.AfterRepaint = ShowSelected;
}
