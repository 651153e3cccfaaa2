// Activation as a user meets it: a headless TW_PROG.EXE on a small menu,
// judged by the cues it sounds and the pauses it makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/editor/staged_shell.h"

namespace {

// A page-jump button to page 1, on page 1, with the hot key S.
const char* kMenu =
    "Tarnwell-1.07\r\n\r\n1\r\nMain\r\n"
    "1 5 7 0 0 83 4 16 16 60 20 1 0 0 1 1\r\nLITT\r\nSelf\r\n\r\n\r\n\r\n";

TEST(ActivationRun, AJumpToTheCurrentPageBeepsThenHoldsTheButtonDownFor100Ms) {
  SKIP_UNLESS_STAGED();
  struct Case {
    const char* settings;
    const char* sounds;
  } cases[] = {
      {"SOUND=0\r\n", "delay 100\n"},
      {"SOUND=1\r\n",
       "sound 840\ndelay 40\nnosound\ndelay 20\nsound 680\ndelay 40\nnosound\ndelay 100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    StagedShell shell;
    shell.Write("TW.MNU", kMenu);
    shell.Write("TW.INF", c.settings);
    std::string log = shell.Host("SOUND.LOG");
    setenv("TW_SOUNDLOG", log.c_str(), 1);
    EXPECT_EQ(shell.Run("key S\n"), 3) << shell.Output();
    unsetenv("TW_SOUNDLOG");
    EXPECT_EQ(shell.Read("SOUND.LOG"), c.sounds);
  }
}

}  // namespace
