// What a new user trips over first, tried on the staged shell run headless:
// screens judged by their pixels, menus by the files the shell writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/editor/staged_shell.h"

namespace {

constexpr int kMenuBackground = 1;  // palette index of the menu area by default

// The file dialog behind the button dialog's Browse is larger than the
// button dialog: none of it stays once the button dialog is back.
TEST(TrialTest, BrowseLeavesNoTraceAroundTheButtonDialog) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\nclick 527 197\nkey Esc\nshot back.png\nkey Esc\n"
                      "key Esc\nkey Alt+X\nkey Enter\n"),
            0)
      << shell.Output();
  EXPECT_EQ(shell.ShotPixel("back.png", 320, 70), kMenuBackground);   // above it
  EXPECT_EQ(shell.ShotPixel("back.png", 320, 430), kMenuBackground);  // below it
  EXPECT_NE(shell.ShotPixel("back.png", 320, 300), kMenuBackground);  // the dialog
}

// Leaving a setup dialog must take all of it off the screen, also what lay
// outside the setup menu shown again beneath it.
TEST(TrialTest, SetupDialogsLeaveNoTraceBehind) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  // Commands is the widest setup dialog; Switches the widest of all.
  for (const char* entry : {"316 235", "316 211"}) {
    SCOPED_TRACE(entry);
    std::string script = std::string("key Alt+M\nkey Alt+S\nclick ") + entry +
                         "\nkey Esc\nshot back.png\nkey Esc\nkey Esc\nkey Alt+X\nkey Enter\n";
    ASSERT_EQ(shell.Run(script), 0) << shell.Output();
    // Left of the setup menu, inside where the dialog was.
    EXPECT_EQ(shell.ShotPixel("back.png", 130, 300), kMenuBackground);
    EXPECT_EQ(shell.ShotPixel("back.png", 40, 300), kMenuBackground);
    // The setup menu itself is up again.
    EXPECT_NE(shell.ShotPixel("back.png", 320, 250), kMenuBackground);
  }
}

// The first numbers line of a menu file's button records, or "".
std::string FirstButton(const std::string& menu) {
  std::istringstream in(menu);
  std::string line;
  for (int i = 0; i < 3 && std::getline(in, line); ++i) {
  }
  int titles = std::stoi(line);
  for (int i = 0; i <= titles && std::getline(in, line); ++i) {
  }
  return line;
}

// A button added with the settings a fresh install starts with, or fitted
// to its title by Size, is still drawn once modify mode ends, with a title
// whose capitals are tall enough to read.
TEST(TrialTest, NewButtonShowsAfterDoneAndReads) {
  SKIP_UNLESS_STAGED();
  for (const char* fit : {"", "click 216 29\n"}) {
    SCOPED_TRACE(fit);
    StagedShell shell;
    ASSERT_EQ(shell.Run(std::string("key Alt+M\nkey Alt+A\ntype HELLO\nkey Enter\n") + fit +
                        "key Esc\nshot new.png\nkey Alt+X\nkey Enter\n"),
              0)
        << shell.Output();
    std::istringstream numbers(FirstButton(shell.Read("TW.MNU")));
    int page, kind, fill, line, text, hot_key, size, x, y, w, h;
    numbers >> page >> kind >> fill >> line >> text >> hot_key >> size >> x >> y >> w >> h;
    ASSERT_FALSE(numbers.fail()) << shell.Read("TW.MNU");
    // Rows of the button's inside holding the title's colour.
    int rows = 0;
    for (int row = y + 3; row < y + h - 3; ++row) {
      bool inked = false;
      for (int col = x + 3; col < x + w - 3 && !inked; ++col) {
        inked = shell.ShotPixel("new.png", col, row + 42) == text;
      }
      rows += inked;
    }
    EXPECT_GE(rows, 6) << "a title " << rows << " pixels high in a button " << w << " by " << h;
    EXPECT_EQ(shell.ShotPixel("new.png", x + 2, y + h / 2 + 42), fill);
  }
}

// Page 2 is guarded by SECRET; each page holds a button, so both are in reach
// of the page keys.
const char* kGuardedMenu =
    "Tarnwell-1.07\r\n\r\n2\r\nOne\r\nTwo\xFFSECRET\r\n"
    "1 4 7 0 0 65 7 40 40 170 80 0 0 0 1 1\r\nLITT\r\nAy\r\n\r\necho a\r\n\r\n"
    "2 4 7 0 0 66 7 40 40 170 80 0 0 0 1 1\r\nLITT\r\nBee\r\n\r\necho b\r\n\r\n";

