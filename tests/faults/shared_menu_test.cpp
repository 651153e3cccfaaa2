// Several stations editing one shared menu at once, as real processes: each
// takes the editor's lock, adds its buttons and saves, over and over, while
// this test reads the menu as other shells would. Every read must find a
// whole menu, and in the end every button of every station must be there
// once: one editor at a time, and each save whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "features/menu_writer.h"
#include "features/services.h"
#include "platform/dos/dos.h"
#include "shell/item_store.h"
#include "shell/menu_file.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"
#include "tests/dos/temp_tree.h"

namespace {

constexpr int kRounds = 25;
const char* const kStations[] = {"ANNE", "BOB", "CAROL", "DAVE"};

pid_t StartStation(const std::string& root, const char* user) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string rounds = std::to_string(kRounds);
    execl(TW_STATION, TW_STATION, root.c_str(), user, rounds.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

// The number of buttons of each title in the menu as it is now; false when
// it does not load whole.
bool ReadShared(std::map<std::string, int>& titles) {
  FreeAllItems();
  if (!MenuLoad("C:\\TW.MNU")) return false;
  titles.clear();
  for (const MenuItem* i = PageHead(1); i != nullptr; i = i->Next) ++titles[i->Title.str()];
  return true;
}

TEST(SharedMenuTest, StationsEditingAtOnceLoseNothing) {
  TempTree tree;
  ASSERT_FALSE(tree.root().empty());
  dos::ResetDos();
  ASSERT_TRUE(dos::MapDrive('C', tree.root()));
  ResetShellState();
  Hooks = ShellHooks{};
  Hooks.ShowError = [](int16_t) {};
  features::UseServices(&Services());
  ResetPageTable();
  ASSERT_EQ(features::SaveMenu("C:\\TW.MNU"), 0);

  std::vector<pid_t> stations;
  for (const char* user : kStations) stations.push_back(StartStation(tree.root(), user));
  std::map<std::string, int> titles;
  size_t reads = 0;
  size_t seen = 0;
  for (size_t running = stations.size(); running > 0;) {
    ASSERT_TRUE(ReadShared(titles)) << "a torn menu after " << reads << " reads";
    EXPECT_GE(titles.size(), seen) << "a button went missing";
    seen = titles.size();
    ++reads;
    running = 0;
    for (pid_t& pid : stations) {
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a station failed";
        pid = 0;
      }
      running += pid > 0;
    }
  }

  ASSERT_TRUE(ReadShared(titles));
  for (const char* user : kStations) {
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_EQ(titles[std::string(user) + " " + std::to_string(round)], 1) << user << round;
    }
  }
  EXPECT_EQ(Items.ItemCount, kRounds * static_cast<int>(std::size(kStations)));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tree.root())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"TW.MNU"}) << "no lock or half-written file is left";
  RecordProperty("reads", static_cast<int>(reads));
  FreeAllItems();
  features::UseServices(nullptr);
  Hooks = ShellHooks{};
  dos::ResetDos();
}

}  // namespace
