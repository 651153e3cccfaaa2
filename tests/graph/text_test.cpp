// Text: the default font, justification, sizes, direction, the stroked fonts
// staged with the product, and the text log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graph/default_font.h"
#include "platform/graph/stroke_font.h"
#include "tests/graph/graph_test_util.h"

namespace {

using graph_test::Grid;

// The bounding box of the pixels in a colour.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Box Inked(uint8_t colour) {
  const graph::Framebuffer& fb = graph::Screen();
  Box b;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (fb.pixels[static_cast<size_t>(y * fb.width + x)] == colour) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

class TextTest : public graph_test::ScreenTest {};

TEST(DefaultFont, EveryCharacterButTheBlanksHasPixels) {
  for (int code = 0; code < 256; ++code) {
    bool blank = true;
    for (uint8_t row : graph::kDefaultFont[static_cast<size_t>(code)]) blank = blank && row == 0;
    bool should_be_blank = code == 0 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(blank, should_be_blank) << "code " << std::hex << code;
  }
  // The page arrows of the menu bar are triangles, not the arrows 18h and 19h.
  EXPECT_NE(graph::kDefaultFont[0x1E], graph::kDefaultFont[0x18]);
  EXPECT_NE(graph::kDefaultFont[0x1F], graph::kDefaultFont[0x19]);
}

TEST_F(TextTest, BitmapGlyphIsDrawnRowByRow) {
  graph::SetColor(14);
  graph::OutTextXY(0, 0, "\x9E");
  std::vector<std::string> rows = Grid(0, 0, 8, 8);
  for (size_t r = 0; r < 8; ++r) {
    std::string want;
    for (int c = 0; c < 8; ++c) want += ((graph::kDefaultFont[0x9E][r] >> (7 - c)) & 1) ? 'E' : '.';
    EXPECT_EQ(rows[r], want) << "row " << r;
  }
}

TEST_F(TextTest, JustificationPlacesTheBox) {
  struct Case {
    int16_t horiz, vert;
    int left, top;
  } cases[] = {
      {graph::LEFT_TEXT, graph::TOP_TEXT, 100, 100},
      {graph::CENTER_TEXT, graph::CENTER_TEXT, 92, 96},
      {graph::RIGHT_TEXT, graph::BOTTOM_TEXT, 84, 92},
      {graph::LEFT_TEXT, graph::CENTER_TEXT, 100, 96},
  };
  for (const Case& c : cases) {
    graph::ClearDevice();
    graph::SetTextJustify(c.horiz, c.vert);
    graph::SetColor(15);
    graph::OutTextXY(100, 100, "\xDB\xDB");  // two full blocks show the whole box
    Box b = Inked(15);
    EXPECT_EQ(b.left, c.left) << c.horiz << "," << c.vert;
    EXPECT_EQ(b.top, c.top) << c.horiz << "," << c.vert;
    EXPECT_EQ(b.right - b.left + 1, 16);
    EXPECT_EQ(b.bottom - b.top + 1, 8);
  }
}

TEST_F(TextTest, CharacterSizeMultipliesTheDefaultFont) {
  graph::SetTextStyle(graph::DEFAULT_FONT, graph::HORIZ_DIR, 3);
  EXPECT_EQ(graph::TextWidth("AB"), 48);
  EXPECT_EQ(graph::TextHeight("AB"), 24);
  graph::SetColor(2);
  graph::OutTextXY(10, 10, "\xDB");
  Box b = Inked(2);
  EXPECT_EQ(b.right - b.left + 1, 24);
  EXPECT_EQ(b.bottom - b.top + 1, 24);
}

TEST_F(TextTest, VerticalTextRunsUpwards) {
  graph::SetTextStyle(graph::DEFAULT_FONT, graph::VERT_DIR, 1);
  graph::SetColor(3);
  graph::OutTextXY(50, 50, "\xDB_");  // a block, then an underscore above it
  Box b = Inked(3);
  EXPECT_EQ(b.left, 50);
  EXPECT_EQ(b.right, 57);
  EXPECT_EQ(b.top, 50);
  EXPECT_EQ(b.bottom, 65);
  EXPECT_EQ(graph::GetPixel(50, 58), 3) << "the block is the lower half";
  EXPECT_EQ(graph::GetPixel(57, 53), 3) << "the underscore's line turns to the right edge";
  EXPECT_EQ(graph::GetPixel(50, 53), 0);
}

TEST_F(TextTest, TextIsClippedToTheViewPort) {
  graph::SetViewPort(0, 0, 11, 479, true);
  graph::SetColor(1);
  graph::OutTextXY(0, 0, "\xDB\xDB");
  EXPECT_EQ(Inked(1).right, 11);
}

TEST_F(TextTest, OutTextMovesOnOnlyWhenLeftJustified) {
  graph::MoveTo(10, 10);
  graph::OutText("abc");
  EXPECT_EQ(graph::GetX(), 34);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::TOP_TEXT);
  graph::OutText("abc");
  EXPECT_EQ(graph::GetX(), 34);
}

