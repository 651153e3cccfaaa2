// The menu editor as a user drives it: a headless TW_PROG.EXE on scripted
// keys and mouse drags, in a temporary drive, judged by the menu and
// settings files it writes and by what a later run does with them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/backdrop/pcx_writer.h"
#include "tests/editor/staged_shell.h"
#include "tests/screens/text_log.h"

namespace {

constexpr int kMenuTop = 42;  // the menu area starts under the title and menu bars

// Small titles keep the new buttons apart as they cascade.
const char* kSettings = "CONFIRM=0\r\nSNAP=1\r\nDEFFONTSIZE=4\r\n";

// Adds One (hot key 1, ECHO ONE) and Two (hot key 2) on page 1 and Three on
// page 2, then Done and Exit.
const char* kAddButtons =
    "key Alt+M\n"
    "key Alt+A\ntype One\nkey Tab\ntype 1\nkey Tab Tab Tab\ntype ECHO ONE\nkey Enter\n"
    "key Alt+A\ntype Two\nkey Tab\ntype 2\nkey Enter\n"
    "key PgDn\nkey Alt+A\ntype Three\nkey Enter\nkey PgUp\n"
    "key Esc\nkey Alt+X\n";

struct Button {
  int page, kind, hot_key, x, y, w, h, shape;
  std::string title, commands;
};

// The numbers of the button records of a menu file, in file order.
std::vector<Button> ReadButtons(const std::string& menu) {
  std::vector<std::string> lines;
  std::istringstream in(menu);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<Button> buttons;
  if (lines.size() < 3) return buttons;
  size_t at = 3 + std::stoul(lines[2]);
  for (; at + 5 < lines.size(); at += 6) {
    std::istringstream numbers(lines[at]);
    Button b;
    int fill, line, text, size, param, ask, module;
    numbers >> b.page >> b.kind >> fill >> line >> text >> b.hot_key >> size >> b.x >> b.y >> b.w >>
        b.h >> param >> ask >> module >> b.shape;
    b.title = lines[at + 2];
    b.commands = lines[at + 4];
    buttons.push_back(b);
  }
  return buttons;
}

int Snap(int v) {
  return (v + 4) / 8 * 8;
}

std::string Record(int page, int hot_key, int x, int y, int w, int h, const std::string& title,
                   const std::string& commands) {
  return std::to_string(page) + " 4 7 0 0 " + std::to_string(hot_key) + " 4 " + std::to_string(x) +
         " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h) +
         " 0 0 0 1 1\r\nLITT\r\n" + title + "\r\n\r\n" + commands + "\r\n\r\n";
}

std::string Point(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y + kMenuTop);
}

