// The dialer against our modem program on a pty: what the modem receives,
// the line it is set to, the dialog, and the failure message.
#include <fstream>
#include <sstream>
#include <thread>

#include "../dialogs/dialog_fixture.h"
#include "comm/dialer.h"
#include "comm/serial_port.h"
#include "platform/uart/pty_pair.h"
#include "shell/shell_state.h"

namespace {

class DialerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    uart::ResetMachine();
    ResetSerialLayers();
    Shell.DialWithoutModemStatus = false;
  }
  void TearDown() override {
    pty_.StopPeer(0);
    uart::ResetMachine();
    DialogTest::TearDown();
  }

  // The modem program on the pty behind COM1, reporting the given lines.
  void StartModem(uint8_t lines) {
    if (!pty_.Ok()) GTEST_SKIP() << "no pseudo-terminals on this host";
    log_ = std::string(TW_BINARY_DIR) + "/tests/comm/dialer_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    std::remove(log_.c_str());
    ASSERT_TRUE(
        pty_.StartPeer({std::string(TW_BINARY_DIR) + "/tests/comm/fake_modem", log_, "CONNECT"}));
    chip_ = uart::AttachPort(0x3F8, 4, uart::ChipType::k16550A,
                             uart::OpenTtyLink(pty_.SlavePath(), lines));
    ASSERT_NE(chip_, nullptr);
  }

  std::string Logged() const {
    std::ifstream in(log_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // What the modem received: at least that much (or what came in two
  // seconds), and whatever followed within a moment.
  std::string Received(size_t at_least) const {
    for (int i = 0; i < 400 && Logged().size() < at_least; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return Logged();
  }

  uart::PtyPair pty_;
  uart::Chip* chip_ = nullptr;
  std::string log_;
};

// The line as it stands while the dial dialog waits.
uart::PtyPair* dialing_pty = nullptr;
uart::LineSettings line_while_dialing;

TEST_F(DialerTest, DialsAndLetsGo) {
  StartModem(uart::kCts | uart::kDsr);
  const std::string name(60, 'N');
  dialing_pty = &pty_;
  script::SetIdleHook([] { line_while_dialing = dialing_pty->SlaveLine(); });
  Run("wait 100\nkey Esc\nkey Enter\n");  // Esc does not end it
  DialNumber(name, "555-1234", 0, 1);
  EXPECT_EQ(line_while_dialing, (uart::LineSettings{300, 8, 'N', 1}));
  EXPECT_EQ(pty_.SlaveLine().baud, 9600u) << "the close puts the line back as it was";
  EXPECT_EQ(Dialog.Controls[1].text.view(), std::string(48, 'N'));
  EXPECT_EQ(Dialog.Controls[2].text.view(), "Dialing: 555-1234");
  EXPECT_EQ(Dialog.Controls[4].text.view(), "ENTER=Ok");
  EXPECT_EQ(Dialog.Controls[3].text.view(), "After Modem Dials: Pick up phone and press ENTER");
  // Kind, centring, cells and key of each control, as the dialog lays them out.
  const struct {
    uint8_t kind;
    int16_t c, x, y, w, h;
    uint8_t key;
  } layout[] = {{4, 1, 0, 2, 0, 1, 0},
                {4, 1, 0, 4, 0, 2, 0},
                {4, 1, 0, 8, 0, 1, 0},
                {0, 0, 21, 12, 10, 2, 13}};
  ASSERT_EQ(Dialog.ControlCount, 4);
  EXPECT_EQ(Dialog.FocusControl, 0);
  EXPECT_EQ(Dialog.DialogRect.w, 52 * Screen.CellWidth);
  EXPECT_EQ(Dialog.DialogRect.h, 16 * Screen.CellHeight);
  for (int i = 0; i < 4; ++i) {
    const DialogControl& got = Dialog.Controls[i + 1];
    EXPECT_EQ(got.kind, layout[i].kind) << i + 1;
    EXPECT_EQ(got.a, 0) << i + 1;
    EXPECT_EQ(got.b, 0) << i + 1;
    EXPECT_EQ(got.c, layout[i].c) << i + 1;
    EXPECT_EQ(got.x, layout[i].x * Screen.CellWidth) << i + 1;
    EXPECT_EQ(got.y, layout[i].y * Screen.CellHeight) << i + 1;
    EXPECT_EQ(got.w, layout[i].w * Screen.CellWidth) << i + 1;
    EXPECT_EQ(got.h, layout[i].h * Screen.CellHeight) << i + 1;
    EXPECT_EQ(got.key, layout[i].key) << i + 1;
    EXPECT_EQ(got.letter, 0) << i + 1;
  }
  const std::string dial = "+++ATDT5551234\r";
  std::string got = Received(dial.size());
  ASSERT_GE(got.size(), dial.size());
  EXPECT_EQ(got.substr(0, dial.size()), dial);
  // The close does not wait: the hang-up line may be cut anywhere.
  EXPECT_EQ(std::string("ATH1\r").substr(0, got.size() - dial.size()), got.substr(dial.size()));
  EXPECT_EQ(chip_->ModemControl(), 0) << "DTR and RTS drop at the close";
  EXPECT_EQ(Serial.PortTable[1], nullptr);
}

TEST_F(DialerTest, PulseUnlessToneIsOne) {
  StartModem(uart::kCts);
  Run("key Enter\n");
  DialNumber("Home", "42", 0, 0);
  Run(PressOn(4));  // a click on the button ends it as Enter does
  DialNumber("Home", "7", 0, 2);
  std::string got = Received(20);
  EXPECT_NE(got.find("+++ATDP42\r"), std::string::npos) << got;
  EXPECT_NE(got.find("+++ATDP7\r"), std::string::npos) << got;
}

TEST_F(DialerTest, NumberCannotEndOrChainTheDialCommand) {
  StartModem(uart::kDsr);
  Run("key Enter\n");
  DialNumber("Trap", "12\r;ATH+++9", 0, 1);
  const std::string dial = "+++ATDT12AT9\r";
  std::string got = Received(dial.size());
  EXPECT_EQ(got.substr(0, dial.size()), dial);
  EXPECT_EQ(Dialog.Controls[2].text.view(), "Dialing: 12\r;ATH+++9");
}

TEST_F(DialerTest, ALongNumberIsCutWhereTheRingIsFull) {
  StartModem(uart::kCts | uart::kDsr);
  Run("key Enter\nkey Enter\n");
  const std::string digits = "0123456789";
  DialNumber("Whole", digits.substr(0, 5) + std::string(40, '7'), 0, 1);
  const std::string whole = "+++ATDT01234" + std::string(40, '7') + "\r";
  EXPECT_EQ(Received(whole.size()).substr(0, whole.size()), whole);
  std::string sixty;
  for (int i = 0; i < 6; ++i) sixty += digits;
  DialNumber("Cut", sixty, 0, 1);
  // The ring holds 50 and the UART has taken one more: "ATDT" and 47 digits.
  const std::string cut = "+++ATDT" + sixty.substr(0, 47);
  const std::string got = Received(whole.size() + cut.size() + 1);
  const size_t second = got.find("+++", whole.size());
  ASSERT_NE(second, std::string::npos) << got;
  ASSERT_GT(got.size(), second + cut.size()) << got;
  EXPECT_EQ(got.substr(second, cut.size()), cut);
  EXPECT_EQ(got[second + cut.size()], 'A') << "no CR: the hang-up line follows";
}

TEST_F(DialerTest, NoModemLinesGivesTheFailureMessage) {
  StartModem(0);
  Run("key Esc\nkey Enter\n");
  DialNumber("Nobody", "123", 0, 1);
  bool found = false;
  for (int i = 1; i <= Dialog.ControlCount; ++i) {
    found |= Dialog.Controls[i].text.view() == "Your modem is not responding - check Setup!";
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(pty_.ReadMaster(50), "") << "the port was never opened";
  EXPECT_EQ(chip_->Divisor(), 12);
}

TEST_F(DialerTest, WithoutModemStatusSwitchItDials) {
  StartModem(0);
  Shell.DialWithoutModemStatus = true;
  Run("key Enter\n");
  DialNumber("Anyway", "5", 0, 1);
  EXPECT_EQ(Received(9).substr(0, 9), "+++ATDT5\r");
}

TEST_F(DialerTest, PortsWithoutAModemFail) {
  Run("key Enter\nkey Enter\n");
  DialNumber("Far", "1", 9, 1);   // no table entry
  DialNumber("Near", "1", 1, 1);  // no UART at COM2
  EXPECT_EQ(script::State().next, 2u);
}

}  // namespace
