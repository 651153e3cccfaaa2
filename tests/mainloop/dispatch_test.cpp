#include "shell/dispatch.h"

#include "platform/keyboard/keyboard.h"
#include "shell/main_loop.h"
#include "tests/mainloop/loop_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint8_t kEsc = 27, kF1 = 187, kHome = 199, kEnd = 207, kPgUp = 201, kPgDn = 209;

TEST_F(LoopTest, NormalModeKeys) {
  struct {
    uint8_t key;
    Lines calls;
  } cases[] = {
      {151, {"InfoScreen"}},                                         // Alt+I
      {153, {"PageScreen"}},                                         // Alt+P
      {161, {"password File is Protected []", "FileScreen"}},        // Alt+F
      {150, {"password Utility is Protected []", "UtilityScreen"}},  // Alt+U
      {kF1, {"HelpScreen"}},
      {188, {"InfoScreen"}},  // F2
      {189, {"F3"}},
      {190, {"BlankScreen"}},  // F4
      {191, {"PageScreen"}},   // F5
      {192, {"F6"}},
      {194, {"F8"}},
      {'~', {}},  // no button: only a beep
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    calls.clear();
    DispatchKey(c.key);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(Shell.QuitRequested);
  }
}

TEST_F(LoopTest, ModifyModeKeys) {
  Screen.CommandBarMode = kModifyMode;
  AddProgram(1, "Word", 'W', "WP");
  Shell.MenuModified = false;
  struct {
    uint8_t key;
    Lines calls;
  } cases[] = {
      {158, {"Add"}},        {146, {"Edit"}},        {174, {"Copy"}},        {178, {"Move"}},
      {172, {"Size"}},       {166, {"Delete"}},      {148, {"Title"}},       {153, {"Protect"}},
      {159, {"Setup"}},      {kF1, {"HelpScreen"}},  {'w', {"change Word"}}, {'Q', {"change none"}},
      {188, {"InfoScreen"}}, {190, {"BlankScreen"}}, {191, {"PageScreen"}},  {194, {"F8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    calls.clear();
    DispatchKey(c.key);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Screen.CommandBarMode, kModifyMode);
  }
  EXPECT_FALSE(Shell.MenuModified);
  answers.change = true;
  DispatchKey('W');
  EXPECT_TRUE(Shell.MenuModified);
}

TEST_F(LoopTest, ModifyIsGuardedAndDoneSavesOnlyAChangedMenu) {
  PageTable.ModifyPassword = "EDIT";
  DispatchKey(178);  // Alt+M
  EXPECT_EQ(calls, (Lines{"password Modify is Protected [EDIT] modify", "BeginModify"}));
  EXPECT_EQ(Screen.CommandBarMode, kModifyMode);

  calls.clear();
  DispatchKey(kEsc);
  EXPECT_EQ(calls, Lines{"EndModify"});
  EXPECT_EQ(Screen.CommandBarMode, kNormalMode);

  DispatchKey(178);
  calls.clear();
  Shell.MenuModified = true;
  DispatchKey(160);  // Alt+D
  EXPECT_EQ(calls, (Lines{"EndModify", "SaveMenu C:\\TW\\TW.MNU"}));
  EXPECT_FALSE(Shell.MenuModified);

  answers.password = false;
  calls.clear();
  DispatchKey(178);
  EXPECT_EQ(calls, Lines{"password Modify is Protected [EDIT] modify"});
  EXPECT_EQ(Screen.CommandBarMode, kNormalMode);
}

TEST_F(LoopTest, PageKeysStepWithinThePagesInUse) {
  AddProgram(1, "One", 'O', "WP");
  AddProgram(2, "Two", 'T', "WP");
  struct {
    uint8_t mode;
    uint8_t from;
    uint8_t key;
    uint8_t to;
  } cases[] = {
      {kNormalMode, 2, kEnd, 2},  {kNormalMode, 2, kPgDn, 2}, {kNormalMode, 1, kPgDn, 2},
      {kNormalMode, 2, kPgUp, 1}, {kNormalMode, 1, kPgUp, 1}, {kNormalMode, 2, kHome, 1},
      {kNormalMode, 2, kEsc, 1},  {kModifyMode, 2, kEnd, 40}, {kModifyMode, 40, kPgDn, 40},
      {kModifyMode, 2, kPgDn, 3}, {kModifyMode, 1, kPgUp, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.from) + " " +
                 std::to_string(c.key));
    Screen.CommandBarMode = c.mode;
    Shell.CurrentPage = c.from;
    DispatchKey(c.key);
    EXPECT_EQ(Shell.CurrentPage, c.to);
  }
  EXPECT_FALSE(Shell.QuitRequested);
}

