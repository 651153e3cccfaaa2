// The pure rules of the toolkit: error texts, filters and word wrap.
#include <gtest/gtest.h>

#include "dialogs/field_edit.h"
#include "dialogs/message_boxes.h"

namespace {

TEST(ErrorMessage, EveryCodeOfTheTableAndTheRest) {
  struct Case {
    int16_t code;
    const char* text;
  } cases[] = {
      {2, "File NOT found."},
      {3, "Path does NOT exist."},
      {5, "File access denied."},
      {15, "Drive does NOT exist."},
      {17, "Cannot rename across drives."},
      {101, "Disk is full."},
      {106, "Invalid file format."},
      {150, "Disk is write protected."},
      {152, "Cannot read from drive."},
      {160, "Error writing to device."},
      {162, "Cannot read from drive."},
      {254, "Filename was not specified."},
      {-100, "Not enough memory!"},
      {4, "Unknown Error #4"},
      {-7, "Unknown Error #-7"},
      {32767, "Unknown Error #32767"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorMessage(c.code), c.text) << c.code;
}

TEST(FilterChar, AcceptedAndStoredCharacters) {
  struct Case {
    int16_t filter;
    char typed;
    int stored;  // -1: rejected
  } cases[] = {
      {0, 'a', 'a'}, {0, '!', '!'},   {0, '\x82', 0x82}, {1, '7', '7'},   {1, ',', ','},
      {1, '-', '-'}, {1, '.', '.'},   {1, '+', -1},      {1, 'a', -1},    {2, 'a', 'A'},
      {2, ' ', ' '}, {2, '5', '5'},   {2, '!', -1},      {2, '\x82', -1}, {3, 'q', 'Q'},
      {3, '!', -1},  {4, 'a', 'a'},   {4, 'Z', 'Z'},     {4, ' ', -1},    {4, '\\', '\\'},
      {4, '"', '"'}, {4, '`', '`'},   {4, '\'', '\''},   {4, '|', '|'},   {4, '~', '~'},
      {4, '*', '*'}, {4, '\x82', -1}, {9, 'a', -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterChar(c.filter, static_cast<uint8_t>(c.typed)), c.stored)
        << "filter " << c.filter << " char " << c.typed;
  }
}

WorkLines Lines(std::initializer_list<const char*> text, int16_t a, int16_t count, int16_t line,
                int16_t column) {
  WorkLines w;
  int i = 1;
  for (const char* t : text) w.lines[i++] = t;
  w.max_length = a;
  w.count = count;
  w.line = line;
  w.column = column;
  return w;
}

void ExpectLines(const WorkLines& w, std::initializer_list<const char*> text) {
  int i = 1;
  for (const char* t : text) {
    EXPECT_EQ(w.lines[i].str(), t) << "line " << i;
    ++i;
  }
  for (; i <= kMessageLines; ++i) EXPECT_EQ(w.lines[i].str(), "") << "line " << i;
}

TEST(InsertWrapped, TheLastWordFollowsTheCaretOntoTheNextLine) {
  // 40 characters: the full first line of a 40-character text.
  WorkLines w = Lines({"The quick brown fox jumps over the lazyy"}, 40, 4, 1, 40);
  ASSERT_TRUE(InsertWrapped(w, 'x'));
  ExpectLines(w, {"The quick brown fox jumps over the", "lazyyx"});
  EXPECT_EQ(w.line, 2);
  EXPECT_EQ(w.column, 6);
}

TEST(InsertWrapped, TheCaretStaysWhenTheBreakLiesAfterIt) {
  WorkLines w = Lines({"aaaa bbbb", "cc"}, 9, 3, 1, 2);
  ASSERT_TRUE(InsertWrapped(w, 'X'));
  ExpectLines(w, {"aaXaa", "bbbb cc"});
  EXPECT_EQ(w.line, 1);
  EXPECT_EQ(w.column, 3);
}

TEST(InsertWrapped, TextPushedOntoAWrittenLineStaysApartFromItsFirstWord) {
  struct Case {
    const char* first;
    int16_t column;
    const char* moved;  // line 2 afterwards; it held "cc"
    int16_t caret;      // column on line 2
  } cases[] = {
      {"aaaa bbbb", 9, "bbbbX cc", 5},  // typed at the end of the full line
      {"aaaa bbbb", 8, "bbbXb cc", 4},  // typed before its last character
      {"abcdefghi", 9, "X cc", 1},      // a word too long for the line
  };
  for (const Case& c : cases) {
    WorkLines w = Lines({c.first, "cc"}, 9, 3, 1, c.column);
    ASSERT_TRUE(InsertWrapped(w, 'X')) << c.first << " at " << c.column;
    EXPECT_EQ(w.lines[2].str(), c.moved) << c.first << " at " << c.column;
    EXPECT_EQ(w.line, 2) << c.first << " at " << c.column;
    EXPECT_EQ(w.column, c.caret) << c.first << " at " << c.column;
  }
}

TEST(InsertWrapped, AWordWithoutSpacesIsBrokenAtTheLimit) {
  WorkLines w = Lines({"abcdef"}, 6, 2, 1, 6);
  ASSERT_TRUE(InsertWrapped(w, 'g'));
  ExpectLines(w, {"abcdef", "g"});
  EXPECT_EQ(w.line, 2);
  EXPECT_EQ(w.column, 1);
}

TEST(InsertWrapped, WrapRunsOnThroughFollowingFullLines) {
  // A line of a or more characters is broken at its last space within a, so
  // "bbb ccc ddd" keeps only "bbb".
  WorkLines w = Lines({"aaa bbb", "ccc ddd", ""}, 7, 3, 1, 0);
  ASSERT_TRUE(InsertWrapped(w, 'X'));
  ExpectLines(w, {"Xaaa", "bbb", "ccc ddd"});
  EXPECT_EQ(w.line, 1);
  EXPECT_EQ(w.column, 1);
}

TEST(InsertWrapped, AFullLastLineRefusesTheInsertionAndChangesNothing) {
  WorkLines w = Lines({"aaa bbb", "ccc ddd"}, 7, 2, 1, 3);
  const WorkLines before = w;
  EXPECT_FALSE(InsertWrapped(w, 'X'));
  ExpectLines(w, {"aaa bbb", "ccc ddd"});
  EXPECT_EQ(w.column, before.column);
  EXPECT_EQ(w.line, before.line);
}

TEST(PullWordsUp, BackspaceAtALineStartJoinsWithoutASpace) {
  // The caret at the end of line 1, where Backspace at the start of line 2
  // put it.
  WorkLines w = Lines({"Hello", "world again"}, 20, 3, 1, 5);
  EXPECT_EQ(PullWordsUp(w), 2);
  ExpectLines(w, {"Helloworld again"});
}

TEST(PullWordsUp, WordsMoveUpWithASpaceAndOnlyWhatFits) {
  WorkLines w = Lines({"one", "two three four"}, 10, 3, 1, 0);
  EXPECT_EQ(PullWordsUp(w), 2);
  ExpectLines(w, {"one two", "three four"});
  WorkLines none = Lines({"0123456789", "word"}, 10, 3, 1, 0);
  EXPECT_EQ(PullWordsUp(none), 0);
  ExpectLines(none, {"0123456789", "word"});
}

TEST(BreakLine, EnterInTheMiddleMovesTheRestAndTheLinesBelowDown) {
  WorkLines w = Lines({"first half", "line two", "line three", ""}, 40, 4, 1, 6);
  ASSERT_TRUE(BreakLine(w));
  ExpectLines(w, {"first", "half", "line two", "line three"});
  EXPECT_EQ(w.line, 2);
  EXPECT_EQ(w.column, 0);
  // Blanks before the caret that the trim takes away move the cut with them.
  WorkLines indented = Lines({"  ab cd", "x"}, 40, 4, 1, 5);
  ASSERT_TRUE(BreakLine(indented));
  ExpectLines(indented, {"ab", "cd", "x"});
  // No room: nothing changes, not even the blanks the screen still shows.
  WorkLines full = Lines({" a b ", "c", "d", "e"}, 40, 4, 1, 1);
  EXPECT_FALSE(BreakLine(full));
  ExpectLines(full, {" a b ", "c", "d", "e"});
}

}  // namespace
