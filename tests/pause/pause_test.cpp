// TWPAUSE: its colour rules, and the real program in a terminal: one line on
// row 25 and nothing else touched, ended by a key (left for the next program)
// or a mouse button, never by type-ahead or by moving the mouse.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pause/pause.h"
#include "tests/text/tmux_pane.h"

namespace {

using tw_test::TmuxPane;

const std::string kPause = std::string(TW_STAGE_DIR) + "/TWPAUSE.EXE";
const std::string kMousePrompt = " Press any key or click the mouse to continue... ";
const std::string kKeyPrompt = " Press any key to continue... ";

TEST(PromptAttribute, ComesFromTwoParametersOrTheVideoMode) {
  struct Case {
    std::vector<const char*> parameters;
    uint8_t video_mode;
    uint8_t want;
  };
  const Case cases[] = {
      {{"1", "14"}, 3, 0x1E},
      {{"9", "14"}, 3, 0x1E},
      {{"1", "30"}, 3, 0x8E + 0x10},
      {{"4", "15"}, 7, 0x4F},
      {{}, 3, 0x1F},
      {{}, 7, 0x70},
      {{"1"}, 3, 0x1F},
      {{"1", "14", "2"}, 7, 0x70},
      {{"x", "14"}, 3, 0x0E},
      {{"1", "14x"}, 3, 0x10},
      {{"-1", "7"}, 3, 0x77},
      {{"257", "270"}, 3, 0x1E},
      {{"", "+2"}, 3, 0x02},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        PromptAttribute(static_cast<int>(c.parameters.size()), c.parameters.data(), c.video_mode),
        c.want)
        << testing::PrintToString(
               std::vector<std::string>(c.parameters.begin(), c.parameters.end()))
        << " mode " << int(c.video_mode);
  }
}

class PauseInTerminal : public testing::Test {
 protected:
  tw_test::TempDir dir;
};

TEST_F(PauseInTerminal, WritesRow25OnlyAndAKeyEndsItForTheNextProgram) {
  TmuxPane pane(dir.path(), "bash -c 'seq 1 30; " + kPause +
                                " 1 14; read -rsn1 k; echo; echo \"next got [$k]\"; sleep 9'");
  ASSERT_TRUE(pane.WaitFor(kMousePrompt));
  std::vector<std::string> lines = pane.Lines();
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(lines[row - 1], std::to_string(row + 6));
  EXPECT_EQ(lines[24], kMousePrompt + std::string(80 - kMousePrompt.size(), ' '));
  auto cells = pane.Cells();
  for (int column : {0, 20, 79}) {
    EXPECT_EQ(cells[24][column].fg, 11) << "column " << column + 1;
    EXPECT_EQ(cells[24][column].bg, 4) << "column " << column + 1;
    EXPECT_FALSE(cells[24][column].blink);
  }
  EXPECT_EQ(cells[23][0].bg, -1);
  pane.Keys("q");
  // The key goes back through the terminal's input, which kernels may forbid.
  std::ifstream legacy("/proc/sys/dev/tty/legacy_tiocsti");
  int allowed = 1;
  legacy >> allowed;
  ASSERT_TRUE(pane.WaitFor(allowed ? "next got [q]" : "next got ["));
  EXPECT_TRUE(pane.Shows(kMousePrompt)) << "the prompt stays";
}

TEST_F(PauseInTerminal, OnATallerTerminalThePromptTakesTheLastRow) {
  TmuxPane pane(dir.path(), "seq 1 40; " + kPause, "tmux-256color", 30);
  ASSERT_TRUE(pane.WaitFor(kMousePrompt));
  std::vector<std::string> lines = pane.Lines();
  EXPECT_EQ(lines[24], "36") << "row 25 is left alone";
  EXPECT_EQ(lines[29].substr(0, kMousePrompt.size()), kMousePrompt);
  pane.Keys("Enter");
  EXPECT_EQ(pane.WaitForExit(), 0);
}

TEST_F(PauseInTerminal, TypeAheadMouseMovesAndTheMiddleButtonDoNotEndItAClickDoes) {
  TmuxPane pane(dir.path(), "bash -c 'sleep 0.3; " + kPause +
                                " 1 30; read -rsn1 -t 0.3 k; echo \"next got [$k]\"'");
  pane.Keys("a");  // typed before the program runs
  ASSERT_TRUE(pane.WaitFor(kMousePrompt));
  auto cells = pane.Cells();
  EXPECT_TRUE(cells[24][1].blink);
  EXPECT_EQ(cells[24][1].fg, 11);
  pane.Literal("\x1b[<35;10;10M");  // the pointer moves
  pane.Literal("\x1b[<0;10;10m");   // a release without a press
  pane.Literal("\x1b[<1;10;10M");   // the middle button, which the pause leaves alone
  pane.Literal("\x1b[<1;10;10m");
  // Time for the program to take what it was sent; it must still be waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(pane.Format("#{pane_dead}"), "0");
  // The right button, pressed and released: the release is not left over as
  // text for the next program.
  pane.Literal("\x1b[<2;10;10M");
  pane.Literal("\x1b[<2;10;10m");
  EXPECT_TRUE(pane.WaitFor("next got []"));
  EXPECT_EQ(pane.WaitForExit(), 0);
}

TEST_F(PauseInTerminal, ColoursByTheScreenWithoutTwoParameters) {
  struct Case {
    std::string env_and_args;
    std::string term;
    std::string prompt;
    int fg, bg;
    bool reverse;
  };
  const Case cases[] = {
      {" 1", "tmux-256color", kMousePrompt, 15, 4, false},
      {" 1 2 3", "tmux-256color", kMousePrompt, 15, 4, false},
      {"TW_MONO=1 ", "tmux-256color", kMousePrompt, -1, -1, true},
      {"TW_MOUSE=0 ", "tmux-256color", kKeyPrompt, 15, 4, false},
      {"", "vt220", kKeyPrompt, -1, -1, true},
  };
  for (const Case& c : cases) {
    std::string env = c.env_and_args.rfind("TW_", 0) == 0 ? c.env_and_args : "";
    std::string args = env.empty() ? c.env_and_args : "";
    TmuxPane pane(dir.path(), env + kPause + args, c.term);
    ASSERT_TRUE(pane.WaitFor(c.prompt)) << c.env_and_args << " " << c.term;
    tw_test::PaneCell cell = pane.Cells()[24][5];
    EXPECT_EQ(cell.fg, c.fg) << c.env_and_args << " " << c.term;
    EXPECT_EQ(cell.bg, c.bg) << c.env_and_args << " " << c.term;
    EXPECT_EQ(cell.reverse, c.reverse) << c.env_and_args << " " << c.term;
    pane.Keys("Enter");
    EXPECT_EQ(pane.WaitForExit(), 0);
  }
}

}  // namespace