TEST_F(LoopTest, HotKeysFindButtonsOfTheCurrentPageOnly) {
  AddProgram(2, "Other", 'X', "OTHER");
  DispatchKey('x');
  EXPECT_FALSE(Shell.QuitRequested);
  AddProgram(1, "Word", 'W', "WP");
  DispatchKey('w');
  EXPECT_TRUE(Shell.QuitRequested);
}

TEST_F(LoopTest, ExitAsksItsPasswordAndConfirmation) {
  struct {
    const char* name;
    uint8_t confirm;
    const char* password;
    bool yes;
    Lines calls;
    bool quits;
  } cases[] = {
      {"confirmed",
       1,
       "",
       true,
       {"password Do you really want to Quit? []", "yes? Do you really want to Quit?"},
       true},
      {"declined",
       1,
       "",
       false,
       {"password Do you really want to Quit? []", "yes? Do you really want to Quit?"},
       false},
      {"password asks instead",
       1,
       "BYE",
       true,
       {"password Do you really want to Quit? [BYE]"},
       true},
      {"no confirmation", 0, "", true, {"password Do you really want to Quit? []"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    Shell.QuitRequested = false;
    Settings.Confirm = c.confirm;
    CommandOf(Settings, CommandSlot::Exit).Password = c.password;
    answers.yes = c.yes;
    DispatchKey(kEsc);  // on page 1
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Shell.QuitRequested, c.quits);
    if (c.quits) {
      EXPECT_EQ(BatchLines(), Lines{"CD \\"});
    }
  }
}

TEST_F(LoopTest, DosCommandHandsOffToTheCommandInterpreter) {
  Settings.Confirm = 1;
  DispatchKey(152);  // Alt+O
  EXPECT_EQ(calls, (Lines{"password Temporarily leave Tarnwell and go to DOS? []",
                          "yes? Temporarily leave Tarnwell and go to DOS?"}));
  EXPECT_EQ(BatchLines(), (Lines{"PROMPT Type EXIT to return to Tarnwell...$_$P$G", "C:", "CD C:\\",
                                 "C:\\COMMAND", "PROMPT $P$G", "C:", "CD C:\\TW", "TW /X"}));
}

TEST_F(LoopTest, AHiddenLoadButtonStillAnswersItsKey) {
  CommandOf(Settings, CommandSlot::Load).Shown = false;
  CommandOf(Settings, CommandSlot::Load).Password = "LOAD";
  answers.password = false;
  DispatchKey(166);  // Alt+L
  EXPECT_EQ(calls, Lines{"password Load is Protected [LOAD]"});
}

TEST_F(LoopTest, ClicksInTheMenuArea) {
  Screen.CommandBarMode = kModifyMode;
  MenuItem* item = AddProgram(1, "Word", 'W', "WP", 10, 10);
  Shell.MenuModified = false;
  auto press = [](int16_t x, int16_t y) {
    Events.EventX = static_cast<int16_t>(x + Screen.MenuArea.x);
    Events.EventY = static_cast<int16_t>(y + Screen.MenuArea.y);
    HandleEvent(kEventLeftPress, 0);
  };
  press(105, 45);  // the size handle
  press(20, 20);
  press(300, 300);  // no button
  EXPECT_EQ(calls, (Lines{"resize Word", "change Word"}));
  answers.change = true;
  press(20, 20);
  EXPECT_TRUE(Shell.MenuModified);

  Screen.CommandBarMode = kNormalMode;
  press(300, 300);
  EXPECT_FALSE(Shell.QuitRequested);
  press(item->X + 5, item->Y + 5);
  EXPECT_TRUE(Shell.QuitRequested);
}

TEST_F(LoopTest, MenuBarPressesAndTheMailIndicator) {
  HandleEvent(kEventCommand, 1);
  EXPECT_EQ(calls, Lines{"InfoScreen"});

  calls.clear();
  Shell.NetworkMode = true;
  Loop.MailCount = [] { return int16_t{2}; };
  Loop.MessageWaiting = [] { return true; };
  Events.EventX = 10;
  Events.EventY = 5;
  HandleEvent(kEventCommand, 0);
  EXPECT_EQ(calls, (Lines{"password Mail is Protected []", "MailScreen", "NetworkMessage"}));
}

TEST_F(LoopTest, TheMainLoopRunsUntilTheHandOff) {
  AddProgram(1, "Word", 'W', "WP");
  for (char c : std::string("~w")) ASSERT_TRUE(keyboard::PushKey(keyboard::KeyForChar(c)));
  MainLoop();
  EXPECT_TRUE(Shell.QuitRequested);
  EXPECT_EQ(BatchLines(),
            (Lines{"C:", "CD C:\\WP", "C:\\COMMAND /C WP", "C:", "CD C:\\TW", "TW /X"}));
}

}  // namespace
