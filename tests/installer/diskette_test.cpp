// The distribution diskette as make dist builds it, installed by the
// INSTALL.EXE on it with the default drive A: (the program's own directory),
// and the installed shell started from where it was put.
#include <set>

#include "tests/installer/install_fixture.h"

namespace tw_test {
namespace {

bool Executable(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Files a run of the staged product leaves beside it: the runner's own
// settings, logs and batches, which no user's installation may receive.
const std::set<std::string> kLeftByARun = {"TW.INF", "TW.LOG", "TW.CAL", "TW.PHN", "TW_APP.BAT"};

TEST_F(InstallerTest, InstallsTheDisketteItIsOn) {
  // The product as staged, after a run of it has left its files there.
  fs::path stage = fs::path(dir_.path()) / "stage";
  fs::copy(TW_STAGE_DIR, stage);
  for (const std::string& name : kLeftByARun) WriteHostFile(stage / name, "the runner's own");
  fs::path dist = fs::path(dir_.path()) / "dist";
  std::string make_dist = "TWZIP=" + Quote(std::string(TW_BINARY_DIR) + "/bin/twzip") + " sh " +
                          Quote(std::string(TW_SOURCE_DIR) + "/tools/make-dist.sh") + " " +
                          Quote(stage.string()) + " " + Quote(dist.string()) + " && echo made";
  ASSERT_NE(RunCommand(make_dist).find("made"), std::string::npos);
  std::string command = "cd " + Quote(disk_c().string()) +
                        " && TW_DRIVES=" + Quote("C=" + disk_c().string()) +
                        " TW_CLOCK='2026-03-04 05:06:07' " + Quote((dist / "INSTALL.EXE").string());
  TmuxPane pane(dir_.path(), command);
  ANSWER(&pane, "Type 'Y' for Yes, or 'N' for No -->", "n");
  ASSERT_TRUE(pane.WaitFor("A:\\"));
  ANSWER(&pane, "SOURCE:", "Enter");
  ANSWER(&pane, "DESTINATION:", "Enter");
  EXPECT_EQ(pane.WaitForExit(), 0);
  EXPECT_EQ(pane.Line(2), BoxRow("Tarnwell has been successfully installed!"));

  fs::path installed = disk_c() / "TARNWELL";
  int files = 0;
  for (const fs::directory_entry& staged : fs::directory_iterator(TW_STAGE_DIR)) {
    std::string name = staged.path().filename().string();
    if (!staged.is_regular_file() || name == "INSTALL.EXE" || kLeftByARun.contains(name)) continue;
    ++files;
    ASSERT_TRUE(fs::exists(installed / name)) << name;
    EXPECT_EQ(ReadHostFile(installed / name), ReadHostFile(staged.path())) << name;
    bool program = name == "TW" || name == "TNET" || name.ends_with(".EXE");
    EXPECT_TRUE(!program || Executable(installed / name)) << name << " must run";
  }
  EXPECT_GT(files, 0);
  for (const std::string& name : kLeftByARun)
    EXPECT_FALSE(fs::exists(installed / name)) << name << " came from the diskette";

  if (!fs::exists(installed / "TW") || !fs::exists(installed / "TW_PROG.EXE")) {
    GTEST_SKIP() << "the shell is not part of this build's product";
  }
  WriteHostFile(installed / "SHOT.TXT", "shot MENU.PNG\n");
  std::string start = "cd " + Quote(installed.string()) +
                      " && TW_DRIVES=" + Quote("C=" + disk_c().string()) +
                      " TW_VIDEO=headless TW_SCRIPT=SHOT.TXT TW_TEXTLOG=TEXT.LOG ./TW "
                      "> OUT.TXT 2>&1; echo done";
  ASSERT_NE(RunCommand(start).find("done"), std::string::npos);
  EXPECT_TRUE(fs::exists(installed / "MENU.PNG")) << ReadHostFile(installed / "OUT.TXT");
  EXPECT_NE(ReadHostFile(installed / "TEXT.LOG").find("--- MENU.PNG"), std::string::npos);
}

}  // namespace
}  // namespace tw_test