TEST(EditorTest, MenuMadeFromNothingByDialogsAndDrags) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", kSettings);
  ASSERT_FALSE(shell.Exists("TW.MNU"));
  ASSERT_EQ(shell.Run(kAddButtons), 0) << shell.Output();

  std::vector<Button> added = ReadButtons(shell.Read("TW.MNU"));
  ASSERT_EQ(added.size(), 3u) << shell.Read("TW.MNU");
  const Button& one = added[0];
  const Button& two = added[1];
  EXPECT_EQ(one.page, 1);
  EXPECT_EQ(one.hot_key, '1');
  EXPECT_EQ(one.commands, "ECHO ONE");
  EXPECT_EQ(two.page, 1);
  EXPECT_EQ(added[2].page, 2);
  EXPECT_EQ(added[2].title, "Three");
  // New buttons cascade, so the second does not cover the first.
  EXPECT_EQ(one.x, 16);
  EXPECT_EQ(two.x, 40);
  ASSERT_LT(one.x + one.w, two.x);

  // One is dragged by (100, 60) and lands on the grid; Two's size handle is
  // dragged by (37, 21); the copy of One goes to page 3; Three is deleted;
  // page 1 gets a password and a title.
  int one_x = Snap(one.x + 100), one_y = Snap(one.y + 60);
  int two_w = Snap(two.x + two.w + 37) - two.x, two_h = Snap(two.y + two.h + 21) - two.y;
  std::string edit =
      "key Alt+M\n"
      "press " +
      Point(one.x + 3, one.y + 3) + "\nmove " + Point(one.x + 103, one.y + 63) + "\nrelease\n" +
      "press " + Point(two.x + two.w - 2, two.y + two.h - 2) + "\nmove " +
      Point(two.x + two.w + 35, two.y + two.h + 19) + "\nrelease\n" + "click " +
      Point(one_x + 3, one_y + 3) + "\n" +
      "key Alt+C\nkey Alt+M\ntype 3\nkey Enter\n"
      "key PgDn\nclick " +
      Point(added[2].x + 3, added[2].y + 3) +
      "\n"
      "key Alt+L\nkey Enter\nkey PgUp\n"
      "key Alt+P\ntype key\nkey Enter\n"
      "key Alt+T\nkey Ctrl+End\ntype Main\nkey Enter\n"
      "key Esc\nkey Alt+X\n";
  ASSERT_EQ(shell.Run(edit), 0) << shell.Output();

  std::string expected = "Tarnwell-1.07\r\n\r\n3\r\nMain\xFFKEY\r\nUntitled\r\nUntitled\r\n" +
                         Record(1, '1', one_x, one_y, one.w, one.h, "One", "ECHO ONE") +
                         Record(1, '2', two.x, two.y, two_w, two_h, "Two", "") +
                         Record(3, '1', one_x + 16, one_y + 16, one.w, one.h, "One", "ECHO ONE");
  EXPECT_EQ(shell.Read("TW.MNU"), expected);

  // A later run loads the menu: the hot key of One hands its command over.
  ASSERT_EQ(shell.Run("key 1\n"), 0) << shell.Output();
  EXPECT_NE(shell.Read("TW_APP.BAT").find("ECHO ONE"), std::string::npos)
      << shell.Read("TW_APP.BAT");
}

TEST(EditorTest, DoneWithoutChangeLeavesTheFileAlone) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", kSettings);
  ASSERT_EQ(shell.Run(kAddButtons), 0) << shell.Output();
  std::string saved = shell.Read("TW.MNU");
  shell.Write("TW.MNU", saved + "\r\n");  // a change a save would undo
  ASSERT_EQ(shell.Run("key Alt+M\nkey Esc\nkey Alt+X\n"), 0) << shell.Output();
  EXPECT_EQ(shell.Read("TW.MNU"), saved + "\r\n");
}

// Cancelled dialogs and refused questions change nothing.
TEST(EditorTest, CancelAndNoKeepTheMenu) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", kSettings);
  ASSERT_EQ(shell.Run(kAddButtons), 0) << shell.Output();
  std::string saved = shell.Read("TW.MNU");
  Button one = ReadButtons(saved)[0];
  std::string script =
      "key Alt+M\nkey Alt+A\ntype Four\nkey Esc\n"
      "click " +
      Point(one.x + 3, one.y + 3) +
      "\n"
      "key Alt+L\nkey Esc\n"
      "key Alt+E\ntype X\nkey Esc\n"
      "key Alt+T\ntype X\nkey Esc\n"
      "key Alt+M\ntype 41\nkey Enter\nshot NOPAGE.PNG\nkey Enter\n"
      "key Alt+T\nkey Ctrl+End\ntype " +
      std::string(41, 'T') +
      "\nkey Enter\nkey Enter\n"
      "key Esc\nkey Alt+X\n";
  ASSERT_EQ(shell.Run(script), 0) << shell.Output();
  EXPECT_EQ(shell.Read("TW.MNU"), saved);
  EXPECT_NE(shell.TextLog().find("A page title holds at most 40 characters."), std::string::npos);
  // A page that is not there is named back to the user, not passed over.
  EXPECT_NE(shell.TextLog().find("There is no page 41: the pages are 1 to 40."), std::string::npos);
}

