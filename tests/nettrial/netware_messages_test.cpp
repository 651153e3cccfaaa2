// Anne and Bob on a NetWare network, each with the staged shell in network
// mode on one drive and one spool, as two new users would try it: Anne
// sends Bob a message from the Utility screen, Bob sees who sent it and
// replies, and Anne gets the reply. Every run ends by its script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/backdrop/screenshot.h"
#include "tests/twousers/network_shells.h"

namespace {

class NetWareMessages : public NetworkShells {
 protected:
  NetWareMessages()
      : NetworkShells("netware", {"SPOOL"}, "CONFIRM=0\r\nSOUND=0\r\nBEEP=0\r\nCHECKMAIL=1\r\n") {}

  // Runs USER's shell on a virtual clock, its text log emptied first.
  int Run(const std::string& user, const std::string& script) {
    drive_.WriteFile(user + ".LOG", "");
    return NetworkShells::Run(user, script);
  }
};

TEST_F(NetWareMessages, AMessageFromTheUtilityScreenNamesItsSenderAndCanBeAnswered) {
  // Bob has been on the network once, so his connection takes broadcasts.
  ASSERT_EQ(Run("BOB", "key Alt+X\nkey Enter\n"), 0);
  ASSERT_EQ(Run("ANNE",
                "key Alt+U\nkey Alt+N\ntype bob\nkey Enter\ntype Lunch at noon?\nkey Enter\n"
                "key Enter\nkey Esc\nkey Alt+X\nkey Enter\n"),
            0);
  EXPECT_NE(Log("ANNE").find("Message sent to bob."), std::string::npos) << Log("ANNE");

  ASSERT_EQ(Run("BOB",
                "wait 5500\nkey Enter\nkey Enter\ntype Fine by me\nkey Enter\n"
                "key Alt+X\nkey Enter\n"),
            0);
  std::string bob = Log("BOB");
  EXPECT_NE(bob.find("Message from ANNE: Lunch at noon?"), std::string::npos) << bob;
  EXPECT_NE(bob.find("Reply to ANNE?"), std::string::npos) << bob;

  ASSERT_EQ(Run("ANNE", "wait 5500\nkey Enter\nkey Esc\nkey Alt+X\nkey Enter\n"), 0);
  std::string anne = Log("ANNE");
  EXPECT_NE(anne.find("Message from BOB: Fine by me"), std::string::npos) << anne;
}

TEST_F(NetWareMessages, TheMailNoticeAndAMessageLeaveTheMenuAsItWasAndTheIndicatorOpensTheMail) {
  ASSERT_EQ(Run("BOB", "key Alt+X\nkey Enter\n"), 0);
  ASSERT_EQ(Run("ANNE",
                "key Alt+U\nkey Alt+N\ntype bob\nkey Enter\ntype Lunch?\nkey Enter\n"
                "key Enter\nkey Esc\nkey Alt+X\nkey Enter\n"),
            0);
  // A mail waits for Bob too (the mail directory is the home directory).
  std::string record(151, '\0');
  record.replace(0, 4, "ANNE");
  record.replace(34, 5, "Plans");
  drive_.WriteFile("TW/BOB.LST", record);
  // Bob reads the notice, then the message, declines to reply, and opens
  // his mail from the indicator.
  ASSERT_EQ(Run("BOB",
                "shot notice\nkey Enter\nshot read\nwait 5500\nkey Enter\nkey Esc\n"
                "shot answered\nclick 15 10\nkey Esc\nkey Alt+X\nkey Enter\n"),
            0);
  std::string bob = Log("BOB");
  size_t message = bob.find("Message from ANNE: Lunch?");
  ASSERT_NE(message, std::string::npos) << bob;
  EXPECT_NE(bob.find("Mail for BOB", message), std::string::npos) << "opened from the indicator";
  // Each box is gone once answered: the middle of the menu area is the
  // menu's own background again, as at its edge.
  auto notice = ReadShot(drive_.Host("notice"));
  ASSERT_FALSE(notice.empty());
  EXPECT_NE(notice[250][300], notice[100][20]) << "the box was there";
  for (const char* shot : {"read", "answered"}) {
    SCOPED_TRACE(shot);
    auto pixels = ReadShot(drive_.Host(shot));
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[250][300], pixels[100][20]);
  }
}

TEST_F(NetWareMessages, AMessageToSomeoneNotOnTheNetworkIsReportedAsNotDelivered) {
  ASSERT_EQ(Run("ANNE",
                "key Alt+U\nkey Alt+N\ntype carol\nkey Enter\ntype Hello\nkey Enter\n"
                "key Enter\nkey Esc\nkey Alt+X\nkey Enter\n"),
            0);
  std::string anne = Log("ANNE");
  EXPECT_NE(anne.find("The message could not be delivered to carol."), std::string::npos) << anne;
  EXPECT_EQ(anne.find("Message sent"), std::string::npos) << anne;
}

TEST_F(NetWareMessages, TheScreenStaysOnAfterTheNoticeOfAMenuChangedByAnother) {
  // Bob waits on the host's clock while Anne's save (here: the test's) lands;
  // the next poll reloads the menu with the notice and must leave it shown,
  // not blank the screen at once. Polls come every five seconds, but up to
  // ten apart where the minute turns.
  Start("BOB", "shot loaded\nwait 1500\nwait 10500\nshot after\nkey Alt+X\nkey Enter\n");
  ASSERT_TRUE(WaitFor("BOB.LOG", "--- loaded")) << drive_.ReadFile("BOB.OUT");
  std::string menu = kNetworkMenu;
  menu.replace(menu.find("Main"), 4, "Main Room");
  drive_.WriteFile("TW/TW.MNU", menu);
  fs::last_write_time(drive_.Host("TW/TW.MNU"),
                      fs::file_time_type::clock::now() + std::chrono::hours(1));
  ASSERT_TRUE(WaitFor("BOB.RC", "\n")) << drive_.ReadFile("BOB.OUT");
  EXPECT_EQ(drive_.ReadFile("BOB.RC"), "0\n");
  std::string log = Log("BOB");
  size_t notice = log.find("The menu has been modified by another user!");
  ASSERT_NE(notice, std::string::npos) << log;
  EXPECT_NE(log.find("Main Room", notice), std::string::npos) << "the new title drawn";
  auto before = ReadShot(drive_.Host("loaded")), after = ReadShot(drive_.Host("after"));
  ASSERT_FALSE(before.empty() || after.empty());
  EXPECT_EQ(after[100][5], before[100][5]) << "the menu area, not a blank screen";
  EXPECT_EQ(after[2][2], before[2][2]) << "the title bar";
}

}  // namespace
