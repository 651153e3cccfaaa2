// The feature screens in the staged shell, run headless on scripts in a
// temporary drive: what the information screen says, the page list's jumps
// with a page password, help and its scrolling, and the editor's saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/editor/staged_shell.h"
#include "tests/screens/text_log.h"

namespace {

// Three pages: the second has the password "open", the third no buttons.
const std::string kMenu =
    "Tarnwell-1.07\r\n\r\n3\r\nMain\r\nSecret\xFFopen\r\nEmpty\r\n"
    "1 4 1 15 15 83 7 40 40 170 80 0 0 0 0 1\r\nLITT\r\nFirst\r\n\r\nsh\r\n\r\n"
    "2 4 1 15 15 84 7 40 40 170 80 0 0 0 0 1\r\nLITT\r\nSecond\r\n\r\nsh\r\n\r\n";

std::string StagedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(TW_STAGE_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ScreensRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_STAGED();
    if (StagedFile("TW.HLP").empty()) GTEST_SKIP() << "TW.HLP is not staged; build all";
    shell_.Write("TW.MNU", kMenu);
    shell_.Write("TW.HLP", StagedFile("TW.HLP"));
  }
  // Runs the script, which ends by leaving the shell through Exit.
  std::string Run(const std::string& script, const std::string& parameters = "") {
    EXPECT_EQ(shell_.Run(script + "key Alt+X\nkey Enter\n", parameters), 0) << shell_.Output();
    return shell_.TextLog();
  }
  StagedShell shell_;
};

TEST_F(ScreensRun, InfoShowsTheFactsOfThisRun) {
  std::string texts = TextsBefore(Run("key F2\nshot info\nkey Esc\n"), "info");
  for (const char* fact :
       {"Tarnwell Information", "Tarnwell 1.07 - the menu shell", "(single user)",
        "Menu file           C:\\TW\\TW.MNU", "Buttons             2 buttons on 2 pages",
        "Current page        1  Main", "Home directory      C:\\TW",
        "Date and time       2026-05-06 07:08:09", " KB free"}) {
    EXPECT_NE(texts.find(fact), std::string::npos) << fact << "\n" << texts;
  }
  EXPECT_NE(texts.find("  C:                " + std::filesystem::temp_directory_path().string()),
            std::string::npos)
      << texts;
  // The information screen has no "Edit" button, and "E" does nothing there.
  EXPECT_EQ(texts.find(" Edit\n"), std::string::npos);
  std::string after = Run("key F2\nkey E\nshot still\nkey Esc\n");
  EXPECT_EQ(TextsBefore(after, "still").find("Edit"), std::string::npos);
  EXPECT_FALSE(shell_.Exists("TWVIEW.TMP"));
}

TEST_F(ScreensRun, PageListGoesToAPageAndAsksItsPassword) {
  // Page 2 with the right password, then back to page 1 by a click on row 1.
  std::string log =
      Run("key F5\nshot list\nkey Down\nkey Enter\ntype open\nkey Enter\nshot second\n"
          "key F5\nclick 30 55\nshot first\n");
  std::string list = TextsBefore(log, "list");
  EXPECT_NE(list.find(" 2 * Secret"), std::string::npos) << list;
  EXPECT_NE(list.find(" 3   Empty"), std::string::npos) << list;
  EXPECT_NE(TextsBefore(log, "second").find("Second"), std::string::npos);
  EXPECT_NE(TextsBefore(log, "first").find("First"), std::string::npos);
  // A wrong password is refused and leaves the shell on its page.
  log = Run(
      "key F5\nkey Down\nkey Enter\ntype shut\nkey Enter\nshot refused\nkey Enter\nshot stay\n");
  EXPECT_NE(TextsBefore(log, "refused").find("That password is not correct."), std::string::npos);
  EXPECT_EQ(TextsBefore(log, "stay").find("Second"), std::string::npos);
  // Modify mode, behind its own password, reaches the page as PgDn does.
  log = Run("key Alt+M\nkey F5\nkey Down\nkey Enter\nshot modify\nkey Esc\n");
  EXPECT_EQ(log.find("Page is Protected"), std::string::npos) << log;
  EXPECT_NE(TextsBefore(log, "modify").find("Second"), std::string::npos);
}