TEST_F(TextTest, BadJustificationIsRefused) {
  graph::SetTextJustify(3, 0);
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::TextSettingsType t;
  graph::GetTextSettings(t);
  EXPECT_EQ(t.horiz, graph::LEFT_TEXT);
  EXPECT_EQ(t.vert, graph::TOP_TEXT);
}

class StrokedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!graph_test::MapStageAsC()) GTEST_SKIP() << "the DOS layer cannot map drive C:";
    graph::GraphReset();
    graph::OpenScreen(640, 480, 16, "C:\\");
  }
  void TearDown() override {
    graph::GraphReset();
    dos::ResetDos();
  }
};

// The height in pixels of a capital H in the font sized as the menu buttons
// size it: tenths of the design size for three fonts, thirtieths for others.
int CapHeight(const char* name, int16_t size) {
  graph::ClearDevice();
  int16_t font = graph::InstallUserFont(name);
  EXPECT_EQ(graph::GraphResult(), graph::grOk) << name;
  graph::SetTextStyle(font, graph::HORIZ_DIR, 1);
  std::string n = name;
  int16_t d = (n == "LITT" || n == "MODN" || n == "THIN") ? 10 : 30;
  graph::SetUserCharSize(size, d, size, d);
  graph::SetColor(9);
  graph::OutTextXY(100, 100, "H");
  Box b = Inked(9);
  return b.bottom - b.top + 1;
}

TEST_F(StrokedTextTest, OneSizeNumberGivesCapitalsOfAboutThatManyPixels) {
  for (const char* name : {"LITT", "MODN", "THIN", "TRIP", "SANS", "GOTH", "SCRI", "SIMP", "TSCR",
                           "LCOM", "EURO", "BOLD"}) {
    EXPECT_NEAR(CapHeight(name, 10), 10, 1) << name;
    EXPECT_NEAR(CapHeight(name, 20), 20, 1) << name;
  }
}

TEST_F(StrokedTextTest, AccentedLettersAreTheLetterWithAnAccentAbove) {
  for (const char* name : {"LITT", "TRIP", "GOTH"}) {
    graph::SetTextStyle(graph::InstallUserFont(name), graph::HORIZ_DIR, 1);
    graph::SetUserCharSize(20, 10, 20, 10);
    graph::SetColor(6);
    graph::ClearDevice();
    graph::OutTextXY(50, 50, "e");
    std::vector<uint8_t> plain = graph::Screen().pixels;
    Box e = Inked(6);
    graph::ClearDevice();
    graph::OutTextXY(50, 50, "\x82");  // e acute
    Box accented = Inked(6);
    EXPECT_LT(accented.top, e.top - 2) << name;
    EXPECT_EQ(accented.bottom, e.bottom) << name;
    EXPECT_EQ(graph::TextWidth("\x82"), graph::TextWidth("e")) << name;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] == 6) {
        ASSERT_EQ(graph::Screen().pixels[i], 6) << name << " keeps the letter";
      }
    }
  }
}

TEST_F(StrokedTextTest, SizesScaleWidthAndHeight) {
  int16_t font = graph::InstallUserFont("TRIP");
  EXPECT_EQ(font, graph::TRIPLEX_FONT) << "a name the library knows keeps its number";
  graph::SetTextStyle(font, graph::HORIZ_DIR, 1);
  graph::SetUserCharSize(30, 30, 30, 30);
  int16_t width = graph::TextWidth("Menu"), height = graph::TextHeight("Menu");
  graph::SetUserCharSize(15, 30, 15, 30);
  EXPECT_NEAR(graph::TextWidth("Menu"), width / 2, 1);
  EXPECT_NEAR(graph::TextHeight("Menu"), height / 2, 1);
  EXPECT_GT(graph::TextWidth("MMMM"), graph::TextWidth("iiii"));
}

TEST_F(StrokedTextTest, CentredStrokedTextIsCentredOnThePoint) {
  graph::SetTextStyle(graph::InstallUserFont("SANS"), graph::HORIZ_DIR, 1);
  graph::SetUserCharSize(20, 30, 20, 30);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::CENTER_TEXT);
  graph::SetColor(4);
  graph::OutTextXY(320, 240, "HHHH");
  Box b = Inked(4);
  EXPECT_NEAR((b.left + b.right) / 2, 320, 2);
  EXPECT_LT(b.top, 240);
  EXPECT_GT(b.bottom, 236);
}

