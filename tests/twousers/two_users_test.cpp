// Two users, ANNE at ANNE-PC and BOB at BOB-PC, each running the staged
// shell in network mode on one drive (the shared menu and the mail
// directory) and one network spool: a message, a mail and a menu change
// from one reach the other. Every run is bounded: a script ends it, and a
// wait for another process gives up after a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "tests/backdrop/screenshot.h"
#include "tests/twousers/network_shells.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class TwoUsers : public NetworkShells {
 protected:
  TwoUsers()
      : NetworkShells("redirector+int2a", {"MAIL", "SPOOL"},
                      "CONFIRM=0\r\nSOUND=0\r\nCHECKMAIL=1\r\nPOLLMENU=1\r\nMAILDIR=C:\\MAIL\r\n") {
  }

  void SetUp() override {
    NetworkShells::SetUp();
    if (IsSkipped()) return;
    // Older than any save the test makes, whatever the clock's resolution.
    fs::last_write_time(drive_.Host("TW/TW.MNU"),
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
  }
};

TEST_F(TwoUsers, AMessageAndAMailFromAnneReachBobWithinOnePoll) {
  // Bob's shell runs on the host's clock; it is held still while Anne sends
  // his machine a message from the Utility screen and writes him a mail
  // from her (empty) mail screen. Then one poll brings both: polls come
  // every five seconds, but up to ten apart where the minute turns.
  Start("BOB",
        "shot up\nwait 1500\nwait 10500\nkey Enter\nkey Esc\nshot polled\nwait 5500\n"
        "key Alt+X\nkey Enter\n");
  ASSERT_TRUE(WaitForLog("BOB", "--- up")) << Out("BOB");
  Signal("BOB", "STOP");
  int anne = Run(
      "ANNE",
      "key Alt+U\nkey Alt+N\ntype BOB-PC\nkey Enter\ntype Lunch at noon?\nkey Enter\nkey Enter\n"
      "key Alt+M\nkey Ins\ntype bob\nkey Tab\ntype Plans\nkey Tab\n"
      "type See you at noon\nkey Alt+S\nkey Enter\nkey Esc\nkey Esc\n"
      "key Alt+X\nkey Enter\n");
  Signal("BOB", "CONT");
  EXPECT_EQ(anne, 0) << Out("ANNE");
  EXPECT_NE(Log("ANNE").find("Mail sent to bob."), std::string::npos) << Log("ANNE");
  std::string list = drive_.ReadFile("MAIL/BOB.LST");
  ASSERT_EQ(list.size(), 151u);
  EXPECT_EQ(list.substr(0, 5), std::string("ANNE\0", 5));

  ASSERT_TRUE(WaitForEnd("BOB")) << Out("BOB") << Log("BOB");
  std::string log = Log("BOB");
  size_t up = log.find("--- up");
  size_t polled = log.find("--- polled");
  size_t message = log.find("Message from ANNE-PC: Lunch at noon?");
  ASSERT_NE(message, std::string::npos) << log;
  EXPECT_LT(up, message);
  EXPECT_LT(message, polled) << "within one poll";
  EXPECT_EQ(Count(log, "Lunch at noon?"), 1u) << "shown once";
  // The title bar's mail indicator shows the count Bob did not have before.
  std::regex count_drawn("(^|\n)35 [0-9]+ [0-9]+ [A-Z]+ [0-9]+ 1(\n|$)");
  EXPECT_FALSE(std::regex_search(log.substr(0, up), count_drawn));
  EXPECT_TRUE(std::regex_search(log.substr(up, polled - up), count_drawn)) << log;
  // Its envelope: white inside a black outline, left of the count.
  auto before = ReadShot(drive_.Host("up")), after = ReadShot(drive_.Host("polled"));
  ASSERT_FALSE(before.empty() || after.empty());
  EXPECT_NE(before[13][10], 15);
  EXPECT_EQ(after[13][10], 15);
  EXPECT_EQ(after[13][6], 0);
}

