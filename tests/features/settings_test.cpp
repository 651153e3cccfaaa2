// The settings file through the module's own reader and writer, with the
// shell's file services replaced by an in-memory disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "features/operations.h"
#include "features/passwords.h"
#include "features/services.h"
#include "features/settings_file.h"
#include "shell/path_utils.h"

namespace {

std::map<std::string, std::string> disk;
int16_t read_status = 0;  // forced status of the next reads, 0 = use the disk

int16_t FakeRead(std::string_view path, std::string& contents) {
  if (read_status != 0) return read_status;
  auto found = disk.find(std::string(path));
  if (found == disk.end()) return 2;
  contents = found->second;
  return 0;
}

int16_t FakeReplace(std::string_view path, std::string_view contents) {
  disk[std::string(path)] = contents;
  return 0;
}

std::string Line(std::string_view text, std::string_view key) {
  std::string needle = "\r\n" + std::string(key) + "=";
  size_t at = ("\r\n" + std::string(text)).find(needle);
  if (at == std::string::npos) return "(missing)";
  size_t start = at + needle.size() - 2;
  return std::string(text.substr(start, text.find("\r\n", start) - start));
}

struct SettingsTest : ::testing::Test {
  ShellState shell;
  SettingsRecord settings = DefaultSettings();
  PageTableRecord pages;
  ItemStoreState items;
  ShellServices services;

  void SetUp() override {
    disk.clear();
    read_status = 0;
    services.shell = &shell;
    services.settings = &settings;
    services.page_table = &pages;
    services.items = &items;
    services.ReadWholeFile = FakeRead;
    services.ReplaceFile = FakeReplace;
    services.JoinPath = JoinPath;
    features::UseServices(&services);
    shell.HomeDir = "C:\\TW";
    shell.SettingsFile = "C:\\TW\\TW.INF";
  }
  void TearDown() override { features::UseServices(nullptr); }

