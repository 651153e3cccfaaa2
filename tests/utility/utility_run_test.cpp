// The utilities in the staged shell, run headless on scripts in a temporary
// drive on the virtual date 2026-05-06: the time log report, the calendar
// and its reminder, the phone book and its dialer, and the Utility choice
// with a command password. The files they write are compared byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/uart/pty_pair.h"

#include "tests/editor/staged_shell.h"
#include "tests/screens/text_log.h"

namespace {

// One button, so that the menu is not empty.
const std::string kMenu =
    "Tarnwell-1.07\r\n\r\n1\r\nMain\r\n"
    "1 4 1 15 15 83 7 400 300 170 80 0 0 0 0 1\r\nLITT\r\nFirst\r\n\r\nsh\r\n\r\n";

const std::string kLog =
    "2026-05-04 08:00:00 ANNE 1 Word processor\r\n"
    "2026-05-04 08:30:00 BOB 1 Spreadsheet\r\n"
    "2026-05-04 09:15:30 ANNE 2 \r\n"
    "a line of another kind\r\n"
    "2026-05-04 10:00:00 BOB 2 \r\n"
    "2026-05-05 12:00:00 ANNE 1 Mail\r\n"
    "2026-05-05 12:10:00 ANNE 2 \r\n";

bool Has(const std::string& texts, const std::string& part) {
  return texts.find(part) != std::string::npos;
}

class UtilityRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_STAGED();
    shell_.Write("TW.MNU", kMenu);
  }
  void Settings(const std::string& lines) { shell_.Write("TW.INF", "CONFIRM=0\r\n" + lines); }
  // Runs the script, which ends by leaving the shell through Exit.
  std::string Run(const std::string& script, const std::string& parameters = "") {
    EXPECT_EQ(shell_.Run(script + "key Alt+X\nkey Enter\n", parameters), 0) << shell_.Output();
    return shell_.TextLog();
  }
  StagedShell shell_;
};

TEST_F(UtilityRun, TimeLogReportWithItsFilterInTheTitle) {
  Settings("LOGUSER=ANNE\r\nLOGTIME=1\r\nLOGTASK=1\r\n");
  shell_.Write("TW.LOG", kLog);
  std::string log = Run("key F8\nshot report\nkey D\n");
  std::string texts = TextsBefore(log, "report");
  EXPECT_TRUE(Has(texts, "Time Log - user ANNE")) << texts;
  EXPECT_TRUE(Has(texts, "2026-05-04  08:00:00  09:15:30  1:15    ANNE             Word processor"))
      << texts;
  EXPECT_FALSE(Has(texts, "Spreadsheet")) << texts;
  EXPECT_TRUE(Has(texts, "Total time 1:25 in 2 tasks")) << texts;
  EXPECT_EQ(shell_.Read("TW.LOG"), kLog) << "the report only reads the log";
}

TEST_F(UtilityRun, SearchMakesTheReportAgainAndKeepsTheSetting) {
  Settings("");
  shell_.Write("TW.LOG", kLog);
  std::string log =
      Run("key F8\nshot first\nkey S\nshot dialog\nkey Tab\ntype sheet\nkey Enter\nshot found\n"
          "key Esc\n");
  // The dialog stands over the report: the menu is not drawn behind it.
  std::string dialog = TextsBefore(log, "dialog");
  EXPECT_TRUE(Has(dialog, "Search for")) << dialog;
  EXPECT_FALSE(Has(dialog, "First")) << dialog;
  // Closing the dialog shows the old report once more; the new one follows
  // under its new title.
  std::string texts = TextsBefore(log, "found");
  size_t title = texts.find("Time Log - \"sheet\"");
  ASSERT_NE(title, std::string::npos) << texts;
  texts = texts.substr(title);
  EXPECT_TRUE(Has(texts, "Spreadsheet")) << texts;
  EXPECT_FALSE(Has(texts, "Word processor")) << texts;
  EXPECT_EQ(shell_.Setting("TW.INF", "LOGSEARCHSTRING"), "sheet");
}

