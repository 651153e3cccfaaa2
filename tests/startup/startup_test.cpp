// TW_PROG.EXE started as a user starts it: headless, in a temporary drive,
// driven by a script, looked at through the files and the messages it
// leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <filesystem>
#include <string>

#include "platform/process/process.h"
#include "tests/backdrop/screenshot.h"
#include "tests/handoff/temp_drive.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoConfirm = "CONFIRM=0\r\n";

struct Result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"TW_PROG.EXE", "TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"}) {
      if (!fs::exists(Staged(name))) GTEST_SKIP() << name << " is not staged";
    }
    drive_.MakeDir("TW");
    // Leaves through the Exit command; the settings files the tests write
    // turn its confirmation off.
    drive_.WriteFile("EXIT.TXT", "key Alt+X\n");
  }
  static fs::path Staged(const std::string& name) { return fs::path(TW_STAGE_DIR) / name; }
  void Install(const std::string& dir, std::initializer_list<const char*> names) {
    drive_.MakeDir(dir);
    for (const char* name : names) fs::copy_file(Staged(name), drive_.Host(dir + "/" + name));
  }
  // Runs a program in a directory of the drive (host PATH extended by
  // `path`), with the drive as C: and the given extra variables.
  Result Start(const std::string& dir, const std::string& parameters, const std::string& env = "",
               const std::string& program = "", const std::string& script = "EXIT.TXT") {
    std::string root = drive_.root().string();
    std::string exe = program.empty() ? Staged("TW_PROG.EXE").string() : program;
    std::string line =
        "cd '" + root + "/" + dir + "' && env -u TARNWELL -u TW_TEXTLOG TW_DRIVES='C=" + root +
        "' TW_VIDEO=headless TW_SCRIPT='" + root + "/" + script + "' " + env + " '" + exe + "' " +
        parameters + " > '" + root + "/OUT.TXT' 2> '" + root + "/ERR.TXT'";
    process::Outcome outcome = process::RunShellCommand(line, "");
    EXPECT_TRUE(outcome.started) << outcome.error;
    return {outcome.exit_code, drive_.ReadFile("OUT.TXT"), drive_.ReadFile("ERR.TXT")};
  }
  std::string Setting(const std::string& file, const std::string& key) {
    std::string text = "\r\n" + drive_.ReadFile(file);
    size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return "(missing)";
    at += key.size() + 3;
    return text.substr(at, text.find("\r\n", at) - at);
  }
  TempDrive drive_;
};

TEST_F(StartupTest, ARunShowsTheSampleMenuAndEndsWhenTheScriptIsUsedUp) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  drive_.WriteFile("NONE.TXT", "# nothing\n");
  std::string log = drive_.Host("TEXT.LOG").string();
  Result run = Start("TW", "", "TW_TEXTLOG='" + log + "'", "", "NONE.TXT");
  EXPECT_EQ(run.exit_code, 3) << run.err;
  EXPECT_EQ(run.out, "");
  // The sample menu's first page is on the screen.
  std::string drawn = drive_.ReadFile("TEXT.LOG");
  for (const char* title : {"Command", "Editor", "Information"}) {
    EXPECT_NE(drawn.find(title), std::string::npos) << title;
  }
  EXPECT_EQ(drawn.find("Usage"), std::string::npos) << "a button of page 2";
}

TEST_F(StartupTest, StartUpFailuresPrintTheirMessageAndEndWithZero) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> files;
    const char* parameters;
    const char* message;
  } cases[] = {
      {"no module", {"EGAVGA.BGI"}, "", "Unable to open OVR file!\n"},
      {"no driver file", {"TW_PROG.OVR"}, "", "Graphics driver not found!\n"},
      {"driver that cannot be installed",
       {"TW_PROG.OVR", "EGAVGA.BGI"},
       "/U",
       "Error installing  graphics driver!\n"},
      {"network without a user",
       {"TW_PROG.OVR", "EGAVGA.BGI"},
       "/N",
       "A user name is needed on the network: start Tarnwell as TNET <user name>.\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string dir = "CASE" + std::to_string(n++);
    Install(dir, c.files);
    Result run = Start(dir, c.parameters);
    EXPECT_EQ(run.exit_code, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, c.message) << c.what;
    EXPECT_FALSE(drive_.Exists(dir + "/TW.INF")) << c.what;
  }
}

TEST_F(StartupTest, PageRulesOnAFreshStartAndOnAReturn) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  struct Case {
    const char* stored;
    const char* parameters;
    const char* page;
  } cases[] = {{"7", "/X", "7"},  {"7", "/x", "7"},    {"7", "", "1"},     {"0", "/X", "1"},
               {"41", "/X", "1"}, {"7", "/X /P", "1"}, {"junk", "/X", "1"}};
  for (const Case& c : cases) {
    drive_.WriteFile("TW/TW.INF",
                     std::string(kNoConfirm) + "PAGE=" + c.stored + "\r\nPREVPAGE=99\r\n");
    Result run = Start("TW", c.parameters);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(Setting("TW/TW.INF", "PAGE"), c.page) << c.stored << " " << c.parameters;
    EXPECT_EQ(Setting("TW/TW.INF", "PREVPAGE"), "1");
  }
}