TEST_F(ScreensRun, EmptyPagesAreDimmed) {
  std::string log = Run("key F5\nshot list\nkey Esc\n");
  auto colour_of = [&](const std::string& row) {
    std::string texts = TextsBefore(log, "list");
    size_t at = texts.find(row);
    size_t line = texts.rfind('\n', at) + 1;
    std::istringstream fields(texts.substr(line, at - line));
    int x = 0, y = 0, colour = -1;
    fields >> x >> y >> colour;
    return colour;
  };
  EXPECT_NE(colour_of(" 2 * Secret"), colour_of(" 3   Empty"));
  EXPECT_EQ(colour_of(" 3   Empty"), colour_of("40   Untitled"));
}

TEST_F(ScreensRun, HelpOpensScrollsAndPrints) {
  // Printing looks for Esc between its pages, and each look takes a line of
  // the script: the shots let the print end before Esc leaves the help.
  std::string log =
      Run("key F1\nshot top\nkey PgDn\nshot down\nkey P\nshot printed\nshot printed\nshot "
          "printed\nkey Esc\n");
  std::string top = TextsBefore(log, "top");
  std::string down = TextsBefore(log, "down");
  EXPECT_NE(top.find("TARNWELL HELP"), std::string::npos) << top;
  EXPECT_EQ(down.find("TARNWELL HELP"), std::string::npos) << down;
  EXPECT_NE(down.find("MACROS IN COMMAND LINES"), std::string::npos) << down;
  std::string printed = shell_.Read("LPT1.PRN");
  EXPECT_EQ(printed.rfind("TARNWELL HELP\r\n", 0), 0u);
  EXPECT_EQ(printed.back(), '\f');
  EXPECT_EQ(printed.find("[MODIFY]"), std::string::npos);
}

TEST_F(ScreensRun, HelpInModifyModeOpensOnItsSection) {
  std::string log = Run("key Alt+M\nkey F1\nshot help\nkey Esc\nkey Alt+D\n");
  std::string help = TextsBefore(log, "help");
  size_t modify = help.find("MODIFY MODE");
  ASSERT_NE(modify, std::string::npos) << help;
  EXPECT_LT(modify, help.find("TARNWELL HELP"));
  // It tells the keys that change the page while editing, and Done's key.
  EXPECT_LT(help.find("PgUp and PgDn go to the page before and after"), help.find("TARNWELL HELP"));
  EXPECT_NE(help.find("Done     (Esc)"), std::string::npos) << help;
}

TEST_F(ScreensRun, SwitchHShowsHelpAtAFreshStart) {
  std::string log = Run("shot start\nkey Esc\n", "/H");
  EXPECT_NE(TextsBefore(log, "start").find("TARNWELL HELP"), std::string::npos);
  log = Run("shot start\n", "/H /X");
  EXPECT_EQ(TextsBefore(log, "start").find("TARNWELL HELP"), std::string::npos);
}

// NOTE.TXT picked in the file manager by its letter and opened in the
// editor, then the keys; two Esc leave the editor and the manager.
std::string EditScript(const std::string& keys) {
  return "key Alt+F\nkey N\nkey F4\n" + keys;
}

TEST_F(ScreensRun, EditorSavesExactlyWhatWasTyped) {
  shell_.Write("NOTE.TXT", "");
  // Blanks and arrows go to the text, not to the file lists behind it.
  Run(EditScript("type Hello there\nkey Enter\ntype World\nkey Alt+S\nkey Esc\nkey Esc\n"));
  EXPECT_EQ(shell_.Read("NOTE.TXT"), "Hello there\r\nWorld");
  // An LF file keeps its line ends; the line typed in it takes them too.
  shell_.Write("NOTE.TXT", "one\ntwo\n");
  Run(EditScript(
      "key Down\nkey End\ntype !\nkey Enter\ntype three\nkey Alt+S\nkey Esc\nkey Esc\n"));
  EXPECT_EQ(shell_.Read("NOTE.TXT"), "one\ntwo!\nthree\n");
}

