// What a list box puts on the screen: the icons, the cut of long entries,
// the cursor and the thumb's place on its track.
#include <gtest/gtest.h>

#include "list_box_fixture.h"

namespace {

class ListDrawTest : public ListBoxTest {
 protected:
  // A name list of 100 entries in 10 rows.
  uint8_t HundredNames() {
    std::vector<std::string> files;
    for (int i = 0; i < 100; ++i) files.push_back("M" + std::to_string(1000 + i) + ".MNU");
    StartTree(files);
    return Open(ListKind::NameList, "C:\\", "*.MNU", false, 110);
  }
};

ListEntry Entry(std::string_view text, uint8_t attr, bool selected = false) {
  ListEntry e;
  e.Text = text;
  e.Attr = attr;
  e.Selected = selected;
  return e;
}

TEST_F(ListDrawTest, IconsSitLeftOfTheTextInTheirColours) {
  StartTree({"EMPTY/"});
  uint8_t slot = Open(ListKind::FileList, "C:\\EMPTY", "*.*");
  Box(slot).InteriorColour = 3;  // apart from every icon colour
  struct Case {
    const char* text;
    uint8_t attr;
    bool colour_display;
    int dx, dy;
    uint8_t colour;
  };
  const Case cases[] = {
      {"C:", kDriveEntry, true, 2, 1, 0},        // box corner
      {"C:", kDriveEntry, true, 5, 3, 7},        // face
      {"C:", kDriveEntry, true, 8, 5, 0},        // slot across the middle
      {"C:", kDriveEntry, true, 5, 2, 15},       // light edge
      {"C:", kDriveEntry, true, 14, 6, 0},       // shadow edge
      {"C:", kDriveEntry, false, 5, 2, 7},       // no edges on two colours
      {"DOS", dos::kDirectory, true, 5, 5, 14},  // folder
      {"DOS", dos::kDirectory, true, 5, 1, 0},   // tab
      {"DOS", dos::kDirectory, true, 5, 2, 14},  // tab inside
      {"DOS", dos::kDirectory, true, 8, 5, 14},  // no arrow
      {"\\", dos::kDirectory, true, 8, 5, 0},    // up arrow shaft
      {"\\", dos::kDirectory, true, 7, 4, 0},    // up arrow head
      {"..", dos::kDirectory, true, 9, 5, 0},    // left arrow shaft
      {"..", dos::kDirectory, true, 6, 6, 0},    // left arrow head
      {"..", dos::kDirectory, true, 12, 5, 14},  // past the arrow
      {"EDIT.COM", 0x20, true, 5, 6, 12},        // program
      {"EDIT.COM", 0x20, true, 5, 3, 0},         // its top band
      {"RUN.BAT.OLD", 0x20, true, 5, 6, 12},     // ".BAT" anywhere
      {"NOTES.TXT", 0x20, true, 3, 8, 15},       // page
      {"NOTES.TXT", 0x20, true, 12, 2, 0},       // folded corner
      {"NOTES.TXT", 0x20, true, 14, 2, 3},       // cut off the page
      {"NOTES.TXT", 0x20, true, 6, 3, 7},        // lines of text
      {"NOTES.TXT", 0x20, false, 6, 3, 0},       // black on two colours
  };
  for (const Case& c : cases) {
    Screen.ColourDisplay = c.colour_display;
    DrawEntry(slot, 10, 10, 200, 10, Entry(c.text, c.attr));
    EXPECT_EQ(Px(10 + c.dx, 10 + c.dy), c.colour)
        << c.text << " at " << c.dx << "," << c.dy << " colour display " << c.colour_display;
  }
}

TEST_F(ListDrawTest, RowsShowTheirTextOrItsEndAndSelectedRowsAreInverted) {
  StartTree({"EMPTY/"});
  uint8_t slot = Open(ListKind::FileList, "C:\\EMPTY", "*.*");
  Box(slot).InteriorColour = 3;
  RecordText();
  const std::string deep = "UTIL\\ARCHIVES\\OLD\\TOOLS\\PACKER.EXE";  // 34 characters
  DrawEntry(slot, 10, 10, 200, 10, Entry(deep, 0x20));                // room for 22 with an icon
  DrawEntry(slot, 10, 30, 200, 10, Entry("PLAIN", 0x20, true));
  Box(slot).Kind = ListKind::NameList;  // no icons: room for 24
  DrawEntry(slot, 10, 50, 200, 10, Entry(deep, 0x20));
  std::vector<std::string> lines = TextLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 23), " " + deep.substr(12));
  EXPECT_EQ(lines[0].substr(0, 3), "29 ");  // after the icon
  EXPECT_EQ(lines[2].substr(lines[2].size() - 25), " " + deep.substr(10));
  EXPECT_EQ(lines[2].substr(0, 3), "15 ");
  EXPECT_EQ(Px(208, 35), 0);  // selected: black
  EXPECT_EQ(Px(208, 15), 3);
  EXPECT_NE(lines[1].find(" 15 "), std::string::npos) << lines[1];  // in white
}

