// The Utility screen's network entries on NetWare, as Anne tries them with
// the staged shell: Send Message, whose broadcast carries the sender's name
// and the text within 55 bytes, so a longer text is refused with how much
// fits rather than arriving cut while the sender is told it was sent; and
// Mail, which shows the eight lines a mail has, however long its text file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/twousers/network_shells.h"

namespace {

class NetworkRun : public NetworkShells {
 protected:
  NetworkRun()
      : NetworkShells("netware", {"SPOOL", "MAIL"},
                      "CONFIRM=0\r\nSOUND=0\r\nBEEP=0\r\nMAILDIR=C:\\MAIL\r\n") {}

  // Anne sends TEXT to Bob; her text log.
  std::string Send(const std::string& text) {
    drive_.WriteFile("ANNE.LOG", "");
    EXPECT_EQ(Run("ANNE", "key Alt+U\nkey Alt+N\ntype bob\nkey Enter\ntype " + text +
                              "\nkey Enter\nkey Enter\nkey Esc\nkey Alt+X\n"),
              0)
        << Out("ANNE");
    return Log("ANNE");
  }
};

TEST_F(NetworkRun, ATextLongerThanABroadcastHoldsIsRefused) {
  // Bob has been on the network once, so his connection takes broadcasts.
  ASSERT_EQ(Run("BOB", "key Alt+X\n"), 0) << Out("BOB");
  // "From ANNE: " takes 11 of the 55 bytes.
  std::string log = Send(std::string(45, 'x'));
  EXPECT_NE(log.find("A message to a user holds at most 44 characters."), std::string::npos) << log;
  EXPECT_EQ(log.find("Message sent"), std::string::npos) << log;

  std::string fits(44, 'y');
  log = Send(fits);
  EXPECT_NE(log.find("Message sent to bob."), std::string::npos) << log;
  drive_.WriteFile("BOB.LOG", "");
  ASSERT_EQ(Run("BOB", "wait 5500\nkey Enter\nkey Esc\nkey Alt+X\n"), 0) << Out("BOB");
  EXPECT_NE(Log("BOB").find("Message from ANNE: " + fits), std::string::npos) << Log("BOB");
}

// A record of a mail list: the fields padded with zero bytes to 151.
std::string MailRecord(const std::string& from, const std::string& subject,
                       const std::string& text_file) {
  std::string record(151, '\0');
  record.replace(0, from.size(), from);
  record.replace(16, 10, "2026-03-01");
  record.replace(26, 8, "09:00:00");
  record.replace(34, subject.size(), subject);
  record.replace(74, text_file.size(), text_file);
  return record;
}

TEST_F(NetworkRun, ALongMailTextShowsItsEightLinesAboveTheKeyLine) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "text line " + std::to_string(i) + "\r\n";
  drive_.WriteFile("MAIL/M0000001.TXT", text);
  drive_.WriteFile("MAIL/ANNE.LST", MailRecord("BOB", "Long", "M0000001.TXT"));
  // The notice of the waiting mail first.
  ASSERT_EQ(
      Run("ANNE", "key Enter\nkey Alt+U\nkey Alt+M\nshot mail\nkey Esc\nkey Esc\nkey Alt+X\n"), 0)
      << Out("ANNE");
  std::string log = Log("ANNE");
  std::string shown = log.substr(0, log.find("--- mail"));
  EXPECT_NE(shown.find("text line 8\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("text line 9\n"), std::string::npos) << shown;
  int key_line_y = -1, lowest_text_y = -1;
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int x = 0, y = 0;
    fields >> x >> y;
    if (line.find("UP/DOWN=Choose") != std::string::npos) key_line_y = y;
    if (line.find(" text line ") != std::string::npos) lowest_text_y = std::max(lowest_text_y, y);
  }
  ASSERT_GT(key_line_y, 0) << shown;
  EXPECT_LT(lowest_text_y, key_line_y - 8) << shown;
}

}  // namespace
