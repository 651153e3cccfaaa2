// The menu loader on real files in a temporary drive, and the round trip
// through the module's writer.
#include "shell/menu_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "features/menu_writer.h"
#include "features/operations.h"
#include "features/services.h"
#include "shell/item_store.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"
#include "tests/handoff/temp_drive.h"

namespace {

std::vector<int16_t> shown_errors;

constexpr const char* kHead = "Tarnwell-1.07\r\n\r\n";

struct MenuFileTest : ::testing::Test {
  TempDrive drive;

  void SetUp() override {
    ASSERT_TRUE(drive.mapped());
    ResetShellState();
    Hooks = ShellHooks{};
    Hooks.ShowError = [](int16_t code) { shown_errors.push_back(code); };
    shown_errors.clear();
    features::UseServices(&Services());
    UseFeatureOperations(&features::Operations());
  }
  void TearDown() override {
    FreeAllItems();
    LimitAllocations(-1);
    UseFeatureOperations(nullptr);
    features::UseServices(nullptr);
    Hooks = ShellHooks{};
  }

  // Loads a file of the given bytes; the status code of the load.
  int16_t Load(const std::string& bytes) {
    drive.WriteFile("M.MNU", bytes);
    bool ok = MenuLoad("C:\\M.MNU");
    EXPECT_EQ(ok, LastMenuLoadStatus() == 0);
    return LastMenuLoadStatus();
  }

