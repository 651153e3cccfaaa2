#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "tests/dos/temp_tree.h"

namespace {

TEST(DriveMap, BadValuesOfTheVariableStopTheStartWithAMessage) {
  TempTree tree;
  // Ten levels below C:\ make a DOS path of 92 characters.
  const std::string deep =
      "A2345678/B2345678/C2345678/D2345678/E2345678/F2345678/G2345678/"
      "H2345678/I2345678/J2345678";
  struct Case {
    std::string drives;
    const char* says;
    std::string cwd = "";
  } cases[] = {
      {"C", "X=/host/dir"},
      {"1=/", "X=/host/dir"},
      {"C=", "X=/host/dir"},
      {"CD=/", "X=/host/dir"},
      {"C=" + tree.Path("missing"), "not an existing directory"},
      {"C=/;C=" + tree.root(), "twice"},
      {"C=" + tree.Path("sub"), "outside every drive"},
      {"C=" + tree.root(), "longer than the 79 characters", deep},
  };
  tree.MakeDirs("sub");
  tree.MakeDirs(deep);
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(tree.Start(c.drives, c.cwd, &error)) << c.drives;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.drives << ": " << error;
    EXPECT_NE(error.find("TW_DRIVES"), std::string::npos) << c.drives << ": " << error;
  }
}

TEST(DriveMap, TheCurrentDirectoryComesFromTheLongestMatchingDrive) {
  TempTree tree;
  tree.MakeDirs("share/Menus/Old");
  ASSERT_TRUE(tree.Start("C=/;d=" + tree.Path("share") + ";", "share/Menus/Old"));
  EXPECT_EQ(dos::GetCurrentDrive(), 3);
  PathText dir;
  EXPECT_EQ(dos::GetCurrentDir(dos::kDefaultDrive, &dir), dos::kOk);
  EXPECT_EQ(dir, "D:\\MENUS\\OLD");
  EXPECT_EQ(dos::GetCurrentDir(2, &dir), dos::kOk);
  EXPECT_EQ(dir, "C:\\");
  EXPECT_EQ(dos::GetCurrentDir(4, &dir), dos::kInvalidDrive);
}

TEST(DriveMap, UnsetVariableMapsTheHostRootAsC) {
  TempTree tree;
  tree.MakeDirs("a");
  dos::ResetDos();
  unsetenv("TW_DRIVES");
  std::filesystem::current_path(tree.Path("a"));
  std::string error;
  ASSERT_TRUE(dos::StartDos(&error)) << error;
  // The temporary directory's alias depends on its neighbours in /tmp, which
  // other tests change meanwhile; the shape is what counts.
  PathText dir;
  EXPECT_EQ(dos::GetCurrentDrive(), 2);
  dos::GetCurrentDir(dos::kDefaultDrive, &dir);
  EXPECT_EQ(dir.view().substr(0, 3), "C:\\");
  EXPECT_TRUE(dir.view().ends_with("\\A")) << dir.view();
}

TEST(DriveMap, DefaultMappingsApplyOnlyWhereTheVariableIsSilent) {
  TempTree tree;
  tree.MakeDirs("floppy");
  tree.MakeDirs("other");
  dos::ResetDos();
  ASSERT_TRUE(dos::MapDefaultDrive('A', tree.Path("floppy")));
  ASSERT_TRUE(dos::MapDefaultDrive('B', tree.Path("floppy")));
  setenv("TW_DRIVES", ("C=" + tree.root() + ";B=" + tree.Path("other")).c_str(), 1);
  std::filesystem::current_path(tree.root());
  std::string error;
  ASSERT_TRUE(dos::StartDos(&error)) << error;
  EXPECT_EQ(dos::DriveHostDir(0), std::filesystem::canonical(tree.Path("floppy")).string());
  EXPECT_EQ(dos::DriveHostDir(1), std::filesystem::canonical(tree.Path("other")).string());
  // Two diskette drives: bit 0 set and a count of two less one in bits 6-7.
  EXPECT_EQ(bios::EquipmentWord() & 0xC1, 0x41);
  ASSERT_TRUE(dos::MapDefaultDrive('E', tree.Path("other")));  // after the start: at once
  EXPECT_TRUE(dos::DriveMapped(4));
  dos::ResetDos();
  EXPECT_EQ(bios::EquipmentWord() & 0xC1, 0x00);
  ASSERT_TRUE(dos::MapDrive('A', tree.Path("floppy")));
  EXPECT_EQ(bios::EquipmentWord() & 0xC1, 0x01);
  dos::ResetDos();
  ASSERT_TRUE(dos::MapDrive('B', tree.Path("floppy")));
  EXPECT_EQ(bios::EquipmentWord() & 0xC1, 0x41);  // B: alone still needs "two drives"
}

