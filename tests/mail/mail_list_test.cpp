// Mail lists on a real temporary drive through the shell's record services:
// a mail is its text file and its record, or nothing; deleting takes out
// just that record; and writers in several processes at once lose none.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "features/mail_records.h"
#include "features/services.h"
#include "files/net_services.h"
#include "platform/process/process.h"
#include "shell/path_utils.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_module.h"
#include "tests/handoff/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace features;

class MailList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive_.mapped());
    drive_.MakeDir("MAIL");
    Settings.MailDir = "C:\\MAIL";
    Shell.UserName = "anne";
    LinkNetwork();
    ShellServices& s = Services();
    s.shell = &Shell;
    s.settings = &Settings;
    s.JoinPath = JoinPath;
    s.ReadWholeFile = [](std::string_view path, std::string& contents) {
      return static_cast<int16_t>(dos::ReadWholeFile(path, &contents));
    };
    s.CreateNewFile = [](std::string_view path, std::string_view contents) {
      if (FileExists(path)) return static_cast<int16_t>(80);
      return static_cast<int16_t>(dos::WriteFileAtomically(path, contents));
    };
    s.DeleteFile = [](std::string_view path) { return static_cast<int16_t>(dos::Delete(path)); };
    s.DateTimeText = [](Text<10>& date, Text<8>& time) {
      date = "2026-03-01";
      time = "10:00:00";
    };
    UseServices(&s);
  }
  std::vector<std::string> TextFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drive_.Host("MAIL"))) {
      if (e.path().extension() == ".TXT") names.push_back(e.path().filename().string());
    }
    return names;
  }
  std::vector<MailRecord> Bobs() {
    std::vector<MailRecord> mail;
    EXPECT_EQ(ReadMailList("bob", mail), 0);
    return mail;
  }
  TempDrive drive_;
};

TEST_F(MailList, SentMailIsARecordWithItsOwnTextFile) {
  EXPECT_EQ(SendMail("bob", "Plans", {"See you", "at noon", "", ""}), "");
  EXPECT_EQ(SendMail("BOB", "Plans", {"See you", "at noon"}), "") << "same text, own file";
  std::vector<MailRecord> mail = Bobs();
  ASSERT_EQ(mail.size(), 2u);
  EXPECT_EQ(mail[0].From.view(), "ANNE");
  EXPECT_EQ(mail[0].Date.view(), "2026-03-01");
  EXPECT_NE(mail[0].TextFile.view(), mail[1].TextFile.view());
  EXPECT_EQ(drive_.ReadFile("MAIL/" + mail[0].TextFile.str()), "See you\r\nat noon\r\n");
  EXPECT_EQ(TextFiles().size(), 2u);
}

TEST_F(MailList, AMailThatCannotBeFiledLeavesNoText) {
  // A bad name is refused before anything is written.
  EXPECT_NE(SendMail("..\\TW", "x", {"y"}), "");
  // The list cannot be written (a directory holds its name).
  drive_.MakeDir("MAIL/BOB.LST");
  EXPECT_NE(SendMail("bob", "x", {"y"}), "");
  EXPECT_TRUE(TextFiles().empty());
}

TEST_F(MailList, DeleteTakesOutThatMailOnlyAndTellsWhenItIsGone) {
  for (const char* subject : {"one", "two", "three"}) {
    ASSERT_EQ(SendMail("bob", subject, {subject}), "");
  }
  std::vector<MailRecord> mail = Bobs();
  ASSERT_EQ(mail.size(), 3u);
  EXPECT_EQ(DeleteMail("bob", mail[1]), 0);
  std::vector<MailRecord> left = Bobs();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].Subject.view(), "one");
  EXPECT_EQ(left[1].Subject.view(), "three");
  EXPECT_EQ(drive_.ReadFile("MAIL/BOB.LST").size(), 2 * kMailRecordBytes);
  EXPECT_EQ(TextFiles().size(), 2u);
  EXPECT_FALSE(drive_.Exists("MAIL/" + mail[1].TextFile.str()));
  // Deleted already (by another shell of the same user): nothing else goes.
  EXPECT_EQ(DeleteMail("bob", mail[1]), 2);
  EXPECT_EQ(Bobs().size(), 2u);
}