  static std::vector<const MenuItem*> Page(int page) {
    std::vector<const MenuItem*> out;
    for (const MenuItem* i = PageHead(page); i != nullptr; i = i->Next) out.push_back(i);
    return out;
  }
};

std::string Block(const std::string& numbers, const std::string& title = "T") {
  return numbers + "\r\nLITT\r\n" + title + "\r\nC:\\\r\necho hi\r\n\r\n";
}

TEST_F(MenuFileTest, NewOrHeaderOnlyMenuIsEmptyWithDefaultTitles) {
  EXPECT_TRUE(MenuLoad("C:\\NEW.MNU"));
  EXPECT_EQ(Items.ItemCount, 0);
  EXPECT_EQ(PageTable.Titles[0], kBanner);
  EXPECT_EQ(PageTable.Titles[39], "Untitled");
  EXPECT_EQ(Load("Tarnwell-1.07\r\n"), 0);
  EXPECT_EQ(Load("Tarnwell-1.07"), 0);
  EXPECT_TRUE(shown_errors.empty());
  EXPECT_FALSE(Shell.MenuModified);
}

TEST_F(MenuFileTest, EveryFailureIsAStatusCodeAndLeavesNoItems) {
  std::string good =
      std::string(kHead) + "1\r\nMain\r\n" + Block("1 4 1 2 3 65 4 0 0 9 9 0 0 0 0 0");
  struct Case {
    const char* what;
    std::string bytes;
    int16_t status;
  } cases[] = {
      {"empty file", "", 106},
      {"only Ctrl-Z", "\x1A", 106},
      {"binary junk", std::string("\x00\x01\xFE\r\n\x7F", 6), 106},
      {"another version", "Tarnwell-1.06\r\n0\r\n", 106},
      {"header with trailing blank", "Tarnwell-1.07 \r\n", 106},
      {"page count not a number", std::string(kHead) + "two\r\n", 106},
      {"page lines missing", std::string(kHead) + "3\r\nA\r\n", 106},
      {"letters among the numbers", good + Block("1 4 1 2 3 A 4 0 0 9 9 0 0 0 0 0"), 106},
      {"too few numbers", good + Block("1 4 1 2 3 65"), 106},
      {"block cut short", good + "1 4 1 2 3 65 4 0 0 9 9 0 0 0 0 0\r\nLITT\r\nTitle\r\n", 106},
      {"page count too small",
       std::string(kHead) + "1\r\nA\r\nB\r\n" + Block("1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), 106},
  };
  for (const Case& c : cases) {
    shown_errors.clear();
    EXPECT_EQ(Load(c.bytes), c.status) << c.what;
    EXPECT_EQ(Items.ItemCount, 0) << c.what;
    EXPECT_EQ(shown_errors, std::vector<int16_t>{c.status}) << c.what;
  }
  EXPECT_EQ(Load(good), 0);
  EXPECT_EQ(Items.ItemCount, 1);
}

TEST_F(MenuFileTest, DosErrorsOfTheNameAreReported) {
  struct Case {
    const char* name;
    int16_t status;
  } cases[] = {{"", 254}, {"C:\\NODIR\\X.MNU", 3}, {"Q:\\X.MNU", 15}};
  for (const Case& c : cases) {
    EXPECT_FALSE(MenuLoad(c.name)) << c.name;
    EXPECT_EQ(LastMenuLoadStatus(), c.status) << c.name;
  }
}

TEST_F(MenuFileTest, UnreadableFileIsAnInvalidFormat) {
  drive.WriteFile("LOCKED.MNU", std::string(kHead) + "0\r\n");
  std::filesystem::permissions(drive.Host("LOCKED.MNU"), std::filesystem::perms::none);
  if (std::ifstream(drive.Host("LOCKED.MNU")).good())
    GTEST_SKIP() << "running with rights that read any file";
  EXPECT_FALSE(MenuLoad("C:\\LOCKED.MNU"));
  EXPECT_EQ(LastMenuLoadStatus(), 106);
}

// A menu others may not change (a shared one, say) is read all the same.
TEST_F(MenuFileTest, ReadOnlyMenuLoads) {
  drive.WriteFile("SHARED.MNU",
                  std::string(kHead) + "1\r\nMain\r\n" + Block("1 4 0 0 0 65 0 0 0 9 9 0 0 0 0 0"));
  std::filesystem::permissions(drive.Host("SHARED.MNU"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  EXPECT_TRUE(MenuLoad("C:\\SHARED.MNU"));
  EXPECT_EQ(Items.ItemCount, 1);
  EXPECT_TRUE(shown_errors.empty());
}

TEST_F(MenuFileTest, FieldsAreReadAsTheFileGivesThem) {
  std::string long_title(50, 'x');
  std::string bytes = std::string(kHead) + "3\r\n" + long_title + "\r\nGames\xFFPW\r\n\r\n" +
                      "3 4 7 0 15 65 4 10 20 100 40 1 0 0 3 1\r\nGOTH\r\n" + std::string(90, 't') +
                      "\r\nC:\\WORK\r\nvi~ls\r\nsecret\r\n" +
                      Block("2 9 300 -1 0 -1 0 70000 -32768 0 0 -1 1 7 4 2");
  ASSERT_EQ(Load(bytes), 0);
  EXPECT_EQ(PageTable.Titles[0], std::string(40, 'x'));
  EXPECT_EQ(PageTable.Titles[1], "Games");
  EXPECT_EQ(PageTable.Passwords[1], "PW");
  EXPECT_EQ(PageTable.Titles[2], "");
  EXPECT_EQ(PageTable.Titles[3], "Untitled");
  ASSERT_EQ(Page(3).size(), 1u);
  const MenuItem& a = *Page(3)[0];
  EXPECT_EQ(a.Kind, 4);
  EXPECT_EQ(a.FillColour, 7);
  EXPECT_EQ(a.LineColour, 0);
  EXPECT_EQ(a.TextColour, 15);
  EXPECT_EQ(a.HotKey, 'A');
  EXPECT_EQ(a.FontSize, 4);
  EXPECT_EQ(a.X, 10);
  EXPECT_EQ(a.Y, 20);
  EXPECT_EQ(a.Width, 100);
  EXPECT_EQ(a.Height, 40);
  EXPECT_EQ(a.Param, 1);
  EXPECT_EQ(a.AskItemPassword, 0);
  EXPECT_EQ(a.Shape, 3);
  EXPECT_EQ(a.TextAlign, 1);
  EXPECT_EQ(a.FontName, "GOTH");
  EXPECT_EQ(a.Title, std::string(70, 't'));
  EXPECT_EQ(a.Commands, "vi~ls");
  EXPECT_EQ(a.Password, "secret");
  EXPECT_TRUE(a.Placed);
  // Numbers too wide for their fields keep their low-order bits.
  const MenuItem& b = *Page(2)[0];
  EXPECT_EQ(b.FillColour, 300 & 0xFF);
  EXPECT_EQ(b.LineColour, 255);
  EXPECT_EQ(b.HotKey, 255);
  EXPECT_EQ(b.X, static_cast<int16_t>(70000));
  EXPECT_EQ(b.Y, -32768);
  EXPECT_EQ(b.Param, -1);
  EXPECT_EQ(b.ModuleByte, 7);
}

TEST_F(MenuFileTest, PagesOutsideTheTablesAreReadAndDropped) {
  std::string pages;
  for (int p = 1; p <= 45; ++p) pages += "P" + std::to_string(p) + "\r\n";
  std::string bytes = std::string(kHead) + "45\r\n" + pages +
                      Block("41 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "lost") +
                      Block("0 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "lost too") +
                      Block("40 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "kept") + "\r\n\r\n";
  ASSERT_EQ(Load(bytes), 0);
  EXPECT_EQ(PageTable.Titles[39], "P40");
  EXPECT_EQ(Items.ItemCount, 1);
  ASSERT_EQ(Page(40).size(), 1u);
  EXPECT_EQ(Page(40)[0]->Title, "kept");
}

TEST_F(MenuFileTest, LaterItemsLieOnTopAndCtrlZEndsTheFile) {
  std::string bytes = std::string(kHead) + "1\r\nMain\r\n" +
                      Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0", "first") +
                      Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0", "second") + "\x1A" +
                      Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0", "after the end");
  ASSERT_EQ(Load(bytes), 0);
  ASSERT_EQ(Page(1).size(), 2u);
  EXPECT_EQ(Page(1)[0]->Title, "first");
  EXPECT_EQ(Page(1)[1]->Title, "second");
}

TEST_F(MenuFileTest, NoMemoryFreesWhatWasRead) {
  std::string bytes = std::string(kHead) + "1\r\nMain\r\n";
  for (int i = 0; i < 3; ++i) bytes += Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0");
  LimitAllocations(2);
  EXPECT_EQ(Load(bytes), -100);
  EXPECT_EQ(Items.ItemCount, 0);
  EXPECT_EQ(PageHead(1), nullptr);
}

// A line end split between two 10,240-byte reads still ends one line.
TEST_F(MenuFileTest, LinesAcrossTheReadBufferStayWhole) {
  for (int split = 10238; split <= 10241; ++split) {
    std::string bytes = std::string(kHead) + "1\r\nMain\r\n";
    int count = 0;
    const std::string numbers = "1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0\r\nLITT\r\nT\r\nD\r\n";
    while (bytes.size() + numbers.size() + 70 < static_cast<size_t>(split)) {
      bytes += Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0");
      ++count;
    }
    bytes += numbers;
    bytes += std::string(split - bytes.size(), 'c') + "\r\npw\r\n";
    bytes += Block("1 4 0 0 0 0 0 0 0 9 9 0 0 0 0 0", "last");
    ASSERT_EQ(Load(bytes), 0) << split;
    std::vector<const MenuItem*> items = Page(1);
    ASSERT_EQ(items.size(), static_cast<size_t>(count + 2)) << split;
    EXPECT_EQ(items[count]->Password, "pw") << split;
    EXPECT_EQ(items[count + 1]->Title, "last") << split;
    FreeAllItems();
  }
}

// Damaged copies of a good menu: every load ends with a status code, and a
// failed one leaves nothing behind.
TEST_F(MenuFileTest, DamagedFilesNeverBreakTheLoader) {
  std::string good = std::string(kHead) + "2\r\nMain\r\nGames\xFFPW\r\n";
  for (int i = 0; i < 6; ++i) good += Block("1 4 7 0 15 65 4 10 20 100 40 1 0 0 3 1", "Title~two");
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    int damage = 1 + static_cast<int>(random() % 8);
    for (int d = 0; d < damage; ++d) {
      size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = static_cast<char>(random());
          break;
        case 1:
          bytes.erase(at, 1 + random() % 20);
          break;
        default:
          bytes.insert(at, std::string(1 + random() % 100, static_cast<char>(random())));
      }
      if (bytes.empty()) bytes = "x";
    }
    int16_t status = Load(bytes);
    if (status != 0) {
      EXPECT_EQ(Items.ItemCount, 0) << "round " << round;
    }
    int32_t linked = 0;
    for (int page = 1; page <= kPageCount; ++page)
      linked += static_cast<int32_t>(Page(page).size());
    EXPECT_EQ(linked, Items.ItemCount) << "round " << round;
    FreeAllItems();
  }
}

TEST_F(MenuFileTest, SavedMenuLoadsBackTheSame) {
  ResetPageTable();
  PageTable.ModifyPassword = "boss";
  PageTable.Titles[0] = "Main Menu";
  PageTable.Titles[6] = "Games";
  PageTable.Passwords[6] = "PW";
  const char* titles[] = {"Shell", "Editor~vi", "", "Back"};
  for (int i = 0; i < 4; ++i) {
    MenuItem* m = NewItem();
    m->Kind = i == 3 ? 5 : 4;
    m->Shape = static_cast<uint8_t>(i);
    m->FillColour = static_cast<uint8_t>(i + 1);
    m->HotKey = static_cast<uint8_t>('A' + i);
    m->X = static_cast<int16_t>(-10 * i);
    m->Y = 32000;
    m->Width = 100;
    m->Height = 40;
    m->Param = i == 3 ? -1 : 1;
    m->AskItemPassword = 1;
    m->ModuleByte = 200;
    m->TextAlign = 2;
    m->Title = titles[i];
    m->Directory = "!USER\\WORK";
    m->Commands = "cd [Dir]~ls";
    m->Password = "p" + std::to_string(i);
    m->FontName = "SCRI";
    m->Placed = true;
    AppendItem(i < 2 ? 1 : 7, m);
  }
  std::string first = features::FormatMenu(PageTable, Items);
  ASSERT_EQ(SaveMenu("C:\\ROUND.MNU"), 0);
  EXPECT_EQ(drive.ReadFile("ROUND.MNU"), first);
  FreeAllItems();
  ASSERT_TRUE(MenuLoad("C:\\ROUND.MNU"));
  EXPECT_EQ(features::FormatMenu(PageTable, Items), first);
  EXPECT_EQ(PageTable.Passwords[6], "PW");
  EXPECT_EQ(Items.ItemCount, 4);
  EXPECT_EQ(Page(7)[1]->Param, -1);
}

TEST_F(MenuFileTest, SaveErrorsAreReported) {
  EXPECT_EQ(SaveMenu("C:\\NODIR\\X.MNU"), 3);
  EXPECT_EQ(SaveMenu(""), 254);
  EXPECT_EQ(shown_errors, (std::vector<int16_t>{3, 254}));
  EXPECT_FALSE(drive.Exists("NODIR"));
}

}  // namespace