  std::string Saved() { return disk["C:\\TW\\TW.INF"]; }
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndIsCreatedOnSave) {
  features::LoadSettings();
  EXPECT_EQ(shell.MenuFileName, "C:\\TW\\TW.MNU");
  EXPECT_EQ(shell.CurrentPage, 1);
  EXPECT_EQ(settings.Colours, kDefaultColours);
  EXPECT_EQ(CommandOf(settings, CommandSlot::PageArrows).Label, "Page Arrows");
  features::SaveSettings();
  std::string text = Saved();
  EXPECT_EQ(text.substr(0, 24), "MENUFILE=C:\\TW\\TW.MNU\r\nD");
  // Every key once, in the file's order, CR LF throughout.
  std::string keys;
  for (size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
    keys += text.substr(at, text.find('=', at) - at) + " ";
  }
  std::string colours =
      "MENUBACKGROUND TITLEBAR TITLETEXT MENUBAR MENUTEXT STATUSBAR STATUSTEXT COMMANDBUTTONS "
      "DIALOGINTERIOR DIALOGBORDER DIALOGTEXT DIALOGEDITBOX DIALOGEDITTEXT LISTBOXTITLEBAR "
      "LISTBOXTITLETEXT LISTBOXINTERIOR LISTBOXTEXT LISTBOXSCROLLBAR VIEWERBACKGROUND "
      "VIEWERTEXT VIEWERSCROLLBAR EDITORBACKGROUND EDITORTEXT EDITORCURSOR EDITORCURSORTEXT "
      "EDITORSCROLLBAR TIMELOGTITLEBAR TIMELOGTITLETEXT TIMELOGBACKGROUND TIMELOGTEXT "
      "TIMELOGSCROLLBAR ";
  EXPECT_EQ(keys,
            "MENUFILE DEFFILLCOL DEFTEXTCOL DEFLINECOL DEFFONTNAME DEFFONTSIZE DEFBTNSHAPE "
            "DEFBTNALIGN 3D SOUND CONFIRM SPEEDKEYS GRID SNAP MILITARYTIME PAGE PREVPAGE "
            "PLOAD PDOS PFILE PLAUNCH PUTILITY PLOG PPHONEBOOK PMAIL PEXIT SHOWINFO SHOWLOAD "
            "SHOWMODIFY SHOWPAGE SHOWARROW SHOWDOS SHOWFILE SHOWUTILITY SHOWEXIT SHOWHELP "
            "PRINTERPORT PRINTPAUSE MOUSESPEED INTERVAL SCREENBLANKTYPE SCREENSHUFFLE BACKDROP "
            "BACKDROPFILE KEEPLOG LOGFILE LOGREPORTTITLE LOGSEARCHSTRING LOGUSER LOGSORT "
            "LOGTIME LOGTASK LOGSTARTDATE LOGENDDATE AUTOREMIND CALENDARFILE FILEDIR MAILDIR "
            "CHECKMAIL BEEP PHONEFILE COMPORT MODE " +
                colours +
                "COLOR00 COLOR01 COLOR02 COLOR03 COLOR04 COLOR05 COLOR06 COLOR07 COLOR08 "
                "COLOR09 COLOR10 COLOR11 COLOR12 COLOR13 COLOR14 COLOR15 EUROPEANDATE "
                "CENTERIMAGE POLLMENU ");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
  EXPECT_EQ(Line(text, "SHOWARROW"), "1");
  EXPECT_EQ(Line(text, "TIMELOGSCROLLBAR"), std::to_string(kDefaultColours[30]));
  EXPECT_EQ(Line(text, "COLOR06"), "20");
}

TEST_F(SettingsTest, EveryValueSurvivesARoundTrip) {
  settings.DefFillCol = 12;
  settings.DefFontName = "GOTH";
  settings.ThreeD = 0;
  settings.Interval = 30;
  settings.BackdropFile = "D:\\PICS\\SKY.PCX";
  settings.LogReportTitle = "Hours = time";
  settings.Mode = "ATZ&F";
  settings.ComPort = 3;
  settings.Colours[17] = 9;
  settings.Palette[15] = 7;
  CommandOf(settings, CommandSlot::Help).Shown = false;
  shell.MenuFileName = "WORK.MNU";
  shell.CurrentPage = 7;
  shell.PreviousPage = 3;
  features::SettingsImage image{&settings, &shell, {"; my note"}};
  std::string first = features::FormatSettings(image);

  ShellState shell2;
  SettingsRecord settings2;
  features::SettingsImage image2{&settings2, &shell2, {}};
  features::ParseSettings(first, image2);
  EXPECT_EQ(features::FormatSettings(image2), first);
  EXPECT_EQ(settings2.LogReportTitle, "Hours = time");
  EXPECT_EQ(shell2.CurrentPage, 7);
  EXPECT_FALSE(CommandOf(settings2, CommandSlot::Help).Shown);
  EXPECT_EQ(image2.foreign_lines, std::vector<std::string>{"; my note"});
}

TEST_F(SettingsTest, JunkValuesFallBackAndForeignLinesAreKept) {
  disk["C:\\TW\\TW.INF"] =
      "SOUND=7\r\nDEFFILLCOL=16\r\nMOUSESPEED=abc\r\nINTERVAL= 12 \r\nPAGE=-1\r\n"
      "COLOR03=64\r\nmenubar=2\r\nMENUBAR=5\r\nFOO=bar\r\nnot a setting\r\n"
      "\r\nCOMPORT=9\nTITLETEXT=14\x1AGRID=1\r\n";
  features::LoadSettings();
  EXPECT_EQ(settings.Sound, 1);
  EXPECT_EQ(settings.DefFillCol, DefaultSettings().DefFillCol);
  EXPECT_EQ(settings.MouseSpeed, DefaultSettings().MouseSpeed);
  EXPECT_EQ(settings.Interval, 12);
  EXPECT_EQ(shell.CurrentPage, 1);
  EXPECT_EQ(settings.Palette[3], 3);
  EXPECT_EQ(settings.Colours[3], 5);  // keys ignore case; the last one wins
  EXPECT_EQ(settings.ComPort, 1);
  EXPECT_EQ(settings.Colours[2], 14);
  EXPECT_EQ(settings.Grid, 0);  // after Ctrl-Z nothing counts
  features::SaveSettings();
  std::string text = Saved();
  EXPECT_EQ(text.substr(text.size() - 24), "FOO=bar\r\nnot a setting\r\n");
  EXPECT_EQ(Line(text, "SOUND"), "1");
}

// Ports count from 1 and a button's size and alignment have their ranges:
// a value outside them is as bad as junk and gives the default, not a
// port the dialer refuses or a button the dialog cannot keep.
TEST_F(SettingsTest, ValuesOutsideTheirRangeFallBack) {
  struct Case {
    const char* line;
    uint8_t SettingsRecord::*field;
  } cases[] = {{"COMPORT=0", &SettingsRecord::ComPort},
               {"PRINTERPORT=0", &SettingsRecord::PrinterPort},
               {"PRINTERPORT=4", &SettingsRecord::PrinterPort},
               {"DEFFONTSIZE=0", &SettingsRecord::DefFontSize},
               {"DEFFONTSIZE=11", &SettingsRecord::DefFontSize},
               {"DEFBTNALIGN=3", &SettingsRecord::DefBtnAlign}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    disk["C:\\TW\\TW.INF"] = std::string(c.line) + "\r\n";
    features::LoadSettings();
    EXPECT_EQ(settings.*c.field, DefaultSettings().*c.field);
  }
  disk["C:\\TW\\TW.INF"] = "COMPORT=4\r\nPRINTERPORT=3\r\nDEFFONTSIZE=10\r\nDEFBTNALIGN=2\r\n";
  features::LoadSettings();
  EXPECT_EQ(settings.ComPort, 4);
  EXPECT_EQ(settings.PrinterPort, 3);
  EXPECT_EQ(settings.DefFontSize, 10);
  EXPECT_EQ(settings.DefBtnAlign, 2);
}

// Whatever a damaged file holds, what is written back reads back the same.
TEST_F(SettingsTest, DamagedFilesSettleAfterOneSave) {
  features::SettingsImage good{&settings, &shell, {"FOO=bar"}};
  std::string text = features::FormatSettings(good);
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    std::string bytes = text;
    for (int d = 0; d < 10; ++d) bytes[random() % bytes.size()] = static_cast<char>(random());
    ShellState shell2;
    SettingsRecord settings2;
    features::SettingsImage once{&settings2, &shell2, {}};
    features::ParseSettings(bytes, once);
    std::string written = features::FormatSettings(once);
    features::SettingsImage twice{&settings2, &shell2, {}};
    features::ParseSettings(written, twice);
    EXPECT_EQ(features::FormatSettings(twice), written) << "round " << round;
  }
}