TEST(HostPaths, DosNamesResolveInsideTheirDriveOnly) {
  TempTree tree;
  tree.Write("c/Tw/Menu.mnu");
  tree.Write("c/Tw/Long Name.txt");
  tree.MakeDirs("c/Tw/Sub");
  tree.MakeDirs("d");
  ASSERT_TRUE(tree.Start("C=" + tree.Path("c") + ";D=" + tree.Path("d"), "c/Tw/Sub"));
  std::string c = std::filesystem::canonical(tree.Path("c")).string();
  struct Case {
    const char* dos_path;
    uint16_t error;
    std::string host;
  } cases[] = {
      {"C:\\TW\\MENU.MNU", 0, c + "/Tw/Menu.mnu"},
      {"c:\\tw\\menu.mnu", 0, c + "/Tw/Menu.mnu"},
      {"C:/TW/MENU.MNU", 0, c + "/Tw/Menu.mnu"},
      {"..\\MENU.MNU", 0, c + "/Tw/Menu.mnu"},
      {"..\\LONGNA~1.TXT", 0, c + "/Tw/Long Name.txt"},
      {"C:\\TW\\NEW.TXT", 0, c + "/Tw/NEW.TXT"},
      {"C:\\TW\\new.txt", 0, c + "/Tw/NEW.TXT"},
      {"C:\\TW\\SUB\\..\\..\\TW", 0, c + "/Tw"},
      {"C:\\", 0, c},
      {"C:\\TW\\", 0, c + "/Tw"},
      {"C:\\..", dos::kPathNotFound, ""},
      {"..\\..\\..\\ETC", dos::kPathNotFound, ""},
      {"C:\\NOWHERE\\X.TXT", dos::kPathNotFound, ""},
      {"C:\\TW\\MENU.MNU\\X", dos::kPathNotFound, ""},
      {"C:\\TW\\\\MENU.MNU", dos::kPathNotFound, ""},
      {"C:\\TW\\A?.TXT", dos::kPathNotFound, ""},
      {"E:\\X", dos::kInvalidDrive, ""},
      {"1:\\X", dos::kInvalidDrive, ""},
  };
  for (const Case& k : cases) {
    std::string host;
    EXPECT_EQ(dos::HostPath(k.dos_path, &host), k.error) << k.dos_path;
    if (k.error == 0) {
      EXPECT_EQ(host, k.host) << k.dos_path;
    }
  }
}

TEST(HostPaths, LinksLeadingOutOfTheDriveAreRefused) {
  TempTree tree;
  tree.Write("outside/secret.txt", "secret");
  tree.Write("c/inside.txt");
  std::filesystem::create_symlink(tree.Path("outside"), tree.Path("c/OUT"));
  std::filesystem::create_symlink(tree.Path("c/inside.txt"), tree.Path("c/IN.TXT"));
  ASSERT_TRUE(tree.Start("C=" + tree.Path("c"), "c"));
  std::string host;
  EXPECT_EQ(dos::HostPath("C:\\OUT\\SECRET.TXT", &host), dos::kAccessDenied);
  EXPECT_EQ(dos::HostPath("C:\\OUT", &host), dos::kAccessDenied);
  EXPECT_EQ(dos::HostPath("C:\\IN.TXT", &host), dos::kOk);
  dos::FindData find;
  ASSERT_EQ(dos::FindFirst("C:\\*.*", dos::kAnyFile, &find), dos::kOk);
  std::vector<std::string> names;
  do names.push_back(find.name.str());
  while (dos::FindNext(&find) == dos::kOk);
  EXPECT_EQ(names, (std::vector<std::string>{"IN.TXT", "INSIDE.TXT"}));
}