// Without SNAP a drag moves by the pixel, within the menu area; a size
// handle dragged below what the title needs leaves the title's size.
TEST(EditorTest, DragsWithoutSnap) {
  SKIP_UNLESS_STAGED();
  struct Case {
    const char* name;
    int dx, dy;
    bool handle;
    int x, y;            // expected position; -1: as added
    int grow_w, grow_h;  // expected growth of the size
  } cases[] = {{"move by the pixel", 13, 7, false, 29, 23, 0, 0},
               {"move stops at the area's corner", -100, -100, false, 0, 0, 0, 0},
               {"size by the pixel", 9, 5, true, -1, -1, 9, 5},
               {"size never below the title", -50, -50, true, -1, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedShell shell;
    shell.Write("TW.INF", "CONFIRM=0\r\n");
    ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\ntype Solo\nkey Enter\nkey Esc\nkey Alt+X\n"), 0);
    std::vector<Button> added = ReadButtons(shell.Read("TW.MNU"));
    ASSERT_EQ(added.size(), 1u);
    const Button& b = added[0];
    int px = c.handle ? b.x + b.w - 2 : b.x + 3, py = c.handle ? b.y + b.h - 2 : b.y + 3;
    ASSERT_EQ(shell.Run("key Alt+M\npress " + Point(px, py) + "\nmove " +
                        Point(px + c.dx, py + c.dy) + "\nrelease\nkey Esc\nkey Alt+X\n"),
              0);
    std::vector<Button> after = ReadButtons(shell.Read("TW.MNU"));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].x, c.x < 0 ? b.x : c.x);
    EXPECT_EQ(after[0].y, c.y < 0 ? b.y : c.y);
    EXPECT_EQ(after[0].w, b.w + c.grow_w);
    EXPECT_EQ(after[0].h, b.h + c.grow_h);
  }
}

// Size puts a sized button back to what its title needs.
TEST(EditorTest, SizeFitsTheTitleAgain) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\n");
  ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\ntype Solo\nkey Enter\nkey Esc\nkey Alt+X\n"), 0);
  Button b = ReadButtons(shell.Read("TW.MNU")).at(0);
  std::string handle = Point(b.x + b.w - 2, b.y + b.h - 2);
  std::string grown = Point(b.x + b.w + 30, b.y + b.h + 20);
  ASSERT_EQ(shell.Run("key Alt+M\npress " + handle + "\nmove " + grown +
                      "\nrelease\nkey Esc\nkey Alt+X\n"),
            0);
  EXPECT_EQ(ReadButtons(shell.Read("TW.MNU")).at(0).w, b.w + 32);
  ASSERT_EQ(shell.Run("key Alt+M\nclick " + Point(b.x + 3, b.y + 3) +
                      "\nkey Alt+Z\nkey Esc\nkey Alt+X\n"),
            0);
  Button fitted = ReadButtons(shell.Read("TW.MNU")).at(0);
  EXPECT_EQ(fitted.w, b.w);
  EXPECT_EQ(fitted.h, b.h);
}

// In modify mode a button's hot key opens its dialog; a key of no button
// changes nothing.
TEST(EditorTest, HotKeyOpensTheButtonDialog) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", kSettings);
  ASSERT_EQ(shell.Run(kAddButtons), 0) << shell.Output();
  ASSERT_EQ(shell.Run("key Alt+M\nkey 9\nkey 1\nkey Ctrl+End\ntype Uno\nkey Enter\nkey Esc\n"
                      "key Alt+X\n"),
            0)
      << shell.Output();
  std::vector<Button> buttons = ReadButtons(shell.Read("TW.MNU"));
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].title, "Uno");
  EXPECT_EQ(buttons[0].commands, "ECHO ONE");
  EXPECT_EQ(buttons[1].title, "Two");
}