// The page keys ask for a page's password as a page jump does; the editor,
// behind its own password, steps to every page.
TEST(TrialTest, PageKeysAskForThePagePassword) {
  SKIP_UNLESS_STAGED();
  struct Case {
    const char* keys;
    const char* page;  // where the shell ends
  } cases[] = {
      {"key PgDn\ntype secret\nkey Enter\n", "2"},
      {"key End\ntype secret\nkey Enter\n", "2"},
      {"key PgDn\ntype wrong\nkey Enter\nkey Enter\n", "1"},
      {"key PgDn\nkey Esc\n", "1"},
      {"key Alt+M\nkey PgDn\nkey Esc\n", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StagedShell shell;
    shell.Write("TW.MNU", kGuardedMenu);
    ASSERT_EQ(shell.Run(std::string(c.keys) + "key Alt+X\nkey Enter\n"), 0) << shell.Output();
    EXPECT_EQ(shell.Setting("TW.INF", "PAGE"), c.page);
  }
}

// A page arrow that has no page to go to still shows its press: the button
// is held down for 50 ms through the pause that puts it on screen.
TEST(TrialTest, APageArrowWithNowhereToGoHoldsItsPress) {
  SKIP_UNLESS_STAGED();
  for (const char* key : {"PgDn", "PgUp"}) {
    SCOPED_TRACE(key);
    StagedShell shell;
    shell.Write("TW.MNU",
                "Tarnwell-1.07\r\n\r\n1\r\nOne\r\n"
                "1 4 7 0 0 65 7 40 40 170 80 0 0 0 1 1\r\nLITT\r\nAy\r\n\r\necho a\r\n\r\n");
    shell.Write("TW.INF", "SOUND=0\r\n");
    std::string log = shell.Host("SOUND.LOG");
    setenv("TW_SOUNDLOG", log.c_str(), 1);
    EXPECT_EQ(shell.Run(std::string("key ") + key + "\n"), 3) << shell.Output();
    unsetenv("TW_SOUNDLOG");
    EXPECT_EQ(shell.Read("SOUND.LOG"), "delay 50\n");
  }
}

// The share of every tenth pixel of row y, from x0 to x1, that has the
// colour.
double RowShare(const StagedShell& shell, const std::string& shot, int y, int x0, int x1,
                int colour) {
  int same = 0, seen = 0;
  for (int x = x0; x < x1; x += 10, ++seen) same += shell.ShotPixel(shot, x, y) == colour;
  return double(same) / seen;
}

// Information and the file viewer are drawn in the viewer's colours and the text
// editor in the editor's, as Setup names them.
TEST(TrialTest, TextScreensTakeTheirOwnColourSlots) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "VIEWERBACKGROUND=5\r\nEDITORBACKGROUND=6\r\nEDITORCURSOR=14\r\n");
  // HERC.BGI is the ninth entry of the file list, after the drive, the
  // root, the parent and five other driver and font files.
  const std::string to_herc = "key Alt+F\nkey Down Down Down Down Down Down Down Down\n";
  ASSERT_EQ(shell.Run("key F2\nshot info.png\nkey Esc\n" + to_herc +
                      "key F3\nshot view.png\nkey Alt+E\nshot edit.png\nkey Esc\n"
                      "key Esc\nkey Esc\nkey Alt+X\nkey Enter\n"),
            0)
      << shell.Output();
  EXPECT_GT(RowShare(shell, "info.png", 44, 2, 600, 5), 0.9);
  EXPECT_GT(RowShare(shell, "view.png", 44, 2, 600, 5), 0.9);
  EXPECT_GT(RowShare(shell, "edit.png", 44, 2, 600, 6), 0.9);
  // The cursor stands under the first character of the text.
  EXPECT_EQ(shell.ShotPixel("edit.png", 6, 53), 14);
}

// The lines of a menu file's page titles, with their password marks.
std::vector<std::string> PageTitles(const std::string& menu) {
  std::istringstream in(menu);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 3) return {};
  size_t count = std::stoul(lines[2]);
  return std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + count);
}

// A page nobody named takes the title typed for it, whole; a named page's
// title is edited where it stands; an empty answer leaves a page unnamed.
TEST(TrialTest, PageTitleTypedForAnUnnamedPage) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\n");
  ASSERT_EQ(shell.Run("key Alt+M\nkey PgDn\nkey Alt+T\ntype Games\nkey Enter\n"
                      "key Alt+T\nkey Backspace\ntype e\nkey Enter\n"
                      "key PgDn\nkey Alt+T\nkey Enter\nkey Alt+A\ntype Any\nkey Enter\n"
                      "key Esc\nkey Alt+X\n"),
            0)
      << shell.Output();
  std::vector<std::string> titles = PageTitles(shell.Read("TW.MNU"));
  ASSERT_EQ(titles.size(), 3u) << shell.Read("TW.MNU");
  EXPECT_EQ(titles[1], "Gamee");
  EXPECT_EQ(titles[2], "Untitled");
}

// The size handle of the selected button, which is filled black, is drawn
// in white so it can be found; the others keep their black one.
TEST(TrialTest, SelectedButtonShowsItsSizeHandle) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.MNU", kGuardedMenu);
  ASSERT_EQ(shell.Run("key Alt+M\nshot plain.png\nclick 100 120\nshot chosen.png\nkey Esc\n"
                      "key Alt+X\nkey Enter\n"),
            0)
      << shell.Output();
  // The button is at (40, 40) of the menu area, 170 by 80: the handle's
  // top line runs 8 pixels above its bottom edge.
  EXPECT_EQ(shell.ShotPixel("plain.png", 206, 42 + 40 + 80 - 8), 0);
  EXPECT_EQ(shell.ShotPixel("chosen.png", 206, 42 + 40 + 80 - 8), 15);
  EXPECT_EQ(shell.ShotPixel("chosen.png", 180, 42 + 40 + 80 - 8), 0);  // the black body
}

}  // namespace
