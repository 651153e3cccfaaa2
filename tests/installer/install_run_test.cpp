// INSTALL.EXE in a real terminal: each ending, the prompts' checks, the
// destination rules, a damaged archive, ESC during extraction, monochrome.
#include <chrono>
#include <thread>

#include "tests/installer/install_fixture.h"

namespace tw_test {
namespace {

const std::string kNetworkQuestion = "Type 'Y' for Yes, or 'N' for No -->";
const std::string kPressEsc = "Press ESC to continue...";
const std::string kSuccess = "Tarnwell has been successfully installed!";
const std::string kEscEnding[] = {
    "For whatever reason you have pressed ESC and thus halted the Tarnwell",
    "Installation Program. If this was an accident or even if it wasn't you may",
    "restart the process by typing A:\\INSTALL at the DOS prompt below."};
const std::string kShortError = "A serious error has interrupted the Tarnwell installation.";

// The screen row of a row of the dialogue window.
constexpr int WindowRow(int row) {
  return row + 5;
}

void ExpectInstalled(const fs::path& dir) {
  for (const ArchiveMember& m : SampleMembers()) {
    std::string name = fs::path(m.name).filename().string();
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(ReadHostFile(dir / name), m.data) << name;
  }
}

// The installer started with a 'N' and the default source, up to the
// destination prompt; null if it never got there.
std::unique_ptr<TmuxPane> StartAtDestination(std::unique_ptr<TmuxPane> pane) {
  if (!pane->WaitFor(kNetworkQuestion)) return nullptr;
  pane->Keys("n");
  if (!pane->WaitFor("SOURCE:")) return nullptr;
  pane->Keys("Enter");
  if (!pane->WaitFor("DESTINATION:")) return nullptr;
  return pane;
}

TEST_F(InstallerTest, DefaultsInstallIntoCTarnwellAndTheBoxStays) {
  WriteArchive(archive(), SampleMembers());
  auto pane = Start();
  ANSWER(pane, kNetworkQuestion, "C-c n");  // Ctrl-C does not interrupt
  ANSWER(pane, "SOURCE:", "Enter");
  ANSWER(pane, "DESTINATION:", "Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  std::vector<std::string> lines = pane->Lines();
  EXPECT_EQ(lines[0], BoxEdge(true));
  EXPECT_EQ(lines[1], BoxRow(kSuccess));
  EXPECT_EQ(lines[2], BoxRow(""));
  EXPECT_EQ(lines[3], BoxRow("To activate Tarnwell: type TW and press ENTER."));
  EXPECT_EQ(lines[4], BoxEdge(false));
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(lines[row - 1], std::string(80, ' '));
  auto cells = pane->Cells();
  EXPECT_EQ(cells[1][2].fg, 11);
  EXPECT_EQ(cells[1][2].bg, 4);
  EXPECT_EQ(cells[6][0].bg, -1) << "the screen is left in the terminal's colours";
  EXPECT_EQ(pane->CursorY(), 7);
  EXPECT_EQ(pane->CursorX(), 1);
  ExpectInstalled(disk_c() / "TARNWELL");
}

TEST_F(InstallerTest, NetworkInstallGoesToFAndSaysTnet) {
  WriteArchive(archive(), SampleMembers());
  fs::create_directories(fs::path(dir_.path()) / "f");
  auto pane = Start(DrivesWith("F=" + dir_.path() + "/f"));
  ANSWER(pane, kNetworkQuestion, "y");
  ANSWER(pane, "SOURCE:", "Enter");
  ASSERT_TRUE(pane->WaitFor("F:\\TARNWELL"));
  pane->Keys("Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(4), BoxRow("To activate Tarnwell: type TNET [user name] and press ENTER."));
  ExpectInstalled(fs::path(dir_.path()) / "f" / "TARNWELL");
}

TEST_F(InstallerTest, AnUpdateReplacesTheProductAndKeepsTheUsersMenuAndFiles) {
  WriteArchive(archive(), SampleMembers());
  fs::path home = disk_c() / "TARNWELL";
  fs::create_directories(home);
  const std::vector<std::pair<std::string, std::string>> own = {
      {"SAMPLE.MNU", "Tarnwell-1.07\r\n\r\n1\r\nMy own page\r\n"},
      {"TW.INF", "PAGE=1\r\nKEEPLOG=1\r\n"},
      {"TW.LOG", "a task of last week\r\n"}};
  for (const auto& [name, bytes] : own) WriteHostFile(home / name, bytes);
  WriteHostFile(home / "TW_PROG.EXE", "the old program");
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kSuccess));
  for (const auto& [name, bytes] : own)
    EXPECT_TRUE(ReadHostFile(home / name) == bytes) << name << " was replaced";
  EXPECT_EQ(ReadHostFile(home / "TW_PROG.EXE"), SampleMembers()[0].data);
  EXPECT_TRUE(fs::exists(home / "README.TXT"));
}

TEST_F(InstallerTest, EscAtTheQuestionEndsWithTheEscBoxWhenTheArchiveIsThere) {
  WriteArchive(archive(), SampleMembers());
  auto pane = Start();
  ANSWER(pane, kNetworkQuestion, "Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(1), BoxEdge(true));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pane->Line(2 + i), BoxRow(kEscEnding[i]));
  EXPECT_EQ(pane->Line(5), BoxEdge(false));
  EXPECT_EQ(pane->CursorY(), 7);
  EXPECT_TRUE(fs::is_empty(disk_c()));
}

TEST_F(InstallerTest, MissingArchiveGivesTheLongAdvice) {
  auto pane = Start();
  ANSWER(pane, kNetworkQuestion, "Escape");  // still looked for on A:
  ASSERT_TRUE(pane->WaitFor("ERROR: Can't find TARNWELL.ZIP file!"));
  pane->Keys("Enter x");  // only ESC leaves the box
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(pane->Shows(kPressEsc));
  pane->Keys("Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(8), BoxEdge(false));
  EXPECT_EQ(pane->Line(2), BoxRow("The TARNWELL.ZIP file was not present on the source drive. "
                                  "If you obtained"));
  EXPECT_EQ(pane->Line(7), BoxRow("with your login name)."));
  EXPECT_EQ(pane->CursorY(), 10);
}

TEST_F(InstallerTest, SourceNeedsADriveLetterAndGetsColonAndBackslash) {
  fs::create_directories(fs::path(dir_.path()) / "b" / "DISK1");
  WriteArchive(fs::path(dir_.path()) / "b" / "DISK1" / "TARNWELL.ZIP", SampleMembers());
  auto pane = Start(DrivesWith("B=" + dir_.path() + "/b"));
  ANSWER(pane, kNetworkQuestion, "n");
  ANSWER(pane, "SOURCE:", "BSpace BSpace BSpace 1 Enter");
  ANSWER(pane, "ERROR: Please enter a drive letter.", "Escape");
  ASSERT_TRUE(pane->WaitGone(kPressEsc));
  EXPECT_EQ(pane->Line(WindowRow(6)).substr(4, 4), "A:\\ ") << "the field is reset";
  pane->Keys("BSpace BSpace BSpace");
  pane->Literal("b:\\disk1");
  ASSERT_TRUE(pane->WaitFor("B:\\DISK1")) << "typed letters show in upper case";
  pane->Keys("Enter");
  ANSWER(pane, "DESTINATION:", "Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kSuccess));
  ExpectInstalled(disk_c() / "TARNWELL");
}

TEST_F(InstallerTest, ASingleLetterSourceIsItsRoot) {
  fs::create_directories(fs::path(dir_.path()) / "b");
  WriteArchive(fs::path(dir_.path()) / "b" / "TARNWELL.ZIP", SampleMembers());
  auto pane = Start(DrivesWith("B=" + dir_.path() + "/b"));
  ANSWER(pane, kNetworkQuestion, "n");
  ANSWER(pane, "SOURCE:", "BSpace BSpace BSpace b Enter");
  // Found on B:\ (not A:), so the destination is asked; ESC there ends it.
  ANSWER(pane, "DESTINATION:", "Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kEscEnding[0]));
}

TEST_F(InstallerTest, DestinationRules) {
  WriteArchive(archive(), SampleMembers());
  fs::create_directories(disk_c() / "OLD");
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  pane->Keys("c Enter");
  ANSWER(pane, "ERROR: Please enter a drive and directory.", "Escape");
  ASSERT_TRUE(pane->WaitGone(kPressEsc));
  ASSERT_TRUE(pane->WaitFor("C:\\TARNWELL")) << "the field is reset";
  // A parent that does not exist: reported, the entry kept.
  pane->Keys("End");
  pane->Literal("\\NO\\WAY");
  pane->Keys("Enter");
  ANSWER(pane, "ERROR: Cannot create directory.", "Escape");
  ASSERT_TRUE(pane->WaitGone(kPressEsc));
  ASSERT_TRUE(pane->WaitFor("C:\\TARNWELL\\NO\\WAY"));
  // An existing directory is entered without a word.
  pane->Keys("Home DC DC DC DC DC DC DC DC DC DC DC DC DC DC DC DC DC DC DC");
  pane->Literal("C:\\OLD");
  pane->Keys("Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kSuccess));
  ExpectInstalled(disk_c() / "OLD");
  EXPECT_FALSE(fs::exists(disk_c() / "TARNWELL"));
}

TEST_F(InstallerTest, ABareDriveInstallsIntoItsCurrentDirectory) {
  WriteArchive(archive(), SampleMembers());
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("Home Right Right C-k");  // an unknown key changes nothing
  pane->Keys("DC DC DC DC DC DC DC DC DC Enter");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kSuccess));
  ExpectInstalled(disk_c());
}

TEST_F(InstallerTest, AnUnmappedDriveCannotBeCreated) {
  WriteArchive(archive(), SampleMembers());
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("Home DC");
  pane->Literal("q");
  pane->Keys("Enter");
  ANSWER(pane, "ERROR: Cannot create directory.", "Escape");
  ASSERT_TRUE(pane->WaitGone(kPressEsc));
  pane->Keys("Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kEscEnding[0]));
}

TEST_F(InstallerTest, AFailingMemberGivesTwoBoxesAndLeavesNoFile) {
  std::vector<ArchiveMember> members = SampleMembers();
  std::string zip = BuildArchive(members, *ParseMethod("store"));
  // Damage the data of the third member with content, SAMPLE.MNU.
  size_t at = zip.find(members[3].data.substr(0, 40));
  ASSERT_NE(at, std::string::npos);
  zip[at + 100] ^= 0x55;
  WriteHostFile(archive(), zip);
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("Enter");
  ANSWER(pane, "ERROR: Unable to extract Tarnwell files from archive!", "Escape");
  ANSWER(pane, "ERROR: Bad CRC, file is probably corrupted", "Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(1), BoxEdge(true));
  EXPECT_EQ(pane->Line(2), BoxRow(kShortError));
  EXPECT_EQ(pane->Line(3), BoxEdge(false));
  EXPECT_EQ(pane->CursorY(), 5);
  EXPECT_TRUE(fs::exists(disk_c() / "TARNWELL" / "README.TXT"));
  EXPECT_FALSE(fs::exists(disk_c() / "TARNWELL" / "SAMPLE.MNU"));
}

TEST_F(InstallerTest, NotAnArchiveIsReported) {
  WriteHostFile(archive(), std::string(3000, 'x'));
  auto pane = StartAtDestination(Start());
  ASSERT_TRUE(pane);
  pane->Keys("Enter");
  ANSWER(pane, "ERROR: Not a ZIP file", "Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kShortError));
}

TEST_F(InstallerTest, EscDuringExtractionLeavesNoHalfFile) {
  WriteArchive(archive(), {{"BIG.DAT", SampleData(2000000, 5), 0x5A21, 0x6000}}, "store");
  auto pane = Start("", "tmux-256color", true);
  ANSWER(pane, kNetworkQuestion, "n");
  ANSWER(pane, "SOURCE:", "Enter");
  // The ESC is typed while the directory is made, and taken at the first
  // progress report.
  ANSWER(pane, "DESTINATION:", "Enter Escape");
  EXPECT_EQ(pane->WaitForExit(), 0);
  EXPECT_EQ(pane->Line(2), BoxRow(kEscEnding[0]));
  EXPECT_TRUE(fs::is_directory(disk_c() / "TARNWELL"));
  EXPECT_TRUE(fs::is_empty(disk_c() / "TARNWELL"));
}

TEST_F(InstallerTest, MonochromeKeepsTheAttributeButShowsTheFieldReversed) {
  WriteArchive(archive(), SampleMembers());
  struct Case {
    std::string env, term;
  };
  for (const Case& c : {Case{"TW_MONO=1 ", "tmux-256color"}, Case{"", "vt220"}}) {
    auto pane = Start(c.env, c.term);
    ANSWER(pane, kNetworkQuestion, "n");
    ASSERT_TRUE(pane->WaitFor("SOURCE:"));
    auto cells = pane->Cells();
    EXPECT_EQ(cells[WindowRow(1) - 1][4].bg, -1) << c.term;
    EXPECT_FALSE(cells[WindowRow(1) - 1][4].reverse) << c.term;
    EXPECT_TRUE(cells[WindowRow(6) - 1][4].reverse) << c.term << ": the field";
    EXPECT_TRUE(cells[WindowRow(6) - 1][75].reverse) << c.term;
    pane->Keys("Enter");
    ANSWER(pane, "DESTINATION:", "Enter");
    EXPECT_EQ(pane->WaitForExit(), 0);
    cells = pane->Cells();
    EXPECT_FALSE(cells[1][2].reverse);
    EXPECT_EQ(cells[1][2].bg, -1);
    EXPECT_EQ(pane->Line(2), BoxRow(kSuccess));
    fs::remove_all(disk_c() / "TARNWELL");
  }
}

}  // namespace
}  // namespace tw_test