TEST(HostPaths, NoSpellingOfAPathLeavesTheDrive) {
  TempTree tree;
  tree.Write("c/A/B/FILE.TXT");
  tree.Write("c/A/Long Name/X.TXT");
  tree.Write("outside/SECRET.TXT");
  std::filesystem::create_symlink(tree.Path("outside"), tree.Path("c/A/OUT"));
  std::filesystem::create_symlink("../../outside", tree.Path("c/A/B/UP"));
  ASSERT_TRUE(tree.Start("C=" + tree.Path("c"), "c/A/B"));
  std::string root = std::filesystem::canonical(tree.Path("c")).string();
  const char* pieces[] = {"..",         ".",   "A", "B",  "OUT",  "UP", "LONGNA~1", "FILE.TXT",
                          "SECRET.TXT", "...", "",  "c:", "C:\\", "/",  "\\"};
  std::mt19937 random(11);
  int resolved = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string path;
    int parts = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < parts; ++i) {
      path += pieces[random() % std::size(pieces)];
      if (random() % 3) path += random() % 2 ? "\\" : "/";
    }
    std::string host;
    if (dos::HostPath(path, &host) != dos::kOk) continue;
    ++resolved;
    std::string real = std::filesystem::weakly_canonical(host).string();
    EXPECT_TRUE(real == root || real.starts_with(root + "/")) << path << " -> " << host;
  }
  EXPECT_GT(resolved, 300);  // the walk did reach real places
}

TEST(HostPaths, HostPathsReadBackAsDosPaths) {
  TempTree tree;
  tree.Write("c/Data Files/report.txt");
  ASSERT_TRUE(tree.Start("C=/;D=" + tree.Path("c")));
  struct Case {
    std::string host;
    bool ok;
    const char* dos_path;
  } cases[] = {
      {tree.Path("c"), true, "D:\\"},
      {tree.Path("c/Data Files/report.txt"), true, "D:\\DATAFI~1\\REPORT.TXT"},
      {tree.Path("c/Data Files/new.txt"), true, "D:\\DATAFI~1\\NEW.TXT"},
      {tree.Path("c/Data Files/../Data Files"), true, "D:\\DATAFI~1"},
      {tree.Path("c/Data Files/not short name.txt"), false, ""},
      {tree.Path("c/missing/x.txt"), false, ""},
  };
  for (const Case& k : cases) {
    std::string dos_path;
    EXPECT_EQ(dos::DosPathOf(k.host, &dos_path), k.ok) << k.host;
    if (k.ok) {
      EXPECT_EQ(dos_path, k.dos_path) << k.host;
    }
  }
  dos::ResetDos();
  ASSERT_TRUE(dos::MapDrive('D', tree.Path("c")));
  std::string dos_path;
  EXPECT_FALSE(dos::DosPathOf("/", &dos_path));
}