TEST_F(StrokedTextTest, MissingFontLeavesTheDefaultFont) {
  int16_t font = graph::InstallUserFont("NOSUCH");
  EXPECT_EQ(graph::GraphResult(), graph::grFontNotFound);
  graph::SetTextStyle(font, graph::HORIZ_DIR, 1);
  EXPECT_EQ(graph::GraphResult(), graph::grFontNotFound);
  graph::TextSettingsType t;
  graph::GetTextSettings(t);
  EXPECT_EQ(t.font, graph::DEFAULT_FONT);
  EXPECT_EQ(graph::TextWidth("ab"), 16);
  EXPECT_EQ(graph::InstallUserFont("nosuch.chr"), font) << "the name is registered once";
}

TEST_F(StrokedTextTest, InvalidFontNumberIsReported) {
  graph::SetTextStyle(graph::MAX_FONTS, graph::HORIZ_DIR, 1);
  EXPECT_EQ(graph::GraphResult(), graph::grInvalidFontNum);
  graph::SetTextStyle(15, graph::HORIZ_DIR, 1);  // a free slot
  EXPECT_EQ(graph::GraphResult(), graph::grInvalidFontNum);
}

TEST(StrokeFontFile, MalformedFilesAreRefused) {
  const char* good =
      "TWCHR 1\nNAME X\nSCALE 500\nASCENT 9\nDESCENT 2\n65 8 0,0 4,-9 8,0 | 2,-4 6,-4\n";
  graph::StrokeFont font;
  ASSERT_TRUE(graph::ParseStrokeFont(good, font));
  EXPECT_EQ(font.scale_permille, 500);
  EXPECT_EQ(font.glyphs['A'].advance, 8);
  ASSERT_EQ(font.glyphs['A'].points.size(), 5u);
  EXPECT_FALSE(font.glyphs['A'].points[3].pen_down);
  EXPECT_TRUE(font.glyphs['A'].points[4].pen_down);
  EXPECT_EQ(graph::GlyphFor(font, 'B'), nullptr) << "no glyph and no question mark";
  const char* bad[] = {
      "",
      "TWCHR 2\n",
      "TWCHR 1\nSCALE 0\n",
      "TWCHR 1\nSCALE -5\n",
      "TWCHR 1\nWIDTH 5\n",
      "TWCHR 1\n256 8 0,0\n",
      "TWCHR 1\n65 8 0,0 4\n",
      "TWCHR 1\n65 8 0,0 400,1\n",
      "TWCHR 1\n65 x\n",
  };
  for (const char* text : bad) EXPECT_FALSE(graph::ParseStrokeFont(text, font)) << text;
}

class TextLogTest : public graph_test::ScreenTest {
 protected:
  void SetUp() override {
    graph_test::ScreenTest::SetUp();
    path_ = std::filesystem::temp_directory_path() / ("tw-textlog-" + std::to_string(getpid()));
    setenv("TW_TEXTLOG", path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TW_TEXTLOG");
    std::filesystem::remove(path_);
    graph_test::ScreenTest::TearDown();
  }
  std::string Log() {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path path_;
};

TEST_F(TextLogTest, EveryTextIsLoggedWhereItLandsInUtf8) {
  graph::SetViewPort(10, 20, 300, 300, true);
  graph::SetColor(14);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::CENTER_TEXT);
  graph::OutTextXY(50, 50,
                   "Price \x9C"
                   "5");
  graph::TextLogMark("after");
  graph::SetTextStyle(graph::DEFAULT_FONT, graph::HORIZ_DIR, 2);
  graph::SetTextJustify(graph::LEFT_TEXT, graph::TOP_TEXT);
  graph::OutTextXY(0, 0, "x");
  graph::OutTextXY(0, 0, "");
  EXPECT_EQ(Log(),
            "28 66 14 DEFAULT 1 Price \xC2\xA3"
            "5\n--- after\n10 20 14 DEFAULT 2 x\n");
}

TEST_F(TextLogTest, StrokedSizesAreLoggedAsTheirRatio) {
  if (!graph_test::MapStageAsC()) GTEST_SKIP() << "the DOS layer cannot map drive C:";
  graph::OpenScreen(640, 480, 16, "C:\\");
  graph::SetTextStyle(graph::InstallUserFont("LITT"), graph::HORIZ_DIR, 1);
  graph::SetUserCharSize(15, 10, 15, 10);
  graph::OutTextXY(0, 0, "Hi");
  std::string log = Log();
  EXPECT_NE(log.find(" LITT 15/10 Hi\n"), std::string::npos) << log;
  dos::ResetDos();
}

}  // namespace
