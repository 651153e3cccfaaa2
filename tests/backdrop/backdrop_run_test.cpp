// TW_PROG.EXE with a backdrop and a blanker set in its settings file, run
// headless on a temporary drive and looked at through its screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/process/process.h"
#include "tests/backdrop/pcx_writer.h"
#include "tests/backdrop/screenshot.h"
#include "tests/handoff/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using Shot = std::vector<std::vector<uint8_t>>;

uint8_t Pattern(int x, int y) {
  return static_cast<uint8_t>((x / 3 + y / 2) % 16);
}

constexpr int kMenuTop = 42;  // under the title and menu bars of VGA

// The standard VGA colours, which the settings file leaves in place.
std::array<graph::Rgb, 16> ScreenColours() {
  graph::GraphReset();
  graph::OpenScreen(640, 480, 16, "");
  std::array<graph::Rgb, 16> colours = graph::Screen().palette;
  graph::CloseGraph();
  return colours;
}

// The staged file a run needs that is missing, or "".
std::string MissingStaged() {
  for (const char* name : {"TW_PROG.EXE", "TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"}) {
    if (!fs::exists(fs::path(TW_STAGE_DIR) / name)) return name;
  }
  return "";
}

// Runs the staged shell in C:\TW of the drive, with the sample menu and the
// given settings, on the script; shots go to the drive's root.
void RunShell(TempDrive& drive, const std::string& settings, const std::string& script) {
  fs::path stage(TW_STAGE_DIR);
  drive.MakeDir("TW");
  for (const char* name : {"TW_PROG.OVR", "EGAVGA.BGI", "TW.MNU"}) {
    fs::copy_file(stage / name, drive.Host(std::string("TW/") + name));
  }
  drive.WriteFile("TW/TW.INF", settings);
  drive.WriteFile("RUN.TXT", script);
  std::string root = drive.root().string();
  std::string line = "cd '" + root + "/TW' && env -u TARNWELL -u TW_TEXTLOG TW_DRIVES='C=" + root +
                     "' TW_VIDEO=headless TW_CLOCK='2026-03-02 10:00:00' TW_SHOTS='" + root +
                     "' TW_SCRIPT='" + root + "/RUN.TXT' '" + (stage / "TW_PROG.EXE").string() +
                     "' > '" + root + "/OUT.TXT' 2>&1";
  process::Outcome outcome = process::RunShellCommand(line, "");
  ASSERT_TRUE(outcome.started) << outcome.error;
  EXPECT_EQ(outcome.exit_code, 0) << drive.ReadFile("OUT.TXT");
}

TEST(BackdropRun, TheMenuShowsThePictureAndBlanksToStarsAndBack) {
  std::string missing = MissingStaged();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not staged";
  TempDrive drive;
  drive.MakeDir("TW");
  // The sample menu's first button begins at (40, 40) of the menu area: the
  // picture fits in the free corner before it.
  drive.WriteFile("TW/SKY.PCX", WritePcx(37, 33, Pattern, ScreenColours()));
  RunShell(drive,
           "CONFIRM=0\r\nBACKDROP=1\r\nBACKDROPFILE=SKY.PCX\r\nCENTERIMAGE=0\r\n"
           "INTERVAL=1\r\nSCREENBLANKTYPE=2\r\n",
           "shot MENU.PNG\nwait 65000\nshot BLANK.PNG\nkey a\nshot BACK.PNG\nkey Alt+X\n");

  Shot menu = ReadShot(drive.Host("MENU.PNG"));
  ASSERT_EQ(menu.size(), 480u);
  int wrong = 0;
  for (int y = 0; y < 33; ++y) {
    for (int x = 0; x < 37; ++x) wrong += menu[kMenuTop + y][x] != Pattern(x, y);
  }
  EXPECT_EQ(wrong, 0) << "pixels of the picture not shown";
  uint8_t background = menu[kMenuTop + 36][20];
  EXPECT_NE(background, Pattern(20, 36)) << "the plain background beside the picture";

  Shot blank = ReadShot(drive.Host("BLANK.PNG"));
  ASSERT_EQ(blank.size(), 480u);
  int lit = 0;
  for (const auto& row : blank) {
    for (uint8_t p : row) {
      lit += p != 0;
      EXPECT_TRUE(p == 0 || p == 7 || p == 8 || p == 15) << int{p};
      if (p != 0 && p != 7 && p != 8 && p != 15) return;
    }
  }
  EXPECT_GT(lit, 0);
  EXPECT_LE(lit, 64) << "stars only";

  // The repaint brings back the menu area as it was (the clock has moved on).
  Shot back = ReadShot(drive.Host("BACK.PNG"));
  ASSERT_EQ(back.size(), 480u);
  for (int y = kMenuTop; y <= kMenuTop + 416; ++y) {
    ASSERT_EQ(back[y], menu[y]) << "row " << y;
  }
}

// The longest delay the setup offers, an hour, still waits the whole hour.
TEST(BackdropRun, AnHourOfIdlenessBlanksTheScreenNotEarlier) {
  std::string missing = MissingStaged();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not staged";
  TempDrive drive;
  RunShell(drive, "CONFIRM=0\r\nINTERVAL=60\r\nSCREENBLANKTYPE=0\r\n",
           "shot MENU.PNG\nwait 65000\nshot MINUTE.PNG\nwait 3530000\nshot ALMOST.PNG\n"
           "wait 10000\nshot HOUR.PNG\nkey a\nkey Alt+X\n");
  Shot menu = ReadShot(drive.Host("MENU.PNG"));
  ASSERT_EQ(menu.size(), 480u);
  for (const char* name : {"MINUTE.PNG", "ALMOST.PNG"}) {
    Shot shot = ReadShot(drive.Host(name));
    ASSERT_EQ(shot.size(), 480u) << name;
    for (int y = 0; y < kMenuTop + 416; ++y) ASSERT_EQ(shot[y], menu[y]) << name << " row " << y;
  }
  Shot hour = ReadShot(drive.Host("HOUR.PNG"));
  ASSERT_EQ(hour.size(), 480u);
  int lit = 0;
  for (const auto& row : hour) {
    for (uint8_t p : row) lit += p != 0;
  }
  EXPECT_EQ(lit, 0) << "the dark blanker after the hour";
}

}  // namespace