TEST_F(SettingsTest, UnreadableFileIsNeverOverwritten) {
  disk["C:\\TW\\TW.INF"] = "SOUND=0\r\n";
  read_status = 5;
  features::LoadSettings();
  EXPECT_EQ(settings.Sound, 1);
  features::SaveSettings();
  EXPECT_EQ(Saved(), "SOUND=0\r\n");
}

TEST_F(SettingsTest, PlainPasswordsAreStoredAsHashes) {
  disk["C:\\TW\\TW.INF"] = "PLOAD=Secret1\r\nPEXIT=\r\nPDOS=averyveryverylongword\r\n";
  features::LoadSettings();
  EXPECT_EQ(CommandOf(settings, CommandSlot::Load).Password, "Secret1");
  EXPECT_EQ(CommandOf(settings, CommandSlot::Dos).Password, "averyveryver");
  features::SaveSettings();
  std::string text = Saved();
  EXPECT_EQ(text.find("Secret1"), std::string::npos);
  EXPECT_EQ(Line(text, "PEXIT"), "");
  std::string hash = Line(text, "PLOAD");
  ASSERT_TRUE(features::IsPasswordHash(hash)) << hash;

  features::LoadSettings();
  const FeatureOperations& ops = features::Operations();
  std::string_view stored = CommandOf(settings, CommandSlot::Load).Password;
  EXPECT_EQ(stored, hash);
  // Hashed as the password prompt gives it: in upper case.
  EXPECT_TRUE(ops.PasswordMatches(stored, "SECRET1"));
  EXPECT_FALSE(ops.PasswordMatches(stored, "Secret1"));
  EXPECT_FALSE(ops.PasswordMatches(stored, "secret1"));
  EXPECT_FALSE(ops.PasswordMatches(stored, ""));
  EXPECT_TRUE(ops.PasswordMatches("", "anything"));
  // A stored hash is written back as it is, not hashed again.
  features::SaveSettings();
  EXPECT_EQ(Line(Saved(), "PLOAD"), hash);
}

}  // namespace
