// Timers on the virtual clock and the string services on a port's rings.
#include "comm/port_services.h"
#include "comm_fixture.h"

namespace {

class ServicesTest : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    link_ = Attach(0x3F8);
    port_ = OpenCom1();
  }
  static TerminatorSet Cr() {
    TerminatorSet set;
    set.set('\r');
    return set;
  }
  uart::MemoryLink* link_ = nullptr;
  PortRecord* port_ = nullptr;
};

void SetClock(int hour, int minute, int second) {
  bios::DateTime at{2026, 12, 20, hour, minute, second, 0, 0};
  bios::SetVirtualClock(&at);
}

TEST_F(ServicesTest, TimerIsCutToADay) {
  BiosTimer longest, longer;
  SetTimer(longest, bios::kTicksPerDay);
  SetTimer(longer, bios::kTicksPerDay + 1);
  EXPECT_EQ(longer.end_tick - longer.start_tick, bios::kTicksPerDay);
  EXPECT_EQ(longest.end_tick, longer.end_tick);
}

TEST_F(ServicesTest, TimerAcrossMidnight) {
  SetClock(23, 59, 59);
  BiosTimer timer;
  SetTimer(timer, 37);  // about two seconds
  EXPECT_FALSE(TimerExpired(timer));
  bios::AdvanceMs(1000);
  EXPECT_LT(bios::TickCount(), 20u) << "the counter restarted at midnight";
  EXPECT_FALSE(TimerExpired(timer));
  bios::AdvanceMs(1100);
  EXPECT_TRUE(TimerExpired(timer));
}

TEST_F(ServicesTest, ReadCharTimedRunsOut) {
  uint8_t ch = 0;
  const uint32_t start = bios::TickCount();
  ReadCharTimed(*port_, ch, 18);
  EXPECT_EQ(StatusCode, Reported(kStatusTimedOut));
  EXPECT_GE(bios::TickCount() - start, 18u);
  link_->incoming = {'Z'};
  ReadCharTimed(*port_, ch, 18);
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(ch, 'Z');
  port_->abort_check = [](PortRecord&) { return true; };
  const uint32_t before_abort = bios::TickCount();
  ReadCharTimed(*port_, ch, 18);
  EXPECT_EQ(StatusCode, Reported(kStatusUserAborted));
  EXPECT_LE(bios::TickCount() - before_abort, 1u) << "an abort ends the wait at once";
}

TEST_F(ServicesTest, ReadStringCases) {
  struct Case {
    const char* waiting;
    uint16_t options;
    uint16_t length;
    bool cr;
    const char* text;
    uint16_t status;
    uint16_t left;
  };
  const Case cases[] = {
      {"ABCD", 0x0077, 3, false, "ABC", 0, 1},
      {"OK\r", 0x0077, 0, true, "OK\r", 0, 0},
      {"OK\r", 0x0075, 0, true, "OK", 0, 0},
      {"OK", 0x0074, 0, true, "", Reported(kStatusNoChars), 2},
      {"OK", 0x0077, 5, false, "OK", Reported(kStatusStringShort), 0},
      {"", 0x0077, 0, false, "", Reported(kStatusProgramming), 0},
  };
  for (const Case& c : cases) {
    FlushInput(*port_);
    Feed(link_, c.waiting);
    port_->options = c.options;
    LongText text;
    ReadString(*port_, text, c.length, c.cr ? Cr() : TerminatorSet());
    EXPECT_EQ(text.view(), c.text) << c.waiting;
    EXPECT_EQ(StatusCode, c.status) << c.waiting;
    EXPECT_EQ(port_->input_count, c.left) << c.waiting;
  }
}

TEST_F(ServicesTest, FoldedTerminatorsMatchEitherCase) {
  Feed(link_, "abcxdef");
  TerminatorSet x;
  x.set('X');
  EXPECT_FALSE(StringComplete(*port_, 0, x)) << "the shell's options do not fold";
  port_->options = kShellPortOptions | kOptionFoldTerminators;
  EXPECT_TRUE(StringComplete(*port_, 0, x));
  LongText text;
  ReadString(*port_, text, 0, x);
  EXPECT_EQ(text.view(), "abcx");
}

TEST_F(ServicesTest, ReadStringTimedPartialOnTimeOut) {
  Feed(link_, "AB");
  LongText text;
  ReadStringTimed(*port_, text, 5, TerminatorSet(), 10);
  EXPECT_EQ(text.view(), "AB");
  EXPECT_EQ(StatusCode, Reported(kStatusTimedOut));
  Feed(link_, "AB");
  port_->options = 0x0076;
  ReadStringTimed(*port_, text, 5, TerminatorSet(), 10);
  EXPECT_EQ(text.view(), "");
  EXPECT_EQ(StatusCode, Reported(kStatusTimedOut));
  EXPECT_EQ(port_->input_count, 2);
}

TEST_F(ServicesTest, WriteStringRoomCheck) {
  bool was = uart::DisableInterrupts();  // nothing leaves while queued
  const std::string sixty(60, 'x');
  port_->options = 0x0073;
  WriteString(*port_, sixty);
  EXPECT_EQ(StatusCode, Reported(kStatusBufferFull));
  EXPECT_EQ(port_->output_count, 0);
  port_->options = 0x0077;
  WriteString(*port_, sixty);
  EXPECT_EQ(StatusCode, Reported(kStatusBufferFull));
  EXPECT_EQ(port_->output_count, 50) << "as much as fits, after the one that left";
  uart::RestoreInterrupts(was);
  DrainOutput(*port_, 18);
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(link_->sent, std::string(51, 'x'));
}

TEST_F(ServicesTest, DrainThatCannotFinishReports12155) {
  const struct { bool abort; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    bool was = uart::DisableInterrupts();  // the queued output stays queued
    WriteString(*port_, "ATZ\r");
    uart::RestoreInterrupts(was);
    if (c.abort) port_->abort_check = [](PortRecord&) { return true; };
    was = uart::DisableInterrupts();
    DrainOutput(*port_, 5);
    uart::RestoreInterrupts(was);
    EXPECT_EQ(StatusCode, Reported(kStatusDrainFailed)) << "abort " << c.abort;
    port_->abort_check = [](PortRecord&) { return false; };
    DrainOutput(*port_, 18);
    EXPECT_EQ(StatusCode, 0);
  }
}

TEST_F(ServicesTest, StringWithoutAnEndStopsAt255) {
  DeviceLayer.ClosePort(port_);
  DeviceLayer.OpenPort(port_, 0, 9600, 0, 8, 1, 300, 50, kShellPortOptions);
  ASSERT_EQ(StatusCode, 0);
  Feed(link_, std::string(260, 'x'));
  LongText text;
  ReadString(*port_, text, 0, Cr());
  EXPECT_EQ(StatusCode, Reported(kStatusStringLong));
  EXPECT_EQ(text.size(), 255);
  EXPECT_EQ(port_->input_count, 5);
}

TEST_F(ServicesTest, SetDtrKeepsRts) {
  SetDtr(*port_, false);
  EXPECT_FALSE(link_->dtr);
  EXPECT_TRUE(link_->rts);
  SetDtr(*port_, true);
  EXPECT_TRUE(link_->dtr);
}

}  // namespace