// A page-jump button takes its target page from the dialog; a target
// outside the pages is refused with a message and the dialog stays.
TEST(EditorTest, PageJumpButtonsAndTheirTargets) {
  SKIP_UNLESS_STAGED();
  struct Case {
    const char* target;
    int param;  // 0: no button is added
    bool refused;
  } cases[] = {{"2", 2, false}, {"-1", -1, false}, {"41", 0, true}, {"0", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    StagedShell shell;
    shell.Write("TW.INF", kSettings);
    // Title, then five fields on with Tab: hot key, password, directory,
    // commands, target page.
    std::string script = std::string("key Alt+M\nkey Alt+A\nkey Alt+J\ntype Go\n") +
                         "key Tab Tab Tab Tab Tab\ntype " + c.target + "\nkey Enter\n" +
                         (c.refused ? "key Enter\nkey Esc\n" : "") + "key Esc\nkey Alt+X\n";
    ASSERT_EQ(shell.Run(script), 0) << shell.Output();
    EXPECT_EQ(shell.TextLog().find("The target page must be") != std::string::npos, c.refused);
    std::string menu = shell.Read("TW.MNU");
    if (c.param == 0) {
      EXPECT_TRUE(ReadButtons(menu).empty()) << menu;
      continue;
    }
    std::vector<Button> buttons = ReadButtons(menu);
    ASSERT_EQ(buttons.size(), 1u) << menu;
    EXPECT_EQ(buttons[0].kind, 5);
    EXPECT_NE(menu.find(" " + std::to_string(c.param) + " 0 0 1 1\r\n"), std::string::npos) << menu;
  }
}

// A dialog or screen closing over the marked button leaves it marked, so a
// user sees which button Delete or Edit will act on. One large button lies
// under every dialog; (320, 300) is in its body, clear of its title.
TEST(EditorTest, TheMarkedButtonStaysMarkedAfterDialogsAndScreens) {
  SKIP_UNLESS_STAGED();
  const char* cases[] = {"key Alt+E\nkey Esc\n", "key Alt+L\nkey Esc\n",
                         "key Alt+M\nkey Esc\n", "key Alt+M\ntype 41\nkey Enter\nkey Enter\n",
                         "key Alt+T\nkey Esc\n", "key Alt+P\nkey Esc\n",
                         "key Alt+S\nkey Esc\n", "key Alt+A\nkey Esc\n",
                         "key F1\nkey Esc\n",    "key F5\nkey Esc\n",
                         "key F6\nkey Esc\n",    "key F4\nkey Esc\n"};
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\n");
  shell.Write("TW.HLP", "HELP\r\n");
  shell.Write("TW.MNU",
              "Tarnwell-1.07\r\n\r\n1\r\nMain\r\n"
              "1 4 1 15 15 83 7 40 40 560 260 0 0 0 0 1\r\nLITT\r\nWide\r\n\r\nsh\r\n\r\n");
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(shell.Run("key Alt+M\nshot PLAIN.PNG\nclick 320 300\nshot MARKED.PNG\n" +
                        std::string(keys) + "shot AFTER.PNG\nkey Esc\nkey Alt+X\n"),
              0)
        << shell.Output();
    int marked = shell.ShotPixel("MARKED.PNG", 320, 300);
    ASSERT_NE(marked, shell.ShotPixel("PLAIN.PNG", 320, 300));
    EXPECT_EQ(shell.ShotPixel("AFTER.PNG", 320, 300), marked);
  }
}

