// One station of the network editing the shared menu, for the concurrency
// test: COUNT times it enters modify mode as USER (waiting while another
// station holds the menu), adds a button named after itself and the round,
// and leaves modify mode, which saves the menu and gives the lock back.
//   twstation HOST_DIR USER COUNT
// Ends 1 after naming the first error when a load or a save fails.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "features/editor.h"
#include "features/services.h"
#include "platform/dos/dos.h"
#include "shell/item_store.h"
#include "shell/menu_file.h"
#include "shell/module_links.h"
#include "shell/shell_state.h"
#include "shell/startup_module.h"

namespace {

constexpr const char* kMenu = "C:\\TW.MNU";
int16_t failed = 0;  // the first error shown, or -1 for a lost button

// A station with nobody at it: a lock held by another is waited out, never
// taken over, and a failure is counted rather than shown.
ShellServices Unattended() {
  ShellServices s = Services();
  s.MessageBox = [](std::string_view) {};
  s.AskYesNo = [](std::string_view) { return false; };
  s.ShowError = [](int16_t code) {
    if (failed == 0) failed = code;
  };
  return s;
}

// What the shell does on Modify: the lock first, then the menu as the
// last editor left it.
void EnterModify() {
  while (!features::BeginModify(kMenu, 1)) std::this_thread::yield();
  FreeAllItems();
  if (!MenuLoad(kMenu) && failed == 0) failed = -1;
}

void AddButton(const std::string& title) {
  MenuItem* item = NewItem();
  if (item == nullptr) {
    failed = -1;
    return;
  }
  item->Kind = 4;
  item->Title = title;
  item->Commands = "ECHO " + title;
  AppendItem(1, item);
  Shell.MenuModified = true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || !dos::MapDrive('C', argv[1])) {
    std::fprintf(stderr, "usage: twstation HOST_DIR USER COUNT\n");
    return 2;
  }
  ResetShellState();
  Shell.NetworkMode = true;
  Shell.UserName = argv[2];
  LinkModuleServices();
  static const ShellServices services = Unattended();
  features::UseServices(&services);
  const int count = std::atoi(argv[3]);
  for (int round = 0; round < count && !failed; ++round) {
    EnterModify();
    AddButton(std::string(argv[2]) + " " + std::to_string(round));
    features::EndModify(kMenu, 1);
  }
  if (failed == 0) return 0;
  std::fprintf(stderr, "twstation %s: error %d\n", argv[2], failed);
  return 1;
}
