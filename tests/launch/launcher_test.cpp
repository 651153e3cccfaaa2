// The launchers and the batch runner as a user starts them: TW and TNET in a
// home directory of a temporary drive, with a stand-in TW_PROG.EXE that logs
// its parameters and leaves a hand-off batch the way the shell does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process/process.h"
#include "tests/handoff/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// First round: a task in C:\WORK, then the restart line. A return ("/X")
// leaves the Exit batch. Network starts name the batch after the user.
constexpr const char* kStandIn = R"(#!/bin/sh
echo "$*" >> ROUNDS.TXT
batch=TW_APP.BAT
if [ "$1" = /N ]; then batch="$2.BAT"; restart="TNET $2"; else restart=TW; fi
case " $* " in
  *" /X "*) printf 'CD \\\r\n' > "$batch" ;;
  *" /Q "*) ;;
  *" /D "*) printf 'PROMPT Type EXIT to return to Tarnwell...$_$P$G\r\nC:\r\nCD C:\\\r\nC:\\COMMAND\r\nC:\\COMMAND /C PAUSE\r\nPROMPT $P$G\r\nC:\r\nCD C:\\TW\r\nTW /X\r\n' > "$batch" ;;
  *) printf 'C:\r\nCD C:\\WORK\r\nC:\\COMMAND /C pwd > task.txt\r\nC:\r\nCD C:\\TW\r\n%s /P /X\r\n' "$restart" > "$batch" ;;
esac
)";

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.MakeDir("TW");
    drive_.MakeDir("WORK");
    for (const char* name : {"TWRUN.EXE", "TW", "TNET"}) {
      fs::path staged = fs::path(TW_STAGE_DIR) / name;
      ASSERT_TRUE(fs::exists(staged)) << staged << " is not staged";
      fs::copy_file(staged, drive_.Host(std::string("TW/") + name));
    }
    drive_.WriteFile("TW/TW_PROG.EXE", kStandIn);
    fs::permissions(drive_.Host("TW/TW_PROG.EXE"), fs::perms::owner_all);
  }
  // Runs a launcher from the drive's root; its standard error goes to
  // ERR.TXT in the home directory.
  int Launch(const std::string& command, const std::string& env = "") {
    std::string root = drive_.root().string();
    std::string line = "cd '" + root + "' && TW_DRIVES='C=" + root +
                       "' TARNWELL= COMSPEC='C:\\COMMAND.COM' " + env + " TW/" + command +
                       " 2> TW/ERR.TXT";
    process::Outcome outcome = process::RunShellCommand(line, "");
    EXPECT_TRUE(outcome.started) << outcome.error;
    return outcome.exit_code;
  }
  TempDrive drive_;
};

TEST_F(LauncherTest, TwRunsTheTaskAndComesBackWithX) {
  EXPECT_EQ(Launch("TW /P"), 0);
  EXPECT_EQ(drive_.ReadFile("TW/ROUNDS.TXT"), "/P\n/P /X\n");
  EXPECT_EQ(drive_.ReadFile("WORK/task.txt"), fs::canonical(drive_.Host("WORK")).string() + "\n");
  EXPECT_FALSE(drive_.Exists("TW/TW_APP.BAT"));
  EXPECT_EQ(drive_.ReadFile("TW/ERR.TXT"), "");
}

TEST_F(LauncherTest, TnetPutsTheNetworkSwitchFirstEveryRound) {
  EXPECT_EQ(Launch("TNET ANNE"), 0);
  EXPECT_EQ(drive_.ReadFile("TW/ROUNDS.TXT"), "/N ANNE\n/N ANNE /P /X\n");
  EXPECT_TRUE(drive_.Exists("WORK/task.txt"));
  EXPECT_FALSE(drive_.Exists("TW/ANNE.BAT"));
}

TEST_F(LauncherTest, WithoutABatchTheRunnerEndsWithAMessage) {
  EXPECT_EQ(Launch("TW /Q"), 0);
  EXPECT_EQ(drive_.ReadFile("TW/ROUNDS.TXT"), "/Q\n");
  EXPECT_NE(drive_.ReadFile("TW/ERR.TXT").find("without leaving a task"), std::string::npos);
}

TEST_F(LauncherTest, TheDosCommandStartsTheHostShellWithItsHint) {
  // A stand-in for the user's shell: notes where it was started.
  drive_.WriteFile("SH.EXE", "#!/bin/sh\npwd > \"$OLDPWD/SHELL.TXT\"\n");
  fs::permissions(drive_.Host("SH.EXE"), fs::perms::owner_all);
  std::string root = drive_.root().string();
  EXPECT_EQ(
      Launch("TW /D < /dev/null > TW/OUT.TXT", "SHELL='" + root + "/SH.EXE' OLDPWD='" + root + "'"),
      0);
  EXPECT_EQ(drive_.ReadFile("TW/ROUNDS.TXT"), "/D\n/X\n");
  EXPECT_EQ(drive_.ReadFile("SHELL.TXT"), fs::canonical(drive_.root()).string() + "\n");
  std::string out = drive_.ReadFile("TW/OUT.TXT");
  EXPECT_EQ(out.find("Type EXIT to return to Tarnwell..."), 0u) << out;
  EXPECT_NE(out.find("Press Enter to continue"), std::string::npos) << out;
  EXPECT_EQ(drive_.ReadFile("TW/ERR.TXT"), "");
}

TEST_F(LauncherTest, EveryBatchStartsInTheHomeDirectoryWhereTheShellEnded) {
  // The DOS command hands over to TWDOS.BAT, which restarts the shell from
  // another directory; the next round's task without a directory, and the
  // Exit naming TWEXIT after it, still begin where the shell ended.
  drive_.WriteFile("TW/TW_PROG.EXE", R"(#!/bin/sh
echo "$*" >> ROUNDS.TXT
case " $* " in
  *" /X /X "*) printf 'TWEXIT\r\n' > TW_APP.BAT ;;
  *" /X "*) printf 'C:\\COMMAND /C pwd > task.txt\r\nTW /X /X\r\n' > TW_APP.BAT ;;
  *) printf 'C:\r\nCD C:\\TW\r\nTWDOS\r\n' > TW_APP.BAT ;;
esac
)");
  drive_.WriteFile("TW/TWDOS.BAT", "CD C:\\WORK\r\nTW /X\r\n");
  drive_.WriteFile("TW/TWEXIT.BAT", "C:\\COMMAND /C pwd > exit.txt\r\n");
  EXPECT_EQ(Launch("TW"), 0);
  EXPECT_EQ(drive_.ReadFile("TW/ROUNDS.TXT"), "\n/X\n/X /X\n");
  std::string home = fs::canonical(drive_.Host("TW")).string() + "\n";
  EXPECT_EQ(drive_.ReadFile("TW/task.txt"), home);
  EXPECT_EQ(drive_.ReadFile("TW/exit.txt"), home);
  EXPECT_EQ(drive_.ReadFile("TW/ERR.TXT"), "");
}

TEST_F(LauncherTest, AHomeOutsideTheDriveMapIsRefused) {
  std::string root = drive_.root().string();
  process::Outcome outcome = process::RunShellCommand(
      "TW_DRIVES='C=" + root + "/WORK' '" + root + "/TW/TW' 2> '" + root + "/ERR.TXT'", "");
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_FALSE(drive_.Exists("TW/ROUNDS.TXT"));
  EXPECT_NE(drive_.ReadFile("ERR.TXT").find("TWRUN:"), std::string::npos);
}

}  // namespace