TEST_F(ScreensRun, EditorAsksBeforeLeavingUnsavedText) {
  shell_.Write("NOTE.TXT", "kept\r\n");
  // No to the question stays in the editor, whose text a save then writes.
  std::string log =
      Run(EditScript("type x\nkey Esc\nshot asked\nkey Esc\nkey Alt+S\nkey Esc\nkey Esc\n"));
  EXPECT_NE(TextsBefore(log, "asked").find("Leave without saving"), std::string::npos);
  EXPECT_EQ(shell_.Read("NOTE.TXT"), "xkept\r\n");
  // Yes leaves, and the file is as it was.
  Run(EditScript("type y\nkey Esc\nkey Enter\nkey Esc\n"));
  EXPECT_EQ(shell_.Read("NOTE.TXT"), "xkept\r\n");
}

TEST_F(ScreensRun, FileManagerMakesCopiesMovesRenamesAndDeletes) {
  for (const char* name : {"A", "B", "C", "E", "F"}) shell_.Write(std::string(name) + ".TXT", name);
  // A new directory DOCS, opened in the right list; from the left list A is
  // copied there, B moved, C renamed to D, E deleted, and F kept by a No.
  Run("key Alt+F\nkey F7\ntype DOCS\nkey Enter\nkey Tab\nkey D\nkey Enter\nkey Tab\n"
      "key A\nkey F5\nkey B\nkey F6\nkey C\nkey F9\ntype D.TXT\nkey Enter\n"
      "key E\nkey F8\nkey Enter\nkey F\nkey F8\nkey Esc\nkey Esc\n");
  EXPECT_EQ(shell_.Read("DOCS/A.TXT"), "A");
  EXPECT_EQ(shell_.Read("A.TXT"), "A");
  EXPECT_EQ(shell_.Read("DOCS/B.TXT"), "B");
  EXPECT_FALSE(shell_.Exists("B.TXT"));
  EXPECT_EQ(shell_.Read("D.TXT"), "C");
  EXPECT_FALSE(shell_.Exists("C.TXT"));
  EXPECT_FALSE(shell_.Exists("E.TXT"));
  EXPECT_TRUE(shell_.Exists("F.TXT"));
  // The manager's directory is the working directory from now on.
  EXPECT_EQ(shell_.Setting("TW.INF", "FILEDIR"), "C:\\TW");
}

// A move onto a name the other directory holds asks, as a copy does, rather
// than failing: Yes replaces that file and the original goes; No keeps both.
TEST_F(ScreensRun, MoveOntoATakenNameAsksToReplaceIt) {
  struct Case {
    const char* answer;
    const char* target;
    bool source_stays;
  } cases[] = {{"Enter", "new", false}, {"Esc", "old", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::filesystem::create_directories(shell_.Host("DOCS"));
    shell_.Write("G.TXT", "new");
    shell_.Write("DOCS/G.TXT", "old");
    std::string log =
        Run("key Alt+F\nkey Tab\nkey D\nkey Enter\nkey Tab\nkey G\nkey F6\n"
            "shot asked\nkey " +
            std::string(c.answer) + "\nkey Esc\n");
    std::string asked = TextsBefore(log, "asked");
    EXPECT_NE(asked.find("Replace G.TXT?"), std::string::npos) << asked;
    EXPECT_EQ(log.find("File access denied."), std::string::npos);
    EXPECT_EQ(shell_.Read("DOCS/G.TXT"), c.target);
    EXPECT_EQ(shell_.Exists("G.TXT"), c.source_stays);
  }
}

// Copy, move and delete on a directory say that they work on files, and
// the directory stays where it is.
TEST_F(ScreensRun, CopyMoveAndDeleteNameADirectoryBack) {
  std::filesystem::create_directories(shell_.Host("DOCS"));
  shell_.Write("DOCS/A.TXT", "a");
  for (const char* key : {"F5", "F6", "F8", "Del"}) {
    SCOPED_TRACE(key);
    std::string log =
        Run("key Alt+F\nkey D\nkey " + std::string(key) + "\nshot told\nkey Enter\nkey Esc\n");
    EXPECT_NE(
        TextsBefore(log, "told").find("Copy, move and delete work on files, not on directories."),
        std::string::npos);
    EXPECT_EQ(shell_.Read("DOCS/A.TXT"), "a");
  }
}

// A file of many copy pieces, made here rather than kept as a fixture.
std::string LargeFile() {
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) >> 7);
  return bytes;
}