TEST_F(TwoUsers, BobReadsRepliesToAndDeletesAnnesMail) {
  ASSERT_EQ(Run("ANNE",
                "key Alt+U\nkey Alt+M\nkey Ins\ntype BOB\nkey Tab\ntype Plans\nkey Tab\n"
                "type See you at noon\nkey Alt+S\nkey Enter\nkey Esc\nkey Esc\n"
                "key Alt+X\nkey Enter\n"),
            0)
      << Out("ANNE");
  // Bob opens his mail from the indicator's count, reads it, copies it to
  // a file, prints it, replies, forwards it to Carol and deletes it.
  ASSERT_EQ(Run("BOB",
                "key Enter\nkey Alt+U\nkey Alt+M\nshot read\nkey Alt+C\ntype C:\\SAVED.TXT\n"
                "key Enter\nkey Alt+P\nkey Alt+R\ntype Fine by me\nkey Alt+S\nkey Enter\n"
                "key Alt+F\ntype carol\nkey Enter\nkey Alt+S\nkey Enter\n"
                "key Alt+L\nkey Enter\nshot deleted\nkey Esc\nkey Esc\n"
                "key Alt+X\nkey Enter\n"),
            0)
      << Out("BOB");
  std::string log = Log("BOB");
  size_t read = log.find("--- read");
  EXPECT_NE(log.rfind("See you at noon", read), std::string::npos) << log;
  EXPECT_NE(log.rfind("Subject: Plans", read), std::string::npos) << log;
  std::string saved = drive_.ReadFile("SAVED.TXT");
  EXPECT_EQ(saved.substr(0, 12), "From: ANNE\r\n");
  EXPECT_NE(saved.find("\r\nSubject: Plans\r\n\r\nSee you at noon\r\n"), std::string::npos)
      << saved;
  EXPECT_EQ(drive_.ReadFile("MAIL/BOB.LST"), "") << "deleted";
  std::string anne = drive_.ReadFile("MAIL/ANNE.LST");
  ASSERT_EQ(anne.size(), 151u) << "the reply";
  EXPECT_EQ(anne.substr(34, 9), "Re: Plans");
  std::string carol = drive_.ReadFile("MAIL/CAROL.LST");
  ASSERT_EQ(carol.size(), 151u) << "the forwarded mail";
  EXPECT_EQ(carol.substr(0, 4), std::string("BOB\0", 4));
  EXPECT_EQ(carol.substr(34, 10), std::string("Fw: Plans\0", 10));
  EXPECT_EQ(drive_.ReadFile("MAIL/" + carol.substr(74, 12)), "See you at noon\r\n");
  std::string printed = drive_.ReadFile("TW/LPT1.PRN");
  EXPECT_NE(printed.find("Subject: Plans\r\n\r\nSee you at noon\r\n\f"), std::string::npos)
      << printed;
  // Only the texts of the reply and of the forwarded mail are left.
  int texts = 0;
  for (const auto& entry : fs::directory_iterator(drive_.Host("MAIL"))) {
    texts += entry.path().extension() == ".TXT";
  }
  EXPECT_EQ(texts, 2);
}

TEST_F(TwoUsers, AMailDirectoryThatIsNotThereIsReportedOnceOnTheMailScreen) {
  fs::remove_all(drive_.Host("MAIL"));
  ASSERT_EQ(Run("BOB",
                "key Alt+U\nkey Alt+M\nkey Enter\nkey Down\nkey Up\nkey Esc\nkey Esc\n"
                "key Alt+X\nkey Enter\n"),
            0)
      << Out("BOB");
  EXPECT_EQ(Count(Log("BOB"), "Path does NOT exist."), 1u) << Log("BOB");
}

TEST_F(TwoUsers, AMenuSavedByAnneIsReloadedByBobWithTheNotice) {
  // Bob's shell waits on the host's clock; it is held still while Anne
  // changes the page title and saves, then goes on to Modify.
  Start("BOB", "shot loaded\nwait 1500\nkey Alt+M\nshot modify\nkey Alt+D\nkey Alt+X\nkey Enter\n");
  ASSERT_TRUE(WaitForLog("BOB", "--- loaded")) << Out("BOB");
  Signal("BOB", "STOP");
  int anne = Run("ANNE",
                 "key Alt+M\nkey Alt+T\nkey End\ntype  Room\nkey Enter\nkey Alt+D\n"
                 "key Alt+X\nkey Enter\n");
  Signal("BOB", "CONT");
  EXPECT_EQ(anne, 0) << Out("ANNE");
  EXPECT_NE(drive_.ReadFile("TW/TW.MNU").find("Main Room"), std::string::npos);
  ASSERT_TRUE(WaitForEnd("BOB")) << Out("BOB");
  std::string log = Log("BOB");
  size_t notice = log.find("The menu has been modified by another user!");
  ASSERT_NE(notice, std::string::npos) << log;
  EXPECT_LT(log.find("--- loaded"), notice);
  EXPECT_NE(log.find("Main Room", notice), std::string::npos) << "the new title drawn";
}

}  // namespace
