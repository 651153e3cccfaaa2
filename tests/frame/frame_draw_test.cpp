// The bars on a real framebuffer: their rectangles and lines, the texts they
// show (read back through the text log), the mail indicator, the prompts and
// the pressed look of a command button.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/startup_hooks.h"
#include "tests/frame/frame_test_util.h"

namespace {

constexpr int16_t kTitleBar = 1, kTitleText = 14, kMenuBar = 3, kMenuText = 11, kStatusBar = 5,
                  kStatusText = 13, kButtons = 7, kMenuBackground = 9;

class DrawTest : public frame_test::FrameTest {
 protected:
  void SetUp() override {
    frame_test::FrameTest::SetUp();
    auto set = [](Slot slot, int16_t c) {
      Settings.Colours[static_cast<size_t>(slot)] = uint8_t(c);
    };
    set(Slot::TitleBar, kTitleBar);
    set(Slot::TitleText, kTitleText);
    set(Slot::MenuBar, kMenuBar);
    set(Slot::MenuText, kMenuText);
    set(Slot::StatusBar, kStatusBar);
    set(Slot::StatusText, kStatusText);
    set(Slot::CommandButtons, kButtons);
    graph::SetFillStyle(graph::SOLID_FILL, kMenuBackground);
    graph::Bar(0, 0, 639, 479);
    log_ = std::filesystem::temp_directory_path() / ("tw-frame-log-" + std::to_string(getpid()));
    setenv("TW_TEXTLOG", log_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TW_TEXTLOG");
    std::filesystem::remove(log_);
    Hooks = ShellHooks{};
    frame_test::FrameTest::TearDown();
  }
  // The log so far, emptied.
  std::string TakeLog() {
    std::stringstream s;
    s << std::ifstream(log_).rdbuf();
    std::filesystem::remove(log_);
    return s.str();
  }
  static int Pixel(int x, int y) { return graph::GetPixel(int16_t(x), int16_t(y)); }

  std::filesystem::path log_;
};

TEST_F(DrawTest, BarsFillTheirRectanglesAndDrawTheirLines) {
  BuildMenuBar(0, "");
  RepaintBars();
  struct Case {
    int y, colour;
  } cases[] = {{0, kTitleBar},        {17, kTitleBar},        {18, 0},
               {19, kMenuBar},        {40, kMenuBar},         {41, 0},
               {42, kMenuBackground}, {458, kMenuBackground}, {459, 0},
               {460, kStatusBar},     {479, kStatusBar}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(2, c.y), c.colour) << "row " << c.y;
    EXPECT_EQ(Pixel(639, c.y), c.colour) << "row " << c.y;
  }
}

TEST_F(DrawTest, TitleBarShowsThePageTitleAndNumber) {
  PageTable.Titles[11] = "Welcome";
  Shell.CurrentPage = 12;
  BuildMenuBar(0, "");
  DrawTitleBar();
  std::string log = TakeLog();
  EXPECT_NE(log.find(" 14 DEFAULT 1 Welcome\n"), std::string::npos) << log;
  EXPECT_NE(log.find("615 6 14 DEFAULT 1 12\n"), std::string::npos) << log;
  BuildMenuBar(2, "");
  DrawTitleBar();
  log = TakeLog();
  EXPECT_NE(log.find(" DEFAULT 1 MODIFY (Welcome)\n"), std::string::npos) << log;
}

TEST_F(DrawTest, TitleTextReplacesTitleAndNumber) {
  Shell.CurrentPage = 4;
  BuildMenuBar(5, "Notes");
  DrawTitleBar();
  std::string log = TakeLog();
  EXPECT_EQ(log, "299 6 14 DEFAULT 1 Notes\n");
}

TEST_F(DrawTest, MailIndicatorShowsTwoDigitsBesideAnEnvelope) {
  Shell.NetworkMode = true;
  Hooks.MailCount = [] { return int16_t{123}; };
  BuildMenuBar(0, "");
  DrawTitleBar();
  EXPECT_NE(TakeLog().find("35 6 14 DEFAULT 1 12\n"), std::string::npos);
  struct Case {
    int x, y, colour;
  } cases[] = {{6, 3, 0},    {30, 3, 0}, {6, 15, 0},   {30, 15, 0},         {7, 4, 15},
               {29, 14, 15}, {18, 9, 0}, {12, 12, 15}, {31, 10, kTitleBar}, {5, 10, kTitleBar}};
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(DrawTest, NoMailIndicatorWithoutMailOrOnTheMailScreens) {
  struct Case {
    bool network;
    int16_t count;
    uint8_t mode;
  } cases[] = {{false, 5, 0}, {true, 0, 0}, {true, 5, 6}, {true, 5, 7}};
  static int16_t count = 0;
  Hooks.MailCount = [] { return count; };
  for (const Case& c : cases) {
    Shell.NetworkMode = c.network;
    count = c.count;
    BuildMenuBar(c.mode, "x");
    DrawTitleBar();
    EXPECT_EQ(Pixel(7, 4), kTitleBar) << c.network << " " << c.count << " " << int(c.mode);
  }
}

TEST_F(DrawTest, MenuPromptHidesTheButtonsUntilCleared) {
  BuildMenuBar(0, "");
  DrawMenuBar();
  EXPECT_NE(TakeLog().find(" DEFAULT 1 Info\n"), std::string::npos);
  ShowPrompt("Pick a button", false);
  EXPECT_TRUE(Frame.MenuPromptShown);
  EXPECT_EQ(TakeLog(), "8 26 11 DEFAULT 1 Pick a button\n");
  ClearBarPrompts();
  EXPECT_FALSE(Frame.MenuPromptShown);
  std::string log = TakeLog();
  EXPECT_NE(log.find(" DEFAULT 1 Info\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Pick"), std::string::npos);
}

TEST_F(DrawTest, StatusPromptStopsTheClockAndClearingRestartsIt) {
  Events.LastClockTime = 1234;
  ShowPrompt("Please wait", true);
  EXPECT_TRUE(Frame.StatusPromptShown);
  EXPECT_FALSE(Frame.ClockAllowed);
  EXPECT_EQ(Events.LastClockTime, 1234);
  EXPECT_NE(TakeLog().find(" 13 DEFAULT 1 Please wait\n"), std::string::npos);
  Events.BlankAt = 1500;
  Events.LastPollSecond = 7;
  ClearBarPrompts();
  EXPECT_FALSE(Frame.StatusPromptShown);
  EXPECT_TRUE(Frame.ClockAllowed);
  EXPECT_EQ(Events.LastClockTime, kIdleNothingYet);
  EXPECT_EQ(Events.BlankAt, kBlankNotArmed);
  EXPECT_EQ(Events.LastPollSecond, kPollNothingYet);
  EXPECT_EQ(Pixel(320, 470), kStatusBar) << "the prompt is painted over";
}

TEST_F(DrawTest, PressingShowsTheButtonDownAndReleasingRestoresIt) {
  BuildMenuBar(0, "");
  DrawMenuBar();
  auto region = [] {
    std::vector<int> pixels;
    for (int y = 19; y <= 40; ++y)
      for (int x = 0; x < 60; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  std::vector<int> released = region();
  PressCommandButton(1, true);
  EXPECT_TRUE(Frame.CommandButtonDown);
  EXPECT_NE(region(), released);
  PressCommandButton(1, false);
  EXPECT_FALSE(Frame.CommandButtonDown);
  EXPECT_EQ(region(), released);
  PressCommandButton(1, true);
  DrawMenuBar();
  EXPECT_FALSE(Frame.CommandButtonDown) << "a fresh menu bar has every button up";
}

TEST_F(DrawTest, HiddenOrUnknownButtonsAreNotPressed) {
  Settings.Commands[static_cast<size_t>(CommandSlot::Info)].Shown = false;
  BuildMenuBar(0, "");
  DrawMenuBar();
  TakeLog();
  for (uint8_t number : {uint8_t{0}, uint8_t{1}, uint8_t{12}}) {
    PressCommandButton(number, true);
    EXPECT_FALSE(Frame.CommandButtonDown) << int(number);
  }
  EXPECT_EQ(TakeLog(), "");
}

}  // namespace