// The button dialog numbers the shapes as the file and Setup's new-button
// shape do: a click on the option captioned 3 gives shape 3, and Setup's
// shape 2 starts a new button on the option captioned 2.
TEST(EditorTest, ButtonShapesAreNumberedAsTheSettingsNumberThem) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\nDEFBTNSHAPE=2\r\n");
  ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\nshot DIALOG\nkey Esc\nkey Esc\nkey Alt+X\n"), 0);
  std::istringstream texts(shell.TextLog());
  int x = -1, y = -1;
  for (std::string line; std::getline(texts, line);) {
    std::istringstream fields(line);
    int lx = 0, ly = 0;
    std::string colour, font, size, text;
    fields >> lx >> ly >> colour >> font >> size;
    std::getline(fields, text);
    if (text == " 3") x = lx, y = ly;
  }
  ASSERT_GE(x, 0) << shell.TextLog();
  ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\ntype Plain\nkey Enter\n"
                      "key Alt+A\ntype Shaped\nclick " +
                      std::to_string(x + 3) + " " + std::to_string(y) +
                      "\nkey Enter\nkey Esc\nkey Alt+X\n"),
            0)
      << shell.Output();
  std::vector<Button> buttons = ReadButtons(shell.Read("TW.MNU"));
  ASSERT_EQ(buttons.size(), 2u) << shell.Read("TW.MNU");
  EXPECT_EQ(buttons[0].shape, 2);
  EXPECT_EQ(buttons[1].shape, 3);
}

// A font size or an alignment the button cannot take is named and the
// dialog stays, rather than the old value coming back in silence.
TEST(EditorTest, SizeAndAlignmentOutOfRangeAreRefused) {
  SKIP_UNLESS_STAGED();
  struct Case {
    int tabs;  // from the title: 7 to the size, 8 to the alignment
    const char* value;
    const char* refusal;  // null: kept
  } cases[] = {{7, "15", "The font size must be 1 to 10."},
               {7, "0", "The font size must be 1 to 10."},
               {8, "3", "The alignment must be 0 (left), 1 (centre) or 2 (right)."},
               {7, "9", nullptr},
               {8, "2", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    StagedShell shell;
    shell.Write("TW.INF", kSettings);
    std::string tabs;
    for (int i = 0; i < c.tabs; ++i) tabs += "key Tab\n";
    ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+A\ntype Solo\n" + tabs + "key Ctrl+End\ntype " +
                        c.value + "\nkey Enter\n" + (c.refusal ? "key Enter\nkey Esc\n" : "") +
                        "key Esc\nkey Alt+X\n"),
              0)
        << shell.Output();
    std::vector<Button> buttons = ReadButtons(shell.Read("TW.MNU"));
    if (c.refusal != nullptr) {
      EXPECT_NE(shell.TextLog().find(c.refusal), std::string::npos);
      EXPECT_TRUE(buttons.empty());
      continue;
    }
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NE(shell.Read("TW.MNU").find(c.tabs == 7 ? " 9 16 16 " : " 0 0 0 1 2\r\n"),
              std::string::npos)
        << shell.Read("TW.MNU");
  }
}

TEST(EditorTest, SetupColoursAndSwitchesHoldAfterARestart) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\nMENUBACKGROUND=1\r\nGRID=0\r\n");
  // The first slot is the menu background: Right steps its swatch from 1 to
  // 2. The switches dialog is 76 by 29 cells, centred on the menu area; Grid
  // is the fifth check box of its first column; Alt+N ticks Snap.
  std::string script =
      "key Alt+M\nkey Alt+S\n"
      "key Alt+C\nkey Right\nkey Enter\n"
      "key Alt+S\nclick 35 250\nkey Alt+N\nkey Enter\n"
      "key Esc\nkey Esc\nkey Alt+X\n";
  ASSERT_EQ(shell.Run(script), 0) << shell.Output();
  EXPECT_EQ(shell.Setting("TW.INF", "MENUBACKGROUND"), "2");
  EXPECT_EQ(shell.Setting("TW.INF", "GRID"), "1");
  EXPECT_EQ(shell.Setting("TW.INF", "SNAP"), "1");

  ASSERT_EQ(shell.Run("shot AFTER.PNG\nkey Alt+X\n"), 0) << shell.Output();
  EXPECT_EQ(shell.Setting("TW.INF", "MENUBACKGROUND"), "2");
  EXPECT_EQ(shell.Setting("TW.INF", "GRID"), "1");
  EXPECT_EQ(shell.ShotPixel("AFTER.PNG", 300, 301), 2);

  // The printer port is the last field of the network and ports dialog,
  // whose first field is the dialer's port.
  ASSERT_EQ(shell.Run("key Alt+M\nkey Alt+S\nkey Alt+W\nkey Tab Tab\nkey Ctrl+End\ntype 2\n"
                      "key Enter\nkey Esc\nkey Esc\nkey Alt+X\n"),
            0)
      << shell.Output();
  EXPECT_EQ(shell.Setting("TW.INF", "PRINTERPORT"), "2");
  EXPECT_EQ(shell.Setting("TW.INF", "COMPORT"), "1");
}

