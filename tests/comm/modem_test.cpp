// The Hayes layer: answers classified from a memory line, command lines as
// sent, and a conversation with our modem program over a pty.
#include <fstream>
#include <sstream>

#include "comm/modem.h"
#include "comm/port_services.h"
#include "comm_fixture.h"
#include "platform/uart/pty_pair.h"

namespace {

class ModemTest : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    link_ = Attach(0x3F8);
    port_ = OpenCom1(100, 100);
    CreateModem(modem_, *port_);
    ASSERT_NE(modem_, nullptr);
  }
  void TearDown() override {
    FreeModem(modem_);
    CommTest::TearDown();
  }
  uart::MemoryLink* link_ = nullptr;
  PortRecord* port_ = nullptr;
  ModemRecord* modem_ = nullptr;
};

TEST_F(ModemTest, AnswersAndTheirStatus) {
  struct Case {
    const char* answer;
    uint16_t status;
    const char* response;
    int16_t numeric;
    uint32_t speed;
  };
  const Case cases[] = {
      {"\r\nOK\r\n", 0, "OK", -1, 0},
      {"ATZ\r\r\nOK\r\n", 0, "OK", -1, 0},  // the echo is skipped
      {"5\r", kStatusConnect, "", 5, 1200},
      {"1\r", kStatusConnect, "", 1, 0},
      {"10\r", kStatusConnect, "", 10, 2400},
      {"255\r", 0, "", 255, 0},
      {"42\r", kStatusModemData, "", 42, 0},
      {"\r\nCONNECT 2400/ARQ\r\n", kStatusConnect, "CONNECT 2400/ARQ", -1, 2400},
      {"\r\nBUSY\r\n", Reported(kStatusBusy), "BUSY", -1, 0},
      {"\r\nNO DIALTONE\r\n", Reported(kStatusNoDialtone), "NO DIALTONE", -1, 0},
      {"\r\nNO CARRIER\r\n", Reported(kStatusNoCarrier), "NO CARRIER", -1, 0},
      {"\r\nERROR\r\n", Reported(kStatusModemError), "ERROR", -1, 0},
      {"\r\nRINGING\r\n", kStatusRing, "RINGING", -1, 0},
      {"\r\nVOICE\r\n", kStatusModemData, "VOICE", -1, 0},
      {"?\r\n", Reported(kStatusModemData), "", -1, 0},
      {"x5\r", Reported(kStatusModemData), "", -1, 0},
      {"", Reported(kStatusTimedOut), "", -1, 0},
      // Only the first 30 characters of an answer are looked at.
      {"\r\nOK                              NO CARRIER\r\n", 0, "OK", -1, 0},
      {"99999999999\r", Reported(kStatusModemData), "", -1, 0},
  };
  for (const Case& c : cases) {
    FlushInput(*port_);
    modem_->connect_speed = 0;
    Feed(link_, c.answer);
    GetModemResponse(*modem_, 18);
    EXPECT_EQ(StatusCode, c.status) << c.answer;
    EXPECT_EQ(modem_->last_response.view(), c.response) << c.answer;
    EXPECT_EQ(modem_->last_numeric_code, c.numeric) << c.answer;
    EXPECT_EQ(modem_->connect_speed, c.speed) << c.answer;
  }
}

TEST_F(ModemTest, MatchAndSpeedParsing) {
  const struct {
    const char* text;
    uint8_t code;
    uint32_t speed;
  } cases[] = {{"connect 9600", 1, 9600}, {"CONNECT", 1, 0},
               {"NO DIALTONE", 6, 0},     {"RINGING", 2, 0},
               {"CONNECT x", 1, 0},       {"HELLO", 99, 0},
               {"NO ANSWER", 8, 0},       {"CONNECT 14400/V42", 1, 14400}};
  for (const auto& c : cases) {
    EXPECT_EQ(MatchResponse(*modem_, c.text), c.code) << c.text;
    EXPECT_EQ(ParseConnectSpeed(*modem_, c.text), c.speed) << c.text;
  }
}

TEST_F(ModemTest, CommandLinesAsSent) {
  SetAwaitResponse(*modem_, false);
  const struct {
    uint8_t code;
    int16_t parameter;
    const char* sent;
    uint16_t status;
  } cases[] = {{7, 1, "ATH1\r", 0},   {4, -1, "ATD\r", 0},
               {21, -1, "+++", 0},    {2, -1, "A/", 0},
               {20, 2, "AT&D2\r", 0}, {18, 0, "", Reported(kStatusNoModemCommand)}};
  for (const auto& c : cases) {
    link_->sent.clear();
    ModemCommand(*modem_, c.code, c.parameter);
    EXPECT_EQ(StatusCode, c.status) << int(c.code);
    DrainOutput(*port_, 18);
    EXPECT_EQ(link_->sent, c.sent) << int(c.code);
  }
  link_->sent.clear();
  HangUp(*modem_, 0, true);
  EXPECT_FALSE(link_->dtr);
  EXPECT_EQ(link_->sent, "");
}

TEST_F(ModemTest, SendDiscardsOldInputAndWaitsForTheAnswer) {
  Feed(link_, "\r\nRING\r\n");
  link_->incoming = {'\r', '\n', 'O', 'K', '\r', '\n'};
  SendModemText(*modem_, "ATZ\r");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(modem_->last_response.view(), "OK");
  EXPECT_EQ(link_->sent, "ATZ\r");
}

TEST_F(ModemTest, AbortDuringTheSendDelaySendsNothing) {
  port_->abort_check = [](PortRecord&) { return true; };
  SendModemText(*modem_, "ATZ\r");
  EXPECT_EQ(StatusCode, Reported(kStatusUserAborted));
  EXPECT_EQ(link_->sent, "");
}

TEST(ModemPty, ConversationWithOurModem) {
  uart::PtyPair pty;
  if (!pty.Ok()) GTEST_SKIP() << "no pseudo-terminals on this host";
  const std::string log = std::string(TW_BINARY_DIR) + "/tests/comm/modem_conversation.log";
  ASSERT_TRUE(pty.StartPeer(
      {std::string(TW_BINARY_DIR) + "/tests/comm/fake_modem", log, "CONNECT 2400/ARQ"}));
  uart::ResetMachine();
  ResetSerialLayers();
  InstallUartLayer();
  uart::AttachPort(0x3F8, 4, uart::ChipType::k16550A,
                   uart::OpenTtyLink(pty.SlavePath(), uart::kCts | uart::kDsr));
  PortRecord* port = nullptr;
  DeviceLayer.OpenPort(port, 0, 2400, 0, 8, 1, 100, 100, kShellPortOptions);
  ASSERT_EQ(StatusCode, 0);
  EXPECT_EQ(pty.SlaveLine(), (uart::LineSettings{2400, 8, 'N', 1}));
  ModemRecord* modem = nullptr;
  CreateModem(modem, *port);
  ModemCommand(*modem, 7, 0);
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(modem->last_response.view(), "OK");
  SendModemText(*modem, "ATDT5551234\r");
  EXPECT_EQ(StatusCode, kStatusConnect);
  EXPECT_EQ(modem->connect_speed, 2400u);
  FreeModem(modem);
  DeviceLayer.ClosePort(port);
  pty.StopPeer(0);
  std::ifstream in(log, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "ATH0\rATDT5551234\r");
  uart::ResetMachine();
}

}  // namespace
