#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/events/events_fixture.h"

namespace {

using IdleTest = EventsTest;

struct Drawn {
  int64_t at_ms;
  uint8_t hour, minute;
};
std::vector<Drawn> times;
std::vector<Drawn> dates;

Text<20> FakeTime(uint8_t hour, uint8_t minute, bool) {
  times.push_back({EventsTest::Elapsed(), hour, minute});
  return "10:00 AM";
}
Text<40> FakeDate(uint8_t, uint8_t, uint16_t) {
  bios::DateTime now = bios::Now();
  dates.push_back(
      {EventsTest::Elapsed(), static_cast<uint8_t>(now.hour), static_cast<uint8_t>(now.minute)});
  return "March 2, 2026";
}
bool status_prompt = false;
bool StatusPrompt() {
  return status_prompt;
}

class ClockTest : public IdleTest {
 protected:
  void SetUp() override {
    IdleTest::SetUp();
    times.clear();
    dates.clear();
    status_prompt = false;
    Events.Hooks.FormatTime = FakeTime;
    Events.Hooks.FormatDate = FakeDate;
    Events.Hooks.StatusPromptShown = StatusPrompt;
  }
};

TEST_F(ClockTest, TimeOncePerMinuteDateOnlyAtFirst) {
  StartClock(10, 0, 30);
  Run("wait 180000\nkey x\n");
  EXPECT_EQ(Read(), kEventKey);
  ASSERT_EQ(times.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(times[i].minute, i);
  EXPECT_EQ(times[1].at_ms / 1000, 60);  // the first tick of 10:01
  ASSERT_EQ(dates.size(), 1u);
}

TEST_F(ClockTest, MidnightDrawsTheDateAgain) {
  StartClock(23, 59, 30);
  Run("wait 61000\nkey x\n");
  Read();
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[1].hour, 0);
  EXPECT_EQ(dates[1].minute, 0);
}

TEST_F(ClockTest, NoClockWhileTheStatusBarShowsAPrompt) {
  status_prompt = true;
  Run("wait 120000\nkey x\n");
  Read();
  EXPECT_TRUE(times.empty());
  EXPECT_EQ(Events.LastClockTime, 2 * 100 + 0);  // the time is still taken
}

TEST_F(ClockTest, BarsCoverTheGivenRectangles) {
  // Status bar rows from MenuArea.y + MenuArea.h + 2 = 460 to 479.
  graph::SetFillStyle(graph::SOLID_FILL, 14);
  graph::Bar(0, 455, 639, 479);
  Run("key x\n");
  Read();
  const int16_t bar = SchemeColour(Slot::StatusBar);
  struct Case {
    int16_t x, y;
    int16_t colour;
  };
  const Case cases[] = {
      {567, 460, bar}, {631, 479, bar}, {566, 460, bar},  // time bar starts at 567
      {632, 460, 14},  {639, 479, 14},                    // right of MaxX - CellWidth
      {8, 460, bar},   {7, 460, 14},                      // date bar from CellWidth
      {100, 459, 14},  {600, 459, 14},                    // the line row is not touched
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graph::GetPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

TEST_F(ClockTest, TimeAndDateTextsGoToTheTextLog) {
  std::string log = std::filesystem::temp_directory_path() / "tw_events_textlog.txt";
  std::filesystem::remove(log);
  setenv("TW_TEXTLOG", log.c_str(), 1);
  Shell.ShowWorkingPath = true;
  Shell.WorkingPath = "C:\\WORK";
  Run("key x\n");
  Read();
  unsetenv("TW_TEXTLOG");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  EXPECT_NE(text.str().find(" 10:00 AM\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" March 2, 2026\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" [C:\\WORK]\n"), std::string::npos) << text.str();
}

TEST(WorkingPath, LongPathsShowTheirTail) {
  std::string p35(35, 'a');
  std::string p40 = "C:\\" + std::string(37, 'b');
  EXPECT_EQ(WorkingPathText("C:\\").view(), "[C:\\]");
  EXPECT_EQ(WorkingPathText(p35).view(), "[" + p35 + "]");
  EXPECT_EQ(WorkingPathText(p35 + "c").view(), "[.." + (p35 + "c").substr(3) + "]");
  EXPECT_EQ(WorkingPathText(p40).view(), "[.." + p40.substr(7) + "]");
  EXPECT_EQ(WorkingPathText(p40).size(), 37);
}

// The blanker stands for the feature module's: it records when it ran and
// waits, as the real one does, until a key wakes the screen.
std::vector<int64_t> blanked;
void FakeBlanker() {
  blanked.push_back(EventsTest::Elapsed());
  while (!keyboard::KeyPressed()) script::WaitPoint();
  keyboard::ReadKey();
}

int repaints = 0;
void CountRepaint() {
  ++repaints;
}

class BlankTest : public IdleTest {
 protected:
  void SetUp() override {
    IdleTest::SetUp();
    blanked.clear();
    repaints = 0;
    Events.Hooks.BlankScreen = FakeBlanker;
    Events.Hooks.RepaintBars = CountRepaint;
  }
};

TEST_F(BlankTest, OneMinuteIdleBlanksAndTheReadGivesRepainted) {
  Settings.Interval = 1;
  Run("wait 90000\nkey Esc\n");
  EXPECT_EQ(Read(), kEventRepainted);
  ASSERT_EQ(blanked.size(), 1u);
  EXPECT_GE(blanked[0], 60000);
  EXPECT_LT(blanked[0], 60100);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(Events.BlankAt, kBlankNotArmed) << "disarmed by the repaint";
  EXPECT_EQ(Events.LastPollSecond, kPollNothingYet);
  EXPECT_EQ(Elapsed(), 90000) << "the whole wait passes";
}

TEST_F(BlankTest, IntervalZeroNeverBlanks) {
  Settings.Interval = 0;
  Run("wait 600000\nkey x\n");
  EXPECT_EQ(Read(), kEventKey);
  EXPECT_TRUE(blanked.empty());
}

TEST_F(BlankTest, NoBlankSuppressesIt) {
  Settings.Interval = 1;
  Events.NoBlank = true;
  Run("wait 120000\nkey x\n");
  EXPECT_EQ(Read(), kEventKey);
  EXPECT_TRUE(blanked.empty());
}

TEST_F(BlankTest, EveryReadRestartsTheDelay) {
  Settings.Interval = 1;
  Run("wait 50000\nkey a\nwait 50000\nkey b\n");
  EXPECT_EQ(Read(), kEventKey);
  EXPECT_EQ(Read(), kEventKey);
  EXPECT_TRUE(blanked.empty());
}

TEST_F(BlankTest, HourTurnBringsBlankAtBackIntoTheHour) {
  StartClock(10, 58, 20);
  Settings.Interval = 5;
  Run("wait 99000\nwait 1000\nwait 300000\nkey x\n");
  // Step through the reader by hand to look between the waits.
  ResetBlankTimer();
  EXPECT_EQ(Events.BlankAt, 6320);
  script::WaitPoint();  // to 10:59:59
  EXPECT_EQ(Events.BlankAt, 6320);
  script::WaitPoint();  // to 11:00:00
  EXPECT_EQ(Events.BlankAt, 320);
  script::WaitPoint();  // the 300 s wait, blanking at 11:03:20
  ASSERT_EQ(blanked.size(), 1u);
  EXPECT_GE(blanked[0], (63 * 60 + 20) * 1000LL);
  EXPECT_LT(blanked[0], (63 * 60 + 20) * 1000LL + 100);
  EXPECT_EQ(Events.HandlerCondition, kWakeRepainted);
}

TEST_F(BlankTest, LongIntervalsWaitTheirWholeTime) {
  struct Case {
    int start_minute;
    uint8_t interval;
  };
  const Case cases[] = {
      {0, 60},             // the longest the setup offers
      {0, 90},  {10, 90},  // armed for minute 100.00 exactly, as 45 + 55 is
      {45, 55}, {30, 150},
  };
  for (const Case& c : cases) {
    blanked.clear();
    ResetEventState();
    Events.Hooks.BlankScreen = FakeBlanker;
    StartClock(10, c.start_minute, 0);
    Settings.Interval = c.interval;
    Run("wait 12000000\nkey x\n");
    EXPECT_EQ(Read(), kEventRepainted) << c.start_minute << " + " << int(c.interval);
    ASSERT_EQ(blanked.size(), 1u) << c.start_minute << " + " << int(c.interval);
    int64_t at = (c.start_minute + c.interval) * 60 * 1000LL;
    EXPECT_GE(blanked[0], at) << c.start_minute << " + " << int(c.interval);
    EXPECT_LT(blanked[0], at + 100) << c.start_minute << " + " << int(c.interval);
  }
}

std::vector<int64_t> polls;
std::vector<int64_t> mail_checks;
void RecordPoll(bool notify) {
  EXPECT_TRUE(notify);
  polls.push_back(EventsTest::Elapsed());
}
void RecordMail() {
  mail_checks.push_back(EventsTest::Elapsed());
}
bool message_waiting = false;
bool MessageWaiting() {
  return message_waiting;
}

class PollTest : public IdleTest {
 protected:
  void SetUp() override {
    IdleTest::SetUp();
    polls.clear();
    mail_checks.clear();
    message_waiting = false;
    Shell.NetworkMode = true;
    Events.Hooks.CheckMenuChanged = RecordPoll;
    Events.Hooks.CheckMailAndMessages = RecordMail;
    Events.Hooks.MessageWaiting = MessageWaiting;
  }
};

TEST_F(PollTest, ScheduleRunsEveryFiveSecondsAndAcrossTheMinute) {
  struct Case {
    int start_second;
    std::vector<int> seconds;  // of the first polls, counted from 10:00:00
  };
  const Case cases[] = {
      {20, {25, 30, 35, 40}},
      {57, {57, 65, 70, 75}},  // polls at once, then second 5 of the next minute
      {0, {5, 10, 15}},
      {54, {59, 65, 70}},
  };
  for (const Case& c : cases) {
    polls.clear();
    ResetEventState();
    Events.Hooks.CheckMenuChanged = RecordPoll;
    StartClock(10, 0, c.start_second);
    Run("wait 30000\nkey x\n");
    Read();
    ASSERT_GE(polls.size(), c.seconds.size()) << c.start_second;
    for (size_t i = 0; i < c.seconds.size(); ++i) {
      EXPECT_EQ(polls[i] / 1000, c.seconds[i]) << "start " << c.start_second << " poll " << i;
    }
  }
}

TEST_F(PollTest, MailOnlyWithTheSettingMenuCheckOnlyWithoutADialog) {
  Settings.CheckMail = 0;
  Run("wait 10000\nkey x\n");
  Read();
  EXPECT_FALSE(polls.empty());
  EXPECT_TRUE(mail_checks.empty());
  polls.clear();
  Settings.CheckMail = 1;
  Dialog.DialogOpen = true;
  Run("wait 10000\nkey x\n");
  Read();
  EXPECT_TRUE(polls.empty());
  EXPECT_FALSE(mail_checks.empty());
}

TEST_F(PollTest, AWaitingMessageEndsTheWaitWithKindOne) {
  message_waiting = true;
  Run("wait 10000\nkey x\n");
  EXPECT_EQ(Read(), 1);
  EXPECT_EQ(Elapsed(), 10000) << "the scripted wait runs out first";
  EXPECT_EQ(Read(), kEventKey);
}

TEST_F(PollTest, NoPollOutsideNetworkMode) {
  Shell.NetworkMode = false;
  Run("wait 20000\nkey x\n");
  Read();
  EXPECT_TRUE(polls.empty());
}

TEST_F(BlankTest, RepaintScreenEmptiesTheKeyboard) {
  keyboard::PushKey('a');
  Events.BlankAt = 1234;
  Events.LastPollSecond = 7;
  RepaintScreen();
  EXPECT_FALSE(keyboard::KeyPressed());
  EXPECT_EQ(Events.BlankAt, kBlankNotArmed);
  EXPECT_EQ(Events.LastPollSecond, kPollNothingYet);
  EXPECT_EQ(repaints, 1);
  keyboard::PushKey('b');
  BlankAndRestore(false);
  EXPECT_EQ(blanked.size(), 1u);
  EXPECT_EQ(repaints, 1);
}

}  // namespace