TEST_F(UtilityRun, CalendarAddsAppointmentsAndKeepsOtherLines) {
  Settings("");
  shell_.Write("TW.CAL", "2026-05-09 Party\r\nwritten by hand\r\n");
  std::string log =
      Run("key F3\nshot month\n"
          "key Enter\ntype Dentist at 9\nkey Enter\n"
          "key Right\nkey Enter\ntype Lunch\nkey Enter\n"
          "key N\nshot next\nkey T\nkey Down\nkey Enter\ntype Later\nkey Enter\nkey D\n");
  std::string month = TextsBefore(log, "month");
  EXPECT_TRUE(Has(month, "Calendar - May 2026")) << month;
  EXPECT_TRUE(Has(month, "Party")) << month;
  EXPECT_TRUE(Has(TextsBefore(log, "next"), "Calendar - May 2027"));
  EXPECT_EQ(shell_.Read("TW.CAL"),
            "2026-05-06 Dentist at 9\r\n2026-05-07 Lunch\r\n2026-05-09 Party\r\n"
            "2026-05-13 Later\r\nwritten by hand\r\n");
  // 1 May 2026 is a Friday: the chosen 6th is the fourth cell of the second
  // week (91 x 61 pixels each under a 16-pixel row of day names), the 7th
  // beside it is plain.
  EXPECT_EQ(shell_.ShotPixel("month", 300, 150), 4);  // the time log title bar colour
  EXPECT_EQ(shell_.ShotPixel("month", 390, 150), 3);  // list interior colour
}

TEST_F(UtilityRun, CalendarDeletesADayAndWritesNothingUnasked) {
  Settings("");
  const std::string file = "2026-05-06 A\r\njunk\r\n2026-05-06 B\r\n2026-05-07 C\n";
  shell_.Write("TW.CAL", file);
  Run("key F3\nkey PgDn\nkey PgUp\nkey P\nkey G\nkey Esc\nkey D\n");
  EXPECT_EQ(shell_.Read("TW.CAL"), file);
  Run("key F3\nkey l\nkey Enter\nkey D\n");
  EXPECT_EQ(shell_.Read("TW.CAL"), "2026-05-07 C\r\njunk\r\n");
}

TEST_F(UtilityRun, ReminderAtAFreshStartUnlessQuiet) {
  Settings("AUTOREMIND=1\r\n");
  shell_.Write("TW.CAL", "2026-05-06 Team meeting\r\n2026-05-07 Tomorrow\r\n");
  std::string texts = TextsBefore(Run("shot start\nkey Enter\n"), "start");
  EXPECT_TRUE(Has(texts, "Today's appointments, Wed 2026-05-06")) << texts;
  EXPECT_TRUE(Has(texts, "Team meeting")) << texts;
  EXPECT_FALSE(Has(texts, "Tomorrow")) << texts;

  texts = TextsBefore(Run("shot start\n", "/V"), "start");
  EXPECT_FALSE(Has(texts, "Today's appointments")) << texts;

  texts = TextsBefore(Run("shot start\nkey D\n", "/D"), "start");
  EXPECT_TRUE(Has(texts, "Calendar - May 2026")) << texts;
}

TEST_F(UtilityRun, PhoneBookEditingRoundTrip) {
  Settings("");
  shell_.Write("TW.PHN", "zed\t555\r\nno number here\r\n");
  Run("key F6\n"
      "key Ins\ntype Amy\nkey Enter\ntype 555-0101\nkey Enter\n"
      "key F2\nkey Enter\nkey Backspace Backspace Backspace Backspace\ntype 0199\nkey Enter\n"
      "key z\nkey Del\nkey Enter\nkey Esc\n");
  EXPECT_EQ(shell_.Read("TW.PHN"), "Amy\t555-0199\r\nno number here\r\n");
}

TEST_F(UtilityRun, AClickChoosesTheEntry) {
  Settings("");
  shell_.Write("TW.PHN", "Ann\t1\r\nBob\t2\r\nCy\t3\r\n");
  // The second row lies 14 pixels under the first, at the menu area's top.
  Run("key F6\nclick 100 65\nkey Del\nkey Enter\nkey Esc\n");
  EXPECT_EQ(shell_.Read("TW.PHN"), "Ann\t1\r\nCy\t3\r\n");
}

// Home and End choose the first and the last entry of a book longer than
// the screen; Del then shows which was chosen.
TEST_F(UtilityRun, HomeAndEndChooseTheFirstAndTheLastEntry) {
  struct Case {
    const char* keys;
    int deleted;
  } cases[] = {{"key End\n", 59}, {"key PgDn PgDn PgDn\nkey Home\n", 0}};
  Settings("");
  std::string book;
  for (int i = 0; i < 60; ++i)
    book += "Name " + std::to_string(100 + i) + "\t" + std::to_string(i) + "\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    shell_.Write("TW.PHN", book);
    Run("key F6\n" + std::string(c.keys) + "key Del\nkey Enter\nkey Esc\n");
    std::string line =
        "Name " + std::to_string(100 + c.deleted) + "\t" + std::to_string(c.deleted) + "\r\n";
    std::string expected = book;
    expected.erase(expected.find(line), line.size());
    EXPECT_EQ(shell_.Read("TW.PHN"), expected);
  }
}

