// The installer's editor and gauge on a scripted console: what each key does
// to the field, and the gauge frame, name line and bar an extraction leaves.
#include <gtest/gtest.h>

#include <string>

#include "install/installer_edit.h"
#include "install/installer_flow.h"
#include "install/installer_screen.h"
#include "install/installer_state.h"
#include "install/zip_extract.h"
#include "platform/dos/dos.h"
#include "platform/text/text.h"
#include "tests/installer/install_fixture.h"

namespace tw_test {
namespace {

// Characters of a screen row, columns from..to.
std::string ScreenText(int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(text::Screen().At(c, row).ch);
  return out;
}

// keys arrive after the editor has emptied the keyboard buffer, or at the
// first look at the keyboard when not editing.
void StartScreen(const std::string& keys, int colours = 16, bool editing = true) {
  auto console = std::make_unique<text::MemoryConsole>(colours, false);
  if (editing) console->Script("");
  if (!keys.empty()) console->Script(keys);
  text::Start(text::Options{}, std::move(console));
  ResetInstaller(text::VideoMode(), text::Attr());
  text::Window(5, 6, 77, 20);
}

TEST(EditLine, KeysEditTheFieldInUpperCase) {
  struct Case {
    const char* start;
    std::string keys;
    std::string want;
    bool entered;
  };
  const std::string a72(72, 'A');
  const Case cases[] = {
      {"A:\\",
       "\x7f\x7f\x7f"
       "b\r",
       "B", true},
      {"C:\\TARNWELL", "\x1b[H\x1b[3~d\r", "D:\\TARNWELL", true},
      {"AB", "\x1b[Dx\r", "AXB", true},
      {"AB", "\x1b[H\x1b[C\x7f\x1b[F!\r", "B!", true},
      {"AB", "\x1b[H\x7f\x1b[D\x1b[Fc\r", "ABC", true},       // nothing before the start
      {"AB", "\x1b[3~\x1b[C\r", "AB", true},                  // nothing after the end
      {"", std::string(80, 'a') + "\r", a72, true},           // the field holds 72
      {"X", "\x03\x1b[23~\x1b[5~\t\xC3\xA9z\r", "XZ", true},  // other keys do nothing
      {"X", "yz\x1b", "XYZ", false},
  };
  for (const Case& c : cases) {
    StartScreen(c.keys);
    PathText s = c.start;
    bool entered = EditLine(3, 72, s);
    EXPECT_EQ(s.str(), c.want) << testing::PrintToString(c.keys);
    EXPECT_EQ(entered, c.entered) << testing::PrintToString(c.keys);
    EXPECT_EQ(Installer.Aborted, !c.entered);
    std::string shown = c.want + std::string(72 - c.want.size(), ' ');
    EXPECT_EQ(ScreenText(8, 5, 76), shown) << testing::PrintToString(c.keys);
    EXPECT_EQ(text::Screen().At(76, 8).attr, kEditAttr);
    EXPECT_EQ(text::Attr(), kBodyAttr);
    text::Stop();
  }
}

TEST(EditLine, MonochromeReturnsToTheSavedAttribute) {
  StartScreen("\r", 0);
  PathText s = "A:\\";
  EXPECT_TRUE(EditLine(1, 72, s));
  EXPECT_EQ(text::Screen().At(5, 6).attr, kEditAttr);
  EXPECT_EQ(text::Attr(), 0x07);
  text::Stop();
}

class Gauge : public InstallerTest {
 protected:
  void Extract(const std::vector<ArchiveMember>& members, int colours, const std::string& keys = "",
               const char* method = "best") {
    WriteArchive(archive(), members, method);
    dos::ResetDos();
    ResetZipExtractor();
    ASSERT_TRUE(dos::MapDrive('A', diskette().string()));
    ASSERT_TRUE(dos::MapDrive('C', disk_c().string()));
    ASSERT_EQ(dos::ChangeDir("C:\\"), 0);
    StartScreen(keys, colours, false);
    SetBodyAttr();
    ExtractArchive();
  }
  void TearDown() override {
    text::Stop();
    ResetZipExtractor();
    dos::ResetDos();
  }
};

TEST_F(Gauge, FrameScaleNameAndAFullBar) {
  Extract(SampleMembers(), 16);
  ASSERT_FALSE(Installer.Error);
  // Window rows 6 to 10 are screen rows 11 to 15, window column 1 is column 5.
  EXPECT_EQ(ScreenText(11, 5, 76), "\xDA" + std::string(70, '\xC4') + "\xBF");
  for (int row : {12, 13}) {
    EXPECT_EQ(ScreenText(row, 5, 76), "\xB3" + std::string(70, ' ') + "\xB3");
    EXPECT_EQ(text::Screen().At(5, row).attr, kBodyAttr);
    for (int column = 6; column <= 75; ++column) {
      ASSERT_EQ(text::Screen().At(column, row).attr, kColourBarAttr) << column;
    }
    EXPECT_EQ(text::Screen().At(76, row).attr, kBodyAttr);
  }
  std::string scale = "\xC3";
  for (int i = 1; i <= 70; ++i) scale += i % 18 == 0 ? '\xC2' : '\xC4';
  EXPECT_EQ(ScreenText(14, 5, 76), scale + "\xB4");
  EXPECT_EQ(ScreenText(15, 5, 76),
            "E" + std::string(35, ' ') + "\xAB" + std::string(34, ' ') + "F");
  EXPECT_EQ(text::Screen().At(5, 15).attr, kHeadingAttr);
  EXPECT_EQ(text::Screen().At(41, 15).attr, kHeadingAttr);
  std::string name = "Installing: SAMPLE.MNU";
  EXPECT_EQ(ScreenText(9, 5, 76), name + std::string(72 - name.size(), ' '));
  EXPECT_EQ(text::Screen().At(5, 9).attr, kHeadingAttr);
  EXPECT_EQ(Installer.DoneBytes, Installer.GrandTotal);
  EXPECT_EQ(Installer.GrandTotal, 83000);
}

TEST_F(Gauge, AMenuKeptAsTheLastMemberStillFillsTheBar) {
  WriteHostFile(disk_c() / "SAMPLE.MNU", "the user's menu");
  Extract(SampleMembers(), 16);
  ASSERT_FALSE(Installer.Error);
  EXPECT_EQ(ReadHostFile(disk_c() / "SAMPLE.MNU"), "the user's menu");
  EXPECT_EQ(Installer.DoneBytes, Installer.GrandTotal);
  for (int column = 6; column <= 75; ++column) {
    ASSERT_EQ(text::Screen().At(column, 12).attr, kColourBarAttr) << column;
  }
}

TEST_F(Gauge, EmptyMembersDrawNoBarAndMonochromeBarsAreGrey) {
  Extract({{"A.TXT", "", 0x5A21, 0}, {"B.TXT", "", 0x5A21, 0}}, 16);
  ASSERT_FALSE(Installer.Error);
  EXPECT_EQ(Installer.GrandTotal, 0);
  EXPECT_EQ(text::Screen().At(6, 12).attr, kBodyAttr);
  EXPECT_TRUE(fs::exists(disk_c() / "B.TXT"));
  text::Stop();
  fs::remove(disk_c() / "A.TXT");
  fs::remove(disk_c() / "B.TXT");
  Extract(SampleMembers(), 0);
  EXPECT_EQ(text::Screen().At(6, 12).attr, kMonoBarAttr);
  EXPECT_EQ(text::Screen().At(5, 12).attr, 0x07);
}

TEST_F(Gauge, EscAtAReportStopsWithTheBarSoFarAndNoFile) {
  // One byte of four written: 17.5 cells, a half rounded up.
  Extract({{"A.TXT", "a", 0x5A21, 0}, {"B.TXT", "bbb", 0x5A21, 0}}, 16, "\x1b", "store");
  EXPECT_TRUE(Installer.Aborted);
  EXPECT_FALSE(Installer.Error) << "no error box for a stop the user asked for";
  for (int column = 6; column < 6 + 18; ++column) {
    EXPECT_EQ(text::Screen().At(column, 12).attr, kColourBarAttr) << column;
  }
  EXPECT_EQ(text::Screen().At(6 + 18, 12).attr, kBodyAttr);
  EXPECT_FALSE(fs::exists(disk_c() / "A.TXT"));
  EXPECT_FALSE(fs::exists(disk_c() / "B.TXT"));
}

}  // namespace
}  // namespace tw_test