TEST_F(StartupTest, MenuSwitchOverridesTheSettings) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  drive_.WriteFile("TW/TW.INF", kNoConfirm);
  Start("TW", "");
  EXPECT_EQ(Setting("TW/TW.INF", "MENUFILE"), "C:\\TW\\TW.MNU");
  drive_.WriteFile("TW/TW.INF", std::string(kNoConfirm) + "MENUFILE=C:\\OTHER.MNU\r\n");
  Start("TW", "/MWORK.MNU /P");
  EXPECT_EQ(Setting("TW/TW.INF", "MENUFILE"), "WORK.MNU");
}

TEST_F(StartupTest, HomeIsFoundAlongThePath) {
  Install("TW", {"TW_PROG.EXE", "TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  drive_.MakeDir("ELSE");
  drive_.WriteFile("TW/TW.INF", kNoConfirm);
  std::string home = drive_.Host("TW").string();
  Result run = Start("ELSE", "", "PATH=/usr/bin:/bin:'" + home + "'", home + "/TW_PROG.EXE");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(Setting("TW/TW.INF", "MENUFILE"), "C:\\TW\\TW.MNU");
  EXPECT_FALSE(drive_.Exists("ELSE/TW.INF"));
  EXPECT_TRUE(drive_.Exists("TW/TW_APP.BAT"));
}

TEST_F(StartupTest, NetworkUsersKeepTheirOwnSettingsInTheDataDirectory) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  drive_.MakeDir("DATA");
  drive_.WriteFile("DATA/BOB.INF", kNoConfirm);
  Result run = Start("TW", "/N anne bob", "TARNWELL='C:\\DATA'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Setting("DATA/BOB.INF", "PAGE"), "1");
  EXPECT_TRUE(drive_.Exists("DATA/BOB.BAT"));
  EXPECT_FALSE(drive_.Exists("TW/TW.INF"));
  EXPECT_FALSE(drive_.Exists("DATA/TW.INF"));
}

TEST_F(StartupTest, AReturnFromATaskIsLoggedWhenTheLogIsKept) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"});
  drive_.WriteFile("TW/TW.INF", std::string(kNoConfirm) + "KEEPLOG=1\r\n");
  Start("TW", "ANNE", "TW_CLOCK='2026-03-04 05:06:07'");
  EXPECT_FALSE(drive_.Exists("TW/TW.LOG"));
  Start("TW", "ANNE /X", "TW_CLOCK='2026-03-04 05:06:07'");
  EXPECT_EQ(drive_.ReadFile("TW/TW.LOG"), "2026-03-04 05:06:07 ANNE 2 \r\n");
}

// The menu area lies right under the menu bar and ends above the status
// bar, in every mode (the bars' own drawing comes from the frame).
TEST_F(StartupTest, MenuAreaFollowsTheGraphicsMode) {
  Install("TW", {"TW_PROG.OVR", "EGAVGA.BGI"});
  drive_.WriteFile("TW/TW.INF", std::string(kNoConfirm) + "MENUBACKGROUND=1\r\n");
  drive_.WriteFile("SHOT.TXT", "shot " + drive_.Host("AREA.PNG").string() + "\nkey Alt+X\n");
  // A user's own driver: its mode comes from /G, the number before the dot
  // is not used.
  drive_.WriteFile("TW/XYZ.BGI",
                   "TWBGI 1\nMODE XYZ 0 XYZLO 640 200 16\nMODE XYZ 3 XYZHI 640 350 16\n");
  struct Case {
    const char* parameters;
    size_t height, top, bottom;
  } cases[] = {{"", 480, 42, 458},
               {"/G3.1", 350, 42, 328},
               {"/G9.1", 350, 42, 328},
               {"/UXYZ /G0.3", 350, 42, 328},
               {"/uxyz /G9.3", 350, 42, 328}};
  for (const Case& c : cases) {
    Result run = Start("TW", c.parameters, "", "", "SHOT.TXT");
    ASSERT_EQ(run.exit_code, 0) << c.parameters << run.err;
    auto shot = ReadShot(drive_.Host("AREA.PNG"));
    ASSERT_EQ(shot.size(), c.height) << c.parameters;
    for (size_t x : {size_t{0}, size_t{320}, size_t{639}}) {
      EXPECT_EQ(shot[c.top][x], 1) << c.parameters << " x " << x;
      EXPECT_EQ(shot[c.bottom][x], 1) << c.parameters << " x " << x;
      EXPECT_NE(shot[c.top - 1][x], 1) << c.parameters << " x " << x;
      EXPECT_NE(shot[c.bottom + 1][x], 1) << c.parameters << " x " << x;
    }
  }
}

}  // namespace