TEST(CurrentDirectories, EachDriveKeepsItsOwn) {
  TempTree tree;
  tree.MakeDirs("c/TW/MENUS");
  tree.MakeDirs("d/DATA");
  // C:\ and these make 79 characters, the most a path holds; ABCDE makes 80.
  const std::string longest =
      "A2345678/B2345678/C2345678/D2345678/E2345678/F2345678/G2345678/"
      "H2345678/ABCD";
  tree.MakeDirs("c/" + longest);
  tree.MakeDirs("c/" + longest + "E");
  ASSERT_TRUE(tree.Start("C=" + tree.Path("c") + ";D=" + tree.Path("d"), "c"));
  EXPECT_EQ(dos::ChangeDir("tw\\menus"), dos::kOk);
  EXPECT_EQ(dos::ChangeDir("D:\\DATA"), dos::kOk);  // selects D: as well
  EXPECT_EQ(dos::GetCurrentDrive(), 3);
  EXPECT_EQ(dos::ChangeDir("C:"), dos::kOk);
  PathText dir;
  dos::GetCurrentDir(dos::kDefaultDrive, &dir);
  EXPECT_EQ(dir, "C:\\TW\\MENUS");
  dos::GetCurrentDir(3, &dir);
  EXPECT_EQ(dir, "D:\\DATA");
  EXPECT_EQ(dos::ChangeDir("D:.."), dos::kOk);
  dos::GetCurrentDir(3, &dir);
  EXPECT_EQ(dir, "D:\\");
  struct Case {
    const char* path;
    uint16_t error;
  } failures[] = {
      {"NOWHERE", dos::kPathNotFound},
      {"..\\..\\..", dos::kPathNotFound},
      {"", dos::kPathNotFound},
      {"Q:", dos::kInvalidDrive},
      {"Q:\\X", dos::kInvalidDrive},
      {"C:\\A2345678\\B2345678\\C2345678\\D2345678\\E2345678\\F2345678\\G2345678\\H2345678\\ABCDE",
       dos::kPathNotFound},
  };
  for (const Case& k : failures) EXPECT_EQ(dos::ChangeDir(k.path), k.error) << k.path;
  EXPECT_EQ(dos::GetCurrentDrive(), 3);  // a failed change leaves everything
  EXPECT_EQ(dos::SetCurrentDrive(16), dos::kInvalidDrive);
  const char* kLongest =
      "C:\\A2345678\\B2345678\\C2345678\\D2345678\\E2345678\\F2345678\\G2345678\\H2345678\\ABCD";
  ASSERT_EQ(dos::ChangeDir(kLongest), dos::kOk);
  dos::GetCurrentDir(dos::kDefaultDrive, &dir);
  EXPECT_EQ(dir, kLongest);
  EXPECT_EQ(dos::ChangeDir("..\\ABCDE"), dos::kPathNotFound);
  dos::GetCurrentDir(dos::kDefaultDrive, &dir);
  EXPECT_EQ(dir, kLongest);  // refused, not cut
  ASSERT_EQ(dos::ChangeDir("C:\\TW\\MENUS"), dos::kOk);
  PathText full;
  EXPECT_EQ(dos::FullPath("c:..\\x.txt", &full), dos::kOk);
  EXPECT_EQ(full, "C:\\TW\\X.TXT");
}

TEST(CurrentDirectories, MakingAndRemovingDirectories) {
  TempTree tree;
  tree.Write("c/FULL/FILE.TXT");
  tree.Write("c/PLAIN.TXT");
  tree.MakeDirs("c/HERE");
  ASSERT_TRUE(tree.Start("C=" + tree.Path("c"), "c/HERE"));
  EXPECT_EQ(dos::MakeDir("C:\\new"), dos::kOk);
  EXPECT_TRUE(tree.Exists("c/NEW"));  // new names are upper case
  struct Case {
    uint16_t (*operation)(std::string_view);
    const char* path;
    uint16_t error;
  } cases[] = {
      {dos::MakeDir, "C:\\NEW", dos::kAccessDenied},
      {dos::MakeDir, "C:\\MISSING\\NEW", dos::kPathNotFound},
      {dos::RemoveDir, "C:\\FULL", dos::kAccessDenied},
      {dos::RemoveDir, "C:\\HERE", dos::kCurrentDirectory},
      {dos::RemoveDir, "C:\\", dos::kCurrentDirectory},
      {dos::RemoveDir, "C:\\PLAIN.TXT", dos::kPathNotFound},
      {dos::RemoveDir, "C:\\MISSING", dos::kPathNotFound},
      {dos::RemoveDir, "C:\\NEW", dos::kOk},
  };
  for (const Case& k : cases) EXPECT_EQ(k.operation(k.path), k.error) << k.path;
  EXPECT_FALSE(tree.Exists("c/NEW"));
}

}  // namespace