// A backdrop turned on or named in Setup shows at once, not from the next
// start; a picture that cannot be read is reported there. SKY.PCX is red
// (colour 4) and lies at the menu area's top-left corner.
TEST(EditorTest, ABackdropSetInSetupShowsAtOnce) {
  SKIP_UNLESS_STAGED();
  struct Case {
    const char* settings;
    const char* keys;  // in Setup
    bool shown;
    bool reported;
  } cases[] = {
      {"BACKDROPFILE=SKY.PCX\r\n", "key Alt+S\nkey Alt+B\nkey Enter\n", true, false},
      {"BACKDROP=1\r\n", "key Alt+O\nkey Tab Tab Tab\ntype SKY.PCX\nkey Enter\n", true, false},
      {"BACKDROP=1\r\n", "key Alt+O\nkey Tab Tab Tab\ntype NONE.PCX\nkey Enter\n", false, true}};
  std::array<graph::Rgb, 16> colours{};
  colours[4] = {170, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StagedShell shell;
    shell.Write("SKY.PCX", WritePcx(
                               37, 33, [](int, int) { return uint8_t{4}; }, colours));
    shell.Write("TW.INF", "CONFIRM=0\r\n" + std::string(c.settings));
    ASSERT_EQ(shell.Run("shot BEFORE.PNG\nkey Alt+M\nkey Alt+S\n" + std::string(c.keys) +
                        "key Esc\nshot TOLD.PNG\nkey Enter\nshot AFTER.PNG\nkey Esc\nkey Alt+X\n"),
              0)
        << shell.Output();
    EXPECT_NE(shell.ShotPixel("BEFORE.PNG", 5, kMenuTop + 5), 4);
    EXPECT_EQ(shell.ShotPixel("AFTER.PNG", 5, kMenuTop + 5) == 4, c.shown);
    EXPECT_EQ(TextsBefore(shell.TextLog(), "TOLD.PNG").find("File NOT found.") != std::string::npos,
              c.reported);
  }
}

// The palette entries are set from the settings at start and by Setup: the
// shot's palette shows entry 1 with the EGA colour of the default entry 4.
TEST(EditorTest, PaletteFromTheSettingsAndFromSetup) {
  SKIP_UNLESS_STAGED();
  StagedShell shell;
  shell.Write("TW.INF", "CONFIRM=0\r\nCOLOR01=4\r\n");
  ASSERT_EQ(shell.Run("shot FILE.PNG\nkey Alt+X\n"), 0) << shell.Output();
  int red = shell.ShotPaletteEntry("FILE.PNG", 4);
  ASSERT_GE(red, 0);
  EXPECT_EQ(shell.ShotPaletteEntry("FILE.PNG", 1), red);

  shell.Write("TW.INF", "CONFIRM=0\r\n");
  ASSERT_EQ(shell.Run("shot BEFORE.PNG\nkey Alt+M\nkey Alt+S\nkey Alt+P\nkey Tab\nkey Ctrl+End\n"
                      "type 4\nkey Enter\nkey Esc\nshot SETUP.PNG\nkey Esc\nkey Alt+X\n"),
            0)
      << shell.Output();
  EXPECT_NE(shell.ShotPaletteEntry("BEFORE.PNG", 1), red);
  EXPECT_EQ(shell.ShotPaletteEntry("SETUP.PNG", 1), red);
  EXPECT_EQ(shell.Setting("TW.INF", "COLOR01"), "4");
}

}  // namespace
