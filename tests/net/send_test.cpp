// Sending a message from the feature module, through the shell's network
// calls onto a real spool.
#include <deque>
#include <string>
#include <vector>

#include "features/net_notices.h"
#include "features/services.h"
#include "tests/net/net_fixture.h"

namespace {

struct Dialogs {
  std::deque<std::string> answers;  // typed into the input boxes in turn
  std::vector<std::string> asked, shown;
} dialogs;

class NetSend : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    dialogs = {};
    services_.network = &Network;
    services_.shell = &Shell;
    services_.MessageBox = [](std::string_view text) { dialogs.shown.emplace_back(text); };
    services_.InputBox = [](std::string_view prompt, PathText& value) {
      dialogs.asked.emplace_back(prompt);
      if (dialogs.answers.empty()) return false;  // ESC
      value = dialogs.answers.front();
      dialogs.answers.pop_front();
      return true;
    };
    services_.SendMessage = SendMessage;
    services_.FindUserConnection = FindUserConnection;
    services_.SendBroadcast = SendBroadcast;
    features::UseServices(&services_);
  }
  void TearDown() override {
    features::UseServices(nullptr);
    NetFixture::TearDown();
  }
  ShellServices services_;
};

TEST_F(NetSend, OnNetWareTheMessageGoesToTheUsersConnection) {
  WriteSpool("CONNECT.TAB", "5 BOB BOB-PC\n");
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "ANNE"));
  dialogs.answers = {"bob", "See you at three"};
  features::SendNetworkMessage();
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Send to user:", "Message:"}));
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"Message sent to bob."}));
  EXPECT_EQ(SpoolFile("BCAST.5"),
            "\x1B"
            "From ANNE: See you at three")
      << "signed by its sender";
  dialogs = {};
  dialogs.answers = {"carol", "Hello"};
  features::SendNetworkMessage();
  EXPECT_EQ(dialogs.shown,
            (std::vector<std::string>{"The message could not be delivered to carol."}));
}

TEST_F(NetSend, AUserLoggedInAtSeveralMachinesGetsTheMessageAtEach) {
  // Bob once used the lab's machine and the hall's, and keeps a connection
  // at each; which one he sits at now, only he knows.
  WriteSpool("CONNECT.TAB", "7 BOB LAB-PC\n5 BOB BOB-PC\n2 CAROL CAROL-PC\n9 BOB HALL-PC\n");
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "ANNE"));
  dialogs.answers = {"bob", "Lunch?"};
  features::SendNetworkMessage();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"Message sent to bob."}));
  for (const char* queue : {"BCAST.5", "BCAST.7", "BCAST.9"}) {
    EXPECT_EQ(SpoolFile(queue),
              "\x11"
              "From ANNE: Lunch?")
        << queue;
  }
  EXPECT_EQ(SpoolFile("BCAST.2"), "") << "not Carol's";
}

TEST_F(NetSend, WithTheMessageFunctionsItGoesToTheMachine) {
  ASSERT_TRUE(StartAs("redirector+int2a", "ANNE-PC", "ANNE"));
  dialogs.answers = {"bob-pc", "Lunch?"};
  features::SendNetworkMessage();
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Send to machine:", "Message:"}));
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"Message sent to bob-pc."}));
  std::string slot = SpoolFile(MachineFile("MSG", "BOB-PC"));
  ASSERT_EQ(slot.size(), 146u);
  EXPECT_EQ(slot.substr(66, 7), std::string("Lunch?\0", 7));
}

TEST_F(NetSend, NothingIsSentWhenCancelledOrWithoutMessages) {
  struct Case {
    const char* network;
    std::deque<std::string> answers;
    std::vector<std::string> shown;
  } cases[] = {
      {"redirector+int2a", {}, {}},              // ESC at the addressee
      {"redirector+int2a", {"bob-pc"}, {}},      // ESC at the text
      {"redirector+int2a", {"bob-pc", ""}, {}},  // an empty text
      {"redirector", {"bob-pc", "x"}, {"Messages cannot be sent on this network."}},
      {"netbios", {"bob-pc", "x"}, {"Messages cannot be sent on this network."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " " + std::to_string(c.answers.size()));
    ASSERT_TRUE(StartAs(c.network, "ANNE-PC", "ANNE"));
    dialogs = {};
    dialogs.answers = c.answers;
    features::SendNetworkMessage();
    EXPECT_EQ(dialogs.shown, c.shown);
    EXPECT_FALSE(std::filesystem::exists(spool_ / MachineFile("MSG", "BOB-PC")));
  }
}

}  // namespace