TEST_F(MailList, DeletingAMailKeepsFilesItsRecordNamesThatNoMailWasGiven) {
  // Anyone may add a record to Bob's list; his deleting it must not take
  // Carol's list or a file of notes with it.
  drive_.WriteFile("MAIL/CAROL.LST", std::string(kMailRecordBytes, 'c'));
  drive_.WriteFile("MAIL/NOTES", "keep\r\n");
  drive_.WriteFile("MAIL/M00000A1.TXT", "hi\r\n");
  struct Case {
    const char* text_file;
    const char* host_name;
    bool deleted;
  } cases[] = {{"CAROL.LST", "MAIL/CAROL.LST", false},
               {"NOTES", "MAIL/NOTES", false},
               {"M00000A1.TXT", "MAIL/M00000A1.TXT", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text_file);
    MailRecord mail{"EVE", "2026-03-01", "10:00:00", "Hello", c.text_file};
    drive_.WriteFile("MAIL/BOB.LST", EncodeMail(mail));
    EXPECT_EQ(DeleteMail("bob", mail), 0);
    EXPECT_EQ(drive_.ReadFile("MAIL/BOB.LST"), "");
    EXPECT_EQ(drive_.Exists(c.host_name), !c.deleted);
  }
}

TEST_F(MailList, AMailDirectoryWithoutItsDriveLiesBelowTheHomeDirectory) {
  // A list box left the process in another directory.
  drive_.MakeDir("TW/MAIL");
  drive_.MakeDir("OTHER/MAIL");
  drive_.MakeDir("OTHER/TW/MAIL");
  Shell.HomeDir = "C:\\TW";
  struct Case {
    const char* mail_dir;
    const char* list;
  };
  for (const Case& c :
       {Case{"MAIL", "TW/MAIL/BOB.LST"}, Case{"\\MAIL", "MAIL/BOB.LST"}, Case{"", "TW/BOB.LST"}}) {
    SCOPED_TRACE(c.mail_dir);
    ASSERT_EQ(dos::ChangeDir("C:\\OTHER"), dos::kOk);
    Settings.MailDir = c.mail_dir;
    ASSERT_EQ(SendMail("bob", "Plans", {"See you"}), "");
    EXPECT_EQ(drive_.ReadFile(c.list).size(), kMailRecordBytes);
    std::vector<MailRecord> mail = Bobs();
    ASSERT_EQ(mail.size(), 1u);
    std::string list_dir = std::string(c.list).substr(0, std::string(c.list).rfind('/') + 1);
    EXPECT_EQ(drive_.ReadFile(list_dir + mail[0].TextFile.str()), "See you\r\n");
  }
}

TEST_F(MailList, WritersInSeveralProcessesAtOnceLoseNoRecord) {
  constexpr int kWriters = 6, kEach = 150;
  std::string root = drive_.root().string();
  std::string line;
  for (int w = 0; w < kWriters; ++w) {
    line += std::string("'") + TW_MAIL_WRITER + "' '" + root + "' " + static_cast<char>('a' + w) +
            " " + std::to_string(kEach) + " & pids=\"$pids $!\"; ";
  }
  line += "fails=0; for p in $pids; do wait $p || fails=1; done; exit $fails";
  process::Outcome outcome = process::RunShellCommand(line, "");
  ASSERT_TRUE(outcome.started) << outcome.error;
  EXPECT_EQ(outcome.exit_code, 0);
  std::string list = drive_.ReadFile("BOB.LST");
  ASSERT_EQ(list.size(), kWriters * kEach * kMailRecordBytes);
  std::map<char, int> records;
  for (size_t at = 0; at < list.size(); at += kMailRecordBytes) {
    std::string record = list.substr(at, kMailRecordBytes);
    ASSERT_EQ(record, std::string(kMailRecordBytes, record[0])) << "a whole record at " << at;
    ++records[record[0]];
  }
  for (int w = 0; w < kWriters; ++w) EXPECT_EQ(records[static_cast<char>('a' + w)], kEach);
}

}  // namespace
