#include "shell/batch_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/module_api.h"
#include "platform/dos/dos.h"
#include "shell/dialog_links.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"
#include "tests/handoff/temp_drive.h"

namespace {

using Lines = std::vector<std::string>;

struct Recorded {
  std::vector<int16_t> errors;
  std::vector<std::string> questions;
  bool answer = true;
  int closed = 0;
  std::vector<std::string> logged;
};
Recorded recorded;

std::string Join(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class BatchWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive_.mapped()) << "the DOS personality cannot map a drive";
    drive_.MakeDir("TW");
    drive_.MakeDir("WP");
    ResetShellState();
    ResetSettings();
    Shell.HomeDir = "C:\\TW";
    Shell.HandoffBatchFile = "C:\\TW\\TW_APP.BAT";
    dos::SetEnv("COMSPEC", "C:\\COMMAND.COM");
    dos::SetEnv("PROMPT", "$P$G");
    ASSERT_EQ(dos::ChangeDir("C:\\WP"), dos::kOk);
    recorded = Recorded{};
    Hooks = ShellHooks{};
    Hooks.ShowError = [](int16_t code) { recorded.errors.push_back(code); };
    ShellDialogs = ShellDialogLinks{};
    ShellDialogs.AskYesNo = [](std::string_view q) {
      recorded.questions.emplace_back(q);
      return recorded.answer;
    };
    ShellDialogs.CloseDialog = [] { ++recorded.closed; };
    static FeatureOperations features;
    features.TimeLogEntry = [](uint8_t kind, std::string_view title) {
      recorded.logged.push_back(std::to_string(kind) + ":" + std::string(title));
    };
    UseFeatureOperations(&features);
  }
  void TearDown() override {
    Hooks = ShellHooks{};
    ShellDialogs = ShellDialogLinks{};
    UseFeatureOperations(nullptr);
  }
  std::string Batch() const { return drive_.ReadFile("TW/TW_APP.BAT"); }
  void ExpectHome() const {
    PathText dir;
    ASSERT_EQ(dos::GetCurrentDir(dos::kDefaultDrive, &dir), dos::kOk);
    EXPECT_EQ(dir.view(), "C:\\TW");
  }
  void SetParams(const Lines& params) {
    Shell.ParamTable.Count = static_cast<uint8_t>(params.size());
    for (size_t i = 0; i < params.size(); ++i) Shell.ParamTable.Entries[i] = params[i];
  }

  TempDrive drive_;
};

struct Case {
  const char* name;
  HandoffMode mode;
  const char* directory;
  const char* commands;
  bool pause;
  const char* home_file;  // placed in C:\TW first, or null
  Lines lines;
};

const Case kCases[] = {
    {"program with pause",
     HandoffMode::Program,
     "C:\\WP",
     "WP",
     true,
     "TWPAUSE.EXE",
     {"C:", "CD C:\\WP", "C:\\COMMAND /C WP", "C:\\TW\\TWPAUSE.EXE 7 0", "C:", "CD C:\\TW",
      "TW /X"}},
    {"pause without the pause utility",
     HandoffMode::Program,
     "C:\\WP",
     "WP",
     true,
     nullptr,
     {"C:", "CD C:\\WP", "C:\\COMMAND /C WP", "C:\\COMMAND /C PAUSE", "C:", "CD C:\\TW", "TW /X"}},
    {"several lines, the shell name unwrapped, empty last part",
     HandoffMode::Program,
     "C:\\WP\\",
     "DIR~C:\\COMMAND~WP /R~",
     false,
     nullptr,
     {"C:", "CD C:\\WP\\", "C:\\COMMAND /C DIR", "C:\\COMMAND", "C:\\COMMAND /C WP /R",
      "C:", "CD C:\\TW", "TW /X"}},
    {"bye",
     HandoffMode::Bye,
     "C:\\WP",
     "WP~EDIT",
     true,
     "TWPAUSE.EXE",
     {"C:", "CD C:\\WP", "WP", "EDIT"}},
    {"bye in the current directory",
     HandoffMode::Bye,
     "",
     "CD \\DATA~",
     false,
     nullptr,
     {"CD \\DATA"}},
    {"no shell",
     HandoffMode::NoShell,
     "C:\\WP",
     " MYPROG",
     false,
     nullptr,
     {"C:", "CD C:\\WP", " MYPROG", "C:", "CD C:\\TW", "TW /X"}},
    {"DOS command",
     HandoffMode::Dos,
     "C:\\",
     "X",
     false,
     nullptr,
     {"PROMPT Type EXIT to return to Tarnwell...$_$P$G", "C:", "CD C:\\", "C:\\COMMAND",
      "PROMPT $P$G", "C:", "CD C:\\TW", "TW /X"}},
    {"DOS command with TWDOS.BAT",
     HandoffMode::Dos,
     "C:\\",
     "X",
     false,
     "TWDOS.BAT",
     {"C:", "CD C:\\TW", "TWDOS"}},
    {"exit with TWEXIT.BAT", HandoffMode::Exit, "", "", false, "TWEXIT.BAT", {"TWEXIT"}},
    {"exit", HandoffMode::Exit, "", "", false, nullptr, {"CD \\"}},
};

