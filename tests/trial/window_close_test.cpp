// Closing the window of a running shell (here: Ctrl-C in its terminal,
// which the window system turns into the same request) in the middle of an
// edit: the edit is saved as Done saves it, the launcher is handed the batch
// that Exit hands it, the settings are written, and the shell ends with
// status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/editor/staged_shell.h"

namespace {

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowCloseTest, ClosingInModifyModeSavesTheEditAndLeavesAsExitDoes) {
  SKIP_UNLESS_STAGED();
  if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\n");
  shell.Write("TW.MNU", "Tarnwell-1.07\r\n\r\n2\r\nMain\r\nSecond\r\n");
  const std::string root = shell.Host("..");
  shell.Write("../SCRIPT.TXT", "key Alt+M\nkey PgDn\nkey Alt+T\ntype  Room\nkey Enter\n");
  // The window system's own libraries keep allocations to the end, which
  // the leak checker would count against us.
  const std::string line =
      "cd '" + root + "/TW' && env -u TARNWELL -u TW_VIDEO -u TW_CLOCK TW_DRIVES='C=" + root +
      "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 TW_SCRIPT='" + root +
      "/SCRIPT.TXT' xvfb-run -a -s '-screen 0 1024x768x24' sh -c 'echo $$ > \"" + root +
      "/PID\"; exec ./TW_PROG.EXE' > '" + root + "/OUT.TXT' 2>&1; echo $? > '" + root + "/RC'";
  std::thread run([&line] { std::system(line.c_str()); });
  bool waiting = false;
  for (int i = 0; i < 3000 && !waiting; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    waiting = shell.Read("../OUT.TXT").find("live input goes on") != std::string::npos;
  }
  if (waiting) std::system(("kill -INT $(cat '" + root + "/PID')").c_str());
  run.join();
  ASSERT_TRUE(waiting) << shell.Read("../OUT.TXT");
  EXPECT_EQ(shell.Read("../RC"), "0\n") << shell.Read("../OUT.TXT");
  EXPECT_NE(shell.Read("TW.MNU").find("\r\nSecond Room\r\n"), std::string::npos)
      << shell.Read("TW.MNU");
  EXPECT_EQ(shell.Setting("TW.INF", "PAGE"), "2");
  const std::string closed = shell.Read("TW_APP.BAT");
  shell.Remove("TW_APP.BAT");
  ASSERT_EQ(shell.Run("key Alt+X\n"), 0) << shell.Output();
  EXPECT_EQ(closed, shell.Read("TW_APP.BAT"));
  EXPECT_FALSE(closed.empty());
}

}  // namespace