// DOCS made and opened on the right; the left list's cursor on LARGE.BIN.
const std::string kToDocs =
    "key Alt+F\nkey F7\ntype DOCS\nkey Enter\nkey Tab\nkey D\nkey Enter\nkey Tab\nkey L\n";

TEST_F(ScreensRun, CopyOfALargeFileIsWholeOrAbsent) {
  std::string large = LargeFile();
  shell_.Write("LARGE.BIN", large);
  // ESC at the progress box and Yes to stopping leave no target at all.
  std::string log = Run(kToDocs + "key F5\nkey Esc\nshot asked\nkey Enter\nkey Esc\n");
  EXPECT_NE(TextsBefore(log, "asked").find("Copying LARGE.BIN"), std::string::npos);
  EXPECT_FALSE(shell_.Exists("DOCS/LARGE.BIN"));
  EXPECT_FALSE(shell_.Exists("DOCS/TWCOPY.TMP"));
  // A second copy asks before it replaces a file, and No keeps it.
  shell_.Write("DOCS/LARGE.BIN", "old");
  const std::string to_docs_again = "key Alt+F\nkey Tab\nkey D\nkey Enter\nkey Tab\nkey L\n";
  log = Run(to_docs_again + "key F5\nshot replace\nkey Esc\nkey Esc\n");
  EXPECT_NE(TextsBefore(log, "replace").find("Replace LARGE.BIN?"), std::string::npos);
  EXPECT_EQ(shell_.Read("DOCS/LARGE.BIN"), "old");
  // Yes, and the copy left alone is the file byte for byte; a file of the
  // name it would write first is the user's and stays. Its checks for ESC
  // take the script's lines, so the script ends with the copy.
  shell_.Write("DOCS/TWCOPY.TMP", "mine");
  shell_.Run(to_docs_again + "key F5\nkey Enter\n");
  EXPECT_EQ(shell_.Read("DOCS/LARGE.BIN"), large);
  EXPECT_EQ(shell_.Read("DOCS/TWCOPY.TMP"), "mine");
  EXPECT_FALSE(shell_.Exists("DOCS/TWCOPY1.TMP"));
}

TEST_F(ScreensRun, LaunchHandsTheProgramToTheBatchFileBehindItsPassword) {
  shell_.Write("GO.BAT", "echo hello\r\n");
  shell_.Write("TW.INF", "PLAUNCH=go\r\n");
  Run("key Alt+F\nkey G\nkey F10\ntype no\nkey Enter\nkey Enter\nkey Esc\n");
  EXPECT_EQ(shell_.Read("TW_APP.BAT").find("GO.BAT"), std::string::npos);
  // The script ends with the shell: no Exit is needed after the launch.
  EXPECT_EQ(shell_.Run("key Alt+F\nkey G\nkey F10\ntype go\nkey Enter\n"), 0) << shell_.Output();
  std::string batch = shell_.Read("TW_APP.BAT");
  EXPECT_NE(batch.find("GO.BAT"), std::string::npos) << batch;
}

TEST_F(ScreensRun, FileManagerDeletesTheSelectedFiles) {
  shell_.Write("A.TXT", "a");
  shell_.Write("B.TXT", "b");
  // The rows of the left list: C:, \, .., then A.TXT and B.TXT; a click
  // puts the cursor on A, Shift-clicks select A and B.
  std::string log =
      Run("key Alt+F\nclick 60 98\nshift on\nclick 60 98\nclick 60 108\nshift off\nkey F8\n"
          "shot asked\nkey Enter\nkey Esc\n");
  EXPECT_NE(TextsBefore(log, "asked").find("Delete the 2 selected files?"), std::string::npos);
  EXPECT_FALSE(shell_.Exists("A.TXT"));
  EXPECT_FALSE(shell_.Exists("B.TXT"));
  EXPECT_TRUE(shell_.Exists("TW.MNU"));
}

}  // namespace