TEST_F(BatchWriteTest, WritesTheLinesOfEveryCase) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"TWPAUSE.EXE", "TWDOS.BAT", "TWEXIT.BAT"})
      std::filesystem::remove(drive_.Host(std::string("TW/") + f));
    if (c.home_file != nullptr) drive_.WriteFile(std::string("TW/") + c.home_file, "");
    Shell.QuitRequested = false;
    BatchWrite(static_cast<uint8_t>(c.mode), "Task", c.directory, c.commands, c.pause);
    EXPECT_EQ(Batch(), Join(c.lines));
    EXPECT_TRUE(Shell.QuitRequested);
    EXPECT_EQ(LastHandoffStatus(), 0);
    EXPECT_TRUE(recorded.errors.empty());
    ExpectHome();
  }
}

TEST_F(BatchWriteTest, RestartLineRepeatsParametersButXAndN) {
  struct {
    bool network;
    Lines params;
    const char* restart;
  } cases[] = {
      {true, {"/N", "ANNE"}, "TNET ANNE /X"},
      {false, {"/MWORK.MNU"}, "TW /MWORK.MNU /X"},
      {false, {"/X", "/XYZ", "/NX"}, "TW /XYZ /NX /X"},
      {true, {"ANNE", "/N", "/X", "/P"}, "TNET ANNE /P /X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restart);
    Shell.NetworkMode = c.network;
    SetParams(c.params);
    BatchWrite(0, "", "C:\\WP", "WP", false);
    EXPECT_EQ(Batch(), Join({"C:", "CD C:\\WP", "C:\\COMMAND /C WP", "C:", "CD C:\\TW",
                             std::string(c.restart)}));
  }
}

TEST_F(BatchWriteTest, DirectoryMacrosAndTheWorkingPath) {
  drive_.MakeDir("ANNE");
  Shell.UserName = "ANNE";
  BatchWrite(3, "", "  c:\\!user ", "WP", false);
  EXPECT_EQ(Batch(), Join({"c:", "CD c:\\ANNE", "WP"}));

  Shell.WorkingPath = "C:\\WP";
  BatchWrite(3, "", "!PATH", "WP", false);
  EXPECT_EQ(Batch(), Join({"C:", "CD C:\\WP", "WP"}));
  BatchWrite(3, "", "", "WP", false);
  EXPECT_EQ(Batch(), Join({"C:", "CD C:\\WP", "WP"}));
  EXPECT_TRUE(recorded.errors.empty());
}

TEST_F(BatchWriteTest, FailuresLeaveNoBatchAndTheShellRunning) {
  struct {
    const char* name;
    uint8_t mode;
    const char* directory;
    std::string commands;
    int16_t status;
  } cases[] = {
      {"missing directory", 0, "C:\\NOWHERE", "WP", 3},
      {"unmapped drive", 0, "Q:\\WP", "WP", 15},
      {"nothing to run", 0, "C:\\WP", "", 254},
      {"carriage return in a command", 0, "C:\\WP", "WP\rDEL *.*", kRefusedLine},
      {"line feed in an unwrapped command", 3, "C:\\WP", "A\nB", kRefusedLine},
      {"Ctrl-Z in a command", 4, "C:\\WP", "A\x1a", kRefusedLine},
      {"NUL in a command", 0, "C:\\WP", std::string("A\0B", 3), kRefusedLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drive_.WriteFile("TW/TW_APP.BAT", "OLD\r\n");
    recorded.errors.clear();
    Shell.QuitRequested = false;
    BatchWrite(c.mode, "Task", c.directory, c.commands, false);
    EXPECT_EQ(LastHandoffStatus(), c.status);
    EXPECT_EQ(recorded.errors, std::vector<int16_t>{c.status});
    EXPECT_FALSE(Shell.QuitRequested);
    EXPECT_FALSE(drive_.Exists("TW/TW_APP.BAT"));
    ExpectHome();
  }
  EXPECT_TRUE(recorded.logged.empty());
}

TEST_F(BatchWriteTest, AParameterThatWouldSplitTheRestartLineIsRefused) {
  SetParams({"/MA\rDEL"});
  BatchWrite(0, "", "C:\\WP", "WP", false);
  EXPECT_EQ(LastHandoffStatus(), kRefusedLine);
  EXPECT_FALSE(drive_.Exists("TW/TW_APP.BAT"));
  EXPECT_FALSE(Shell.QuitRequested);
}

TEST_F(BatchWriteTest, ABatchThatCannotBeCreatedStillLetsExitQuit) {
  Shell.HandoffBatchFile = "C:\\NODIR\\TW_APP.BAT";
  BatchWrite(0, "", "C:\\WP", "WP", false);
  EXPECT_EQ(recorded.errors, std::vector<int16_t>{3});
  EXPECT_FALSE(Shell.QuitRequested);
  BatchWrite(2, "", "", "", false);
  EXPECT_EQ(recorded.errors, (std::vector<int16_t>{3, 3}));
  EXPECT_TRUE(Shell.QuitRequested);
  ExpectHome();
}

TEST_F(BatchWriteTest, DisketteDriveIsAskedForAndNoCancelsSilently) {
  TempDrive::MapExtra('A', drive_.Host("FLOPPY"));
  recorded.answer = false;
  BatchWrite(0, "", "A:\\", "WP", false);
  EXPECT_EQ(recorded.questions, std::vector<std::string>{"Is there a diskette in drive A?"});
  EXPECT_EQ(LastHandoffStatus(), kCancelledByUser);
  EXPECT_EQ(recorded.closed, 1);
  EXPECT_TRUE(recorded.errors.empty());
  EXPECT_FALSE(Shell.QuitRequested);
  EXPECT_FALSE(drive_.Exists("TW/TW_APP.BAT"));
  ExpectHome();

  recorded.answer = true;
  BatchWrite(0, "", "a:\\", "WP", false);
  EXPECT_EQ(Batch(), Join({"a:", "CD a:\\", "C:\\COMMAND /C WP", "C:", "CD C:\\TW", "TW /X"}));
  EXPECT_TRUE(Shell.QuitRequested);
  ExpectHome();
}

TEST_F(BatchWriteTest, NoDisketteQuestionForTheHomeDriveOrFixedDrives) {
  TempDrive::MapExtra('D', drive_.Host("DDRIVE"));
  BatchWrite(0, "", "D:\\", "WP", false);
  EXPECT_TRUE(recorded.questions.empty());
  EXPECT_TRUE(Shell.QuitRequested);
}

uint8_t& Colour(std::string_view key) {
  auto it = std::find(kColourKeys.begin(), kColourKeys.end(), key);
  return Settings.Colours[static_cast<size_t>(it - kColourKeys.begin())];
}

TEST_F(BatchWriteTest, ThePauseLineCarriesTheStatusBarColoursInDecimal) {
  drive_.WriteFile("TW/TWPAUSE.EXE", "");
  // The bars around the status bar differ, so a wrong slot shows.
  Colour("MENUBAR") = 2;
  Colour("MENUTEXT") = 5;
  struct {
    uint8_t bar, text;
    const char* line;
  } cases[] = {{1, 14, "C:\\TW\\TWPAUSE.EXE 1 14"},
               {0, 15, "C:\\TW\\TWPAUSE.EXE 0 15"},
               {12, 0, "C:\\TW\\TWPAUSE.EXE 12 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Colour("STATUSBAR") = c.bar;
    Colour("STATUSTEXT") = c.text;
    BatchWrite(0, "", "C:\\WP", "WP", true);
    EXPECT_EQ(Batch(),
              Join({"C:", "CD C:\\WP", "C:\\COMMAND /C WP", c.line, "C:", "CD C:\\TW", "TW /X"}));
  }
}

TEST_F(BatchWriteTest, TaskIsLoggedWhenKeepLogIsOnExceptForExit) {
  Settings.KeepLog = 1;
  BatchWrite(0, "Word Processor", "C:\\WP", "WP", false);
  BatchWrite(2, "Exit", "", "", false);
  EXPECT_EQ(recorded.logged, std::vector<std::string>{"1:Word Processor"});
  Settings.KeepLog = 0;
  BatchWrite(0, "Word Processor", "C:\\WP", "WP", false);
  EXPECT_EQ(recorded.logged.size(), 1u);
}

}  // namespace
