// Send Message of the Utility screen on a NetWare network, as Anne tries it
// with the staged shell: a broadcast carries the sender's name and the text
// within 55 bytes, so a longer text is refused with how much fits rather
// than arriving cut while the sender is told it was sent.
#include <gtest/gtest.h>

#include <string>

#include "tests/twousers/network_shells.h"

namespace {

class SendMessageRun : public NetworkShells {
 protected:
  SendMessageRun() : NetworkShells("netware", {"SPOOL"}, "CONFIRM=0\r\nSOUND=0\r\nBEEP=0\r\n") {}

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

TEST_F(SendMessageRun, ATextLongerThanABroadcastHoldsIsRefused) {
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

}  // namespace