TEST_F(ListDrawTest, TheCursorIsADottedRectangleThatADoubleDrawErases) {
  StartTree({"A.EXE", "B.EXE", "C.EXE"});
  uint8_t slot = Open(ListKind::ProgramList, "C:\\");
  std::vector<uint8_t> with_cursor = Pixels();
  ToggleCursor(slot);
  std::vector<uint8_t> without = Pixels();
  EXPECT_NE(without, with_cursor);
  ToggleCursor(slot);
  EXPECT_EQ(Pixels(), with_cursor);
  // Only the rectangle around the current row changed.
  const ListArea& a = Box(slot).Areas[kItemArea];
  int top = a.Y + 2, bottom = top + Screen.CellHeight + 2;
  for (size_t i = 0; i < without.size(); ++i) {
    if (without[i] == with_cursor[i]) continue;
    int x = static_cast<int>(i) % 640, y = static_cast<int>(i) / 640;
    ASSERT_TRUE(y == top || y == bottom || x == a.X + 3 || x == a.X + a.W - 3) << x << "," << y;
    ASSERT_TRUE(y >= top && y <= bottom) << x << "," << y;
  }
}

TEST_F(ListDrawTest, HomeAndEndPutTheThumbAtTheEndsOfItsTrack) {
  uint8_t slot = HundredNames();
  ListBox& box = Box(slot);
  ASSERT_EQ(box.Rows, 10);
  ASSERT_EQ(box.Count, 100);
  const ListArea& track = box.Areas[kScrollTrack];
  const int16_t& thumb_y = box.Areas[kScrollThumb].Y;
  Run("key End\nkey Home\n");
  EXPECT_EQ(NextAnswer(), 0);
  EXPECT_EQ(box.Current, 99);
  EXPECT_EQ(box.Top, 90);
  EXPECT_EQ(thumb_y, track.Y + track.H - FileLists.ScrollButtonHeight + 3);
  EXPECT_EQ(NextAnswer(), 0);
  EXPECT_EQ(box.Current, 0);
  EXPECT_EQ(box.Top, 0);
  EXPECT_EQ(thumb_y, track.Y + 3);
}

TEST_F(ListDrawTest, TheThumbOfATextViewLongerThan32767LinesFollowsItsText) {
  std::string text;
  for (int i = 1; i <= 40000; ++i) text += std::to_string(i) + "\n";
  StartTree({});
  tree_.Write("c/LONG.TXT", text);
  uint8_t slot = Open(ListKind::TextView, "C:\\LONG.TXT");
  ListBox& box = Box(slot);
  ASSERT_EQ(box.Count, 40000);
  const ListArea& track = box.Areas[kScrollTrack];
  const int16_t travel = track.H - FileLists.ScrollButtonHeight;
  struct Case {
    const char* key;
    int32_t top;
    int thumb_offset;
  } cases[] = {
      {"End", 40000 - box.Rows, travel},
      {"PgUp", 40000 - 2 * box.Rows, travel * (40000 - 2 * box.Rows) / (40000 - box.Rows)},
      {"Home", 0, 0},
  };
  for (const Case& c : cases) {
    Run(std::string("key ") + c.key + "\n");
    EXPECT_EQ(NextAnswer(), 0);
    EXPECT_EQ(box.Top, c.top) << c.key;
    EXPECT_NEAR(box.Areas[kScrollThumb].Y, track.Y + c.thumb_offset + 3, 1) << c.key;
  }
}

TEST_F(ListDrawTest, ScrollStepsKeepTheCursorOnItsRow) {
  uint8_t slot = HundredNames();
  ListBox& box = Box(slot);
  struct Case {
    int32_t top, current;
    ScrollStep step;
    int32_t new_top;
  };
  const Case cases[] = {
      {85, 87, ScrollStep::PageDown, 90}, {5, 8, ScrollStep::PageUp, 0},
      {50, 50, ScrollStep::PageDown, 60}, {60, 69, ScrollStep::PageUp, 50},
      {0, 3, ScrollStep::LineUp, 0},      {90, 95, ScrollStep::LineDown, 90},
      {40, 45, ScrollStep::LineDown, 41}, {40, 45, ScrollStep::LineUp, 39},
  };
  for (const Case& c : cases) {
    box.Top = c.top;
    box.Current = c.current;
    Scroll(slot, c.step);
    EXPECT_EQ(box.Top, c.new_top) << c.top << " step " << int(c.step);
    EXPECT_EQ(box.Current - box.Top, c.current - c.top) << c.top << " step " << int(c.step);
  }
}

}  // namespace