// What a file could not hold whole is refused with its limit, not cut.
TEST_F(UtilityRun, TooLongAnAppointmentOrEntryIsRefused) {
  struct Case {
    const char* file;
    std::string keys;
    const char* refusal;
  } cases[] = {
      {"TW.CAL", "key F3\nkey Enter\ntype " + std::string(61, 'a') + "\nkey Enter\n",
       "An appointment holds at most 60 characters."},
      {"TW.PHN",
       "key F6\nkey Ins\ntype " + std::string(41, 'n') + "\nkey Enter\ntype 1\nkey Enter\n",
       "A name or a number holds at most 40 characters."},
      {"TW.PHN",
       "key F6\nkey Ins\ntype Far\nkey Enter\ntype " + std::string(41, '5') + "\nkey Enter\n",
       "A name or a number holds at most 40 characters."}};
  Settings("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::string log = Run(c.keys + "shot told\nkey Enter\nkey Esc\n");
    EXPECT_TRUE(Has(TextsBefore(log, "told"), c.refusal)) << log;
    EXPECT_FALSE(shell_.Exists(c.file));
  }
}

TEST_F(UtilityRun, DialWithoutAModemSaysSo) {
  Settings("COMPORT=2\r\n");
  shell_.Write("TW.PHN", "Office\t555-0100\r\n");
  std::string log = Run("key F6\nshot book\nkey Enter\nshot dial\nkey Enter\nkey Esc\n");
  EXPECT_TRUE(Has(TextsBefore(log, "book"), "Office")) << log;
  EXPECT_TRUE(Has(TextsBefore(log, "dial"), "Your modem is not responding - check Setup!")) << log;
  EXPECT_EQ(shell_.Read("TW.PHN"), "Office\t555-0100\r\n");
}

// The chosen entry goes to the modem on the port and in the dial mode of
// the settings: COM2 on a pty, MODE 1 for pulse; /O, as no modem raises
// its status lines on a bare pty.
TEST_F(UtilityRun, DialSendsTheEntryToThePortOfTheSettings) {
  uart::PtyPair pty;
  if (!pty.Ok()) GTEST_SKIP() << "no pseudo terminal";
  Settings("COMPORT=2\r\nMODE=1\r\n");
  shell_.Write("TW.PHN", "Home\t42\r\nOffice\t555-0100\r\n");
  setenv("TW_COM2", pty.SlavePath().c_str(), 1);
  std::string log =
      Run("key F6\nkey o\nkey Enter\nwait 1500\nshot dialing\nkey Enter\nkey Esc\n", "/O");
  unsetenv("TW_COM2");
  EXPECT_TRUE(Has(TextsBefore(log, "dialing"), "Dialing: 555-0100")) << log;
  std::string sent = pty.ReadMaster(200);
  EXPECT_NE(sent.find("+++ATDP5550100\r"), std::string::npos) << sent;
}

TEST_F(UtilityRun, UtilityOffersTheUtilitiesBehindTheirPasswords) {
  Settings("PPHONEBOOK=open\r\n");
  shell_.Write("TW.PHN", "Office\t555-0100\r\n");
  std::string log =
      Run("key Alt+U\nshot utility\n"
          "key Alt+P\ntype wrong\nkey Enter\nshot refused\nkey Enter\n"
          "key Alt+P\ntype open\nkey Enter\nshot book\nkey Esc\nkey Esc\n");
  std::string utility = TextsBefore(log, "utility");
  for (const char* entry : {"Time Log", "Calendar", "Phone Book", "Setup", "ESC=Done"}) {
    EXPECT_TRUE(Has(utility, entry)) << entry << "\n" << utility;
  }
  EXPECT_FALSE(Has(utility, "Send Message")) << "network mode only";
  EXPECT_FALSE(Has(TextsBefore(log, "refused"), "Office"));
  EXPECT_TRUE(Has(TextsBefore(log, "book"), "Office"));
}

}  // namespace
