// The phone book file: entries by name, lines of other kinds kept, the
// letter search and the dial mode.
#include <gtest/gtest.h>

#include "features/phonebook_entries.h"

namespace features {
namespace {

TEST(PhoneBook, ReadsEntriesKeepsOtherLinesAndWritesThemBack) {
  const std::string file =
      "zoe\t555-0100\r\n"
      "no tab on this line\r\n"
      "Adams, Kim\t9,,555 0199\r\n"
      "\t555-0000\r\n"
      "Nobody\t   \r\n"
      "bill\t555-0111\n";
  PhoneBook book = ParsePhoneBook(file);
  ASSERT_EQ(book.entries.size(), 3u);
  EXPECT_EQ(book.entries[0].name.str(), "Adams, Kim");
  EXPECT_EQ(book.entries[0].number.str(), "9,,555 0199");
  EXPECT_EQ(book.entries[1].name.str(), "bill");
  EXPECT_EQ(book.entries[2].name.str(), "zoe");
  EXPECT_EQ(FormatPhoneBook(book),
            "Adams, Kim\t9,,555 0199\r\nbill\t555-0111\r\nzoe\t555-0100\r\n"
            "no tab on this line\r\n\t555-0000\r\nNobody\t   \r\n");
}

// A name or a number longer than its field is no entry: a number cut short
// would dial someone else, and the line is written back whole.
TEST(PhoneBook, ALongNameOrNumberIsKeptWholeAndNeverDialled) {
  const std::string name_fits = std::string(40, 'n') + "\t1";
  const std::string long_name = std::string(41, 'm') + "\t2";
  const std::string long_number = "Far\t" + std::string(41, '5');
  PhoneBook book = ParsePhoneBook(name_fits + "\r\n" + long_name + "\r\n" + long_number + "\r\n");
  ASSERT_EQ(book.entries.size(), 1u);
  EXPECT_EQ(book.entries[0].name.str(), std::string(40, 'n'));
  InsertPhoneEntry(book, {"Added", "3"});
  EXPECT_EQ(FormatPhoneBook(book),
            "Added\t3\r\n" + name_fits + "\r\n" + long_name + "\r\n" + long_number + "\r\n");
}

TEST(PhoneBook, EditingRoundTrip) {
  PhoneBook book = ParsePhoneBook("Carol\t3\r\nkept as it is\r\n");
  EXPECT_EQ(InsertPhoneEntry(book, {"alice", "1"}), 0u);
  EXPECT_EQ(InsertPhoneEntry(book, {"Bob", "2"}), 1u);
  // An edit is a removal and a new place by the new name.
  book.entries.erase(book.entries.begin());
  EXPECT_EQ(InsertPhoneEntry(book, {"Dora", "4"}), 2u);
  std::string text = FormatPhoneBook(book);
  EXPECT_EQ(text, "Bob\t2\r\nCarol\t3\r\nDora\t4\r\nkept as it is\r\n");
  EXPECT_EQ(FormatPhoneBook(ParsePhoneBook(text)), text);
}

TEST(PhoneBook, WhatCanBeStored) {
  EXPECT_TRUE(IsPhoneEntry({"A", "1"}));
  EXPECT_FALSE(IsPhoneEntry({"", "1"}));
  EXPECT_FALSE(IsPhoneEntry({"A", ""}));
  EXPECT_FALSE(IsPhoneEntry({"A\tB", "1"}));
  EXPECT_FALSE(IsPhoneEntry({"A", "555\rATZ"}));
}

TEST(PhoneBook, ALineWithAControlCharacterIsNoEntry) {
  PhoneBook book = ParsePhoneBook("Bob\t555\rATH1\r\nAnn\t1\r\n");
  ASSERT_EQ(book.entries.size(), 1u);
  EXPECT_EQ(book.entries[0].name.str(), "Ann");
  EXPECT_EQ(FormatPhoneBook(book), "Ann\t1\r\nBob\t555\rATH1\r\n");
}

TEST(PhoneBook, FindByLetterGoesRound) {
  PhoneBook book = ParsePhoneBook("Ann\t1\r\nbert\t2\r\nBetty\t3\r\nCy\t4\r\n");
  EXPECT_EQ(FindByLetter(book, 'b', 0), 1);
  EXPECT_EQ(FindByLetter(book, 'B', 1), 2);
  EXPECT_EQ(FindByLetter(book, 'b', 2), 1);
  EXPECT_EQ(FindByLetter(book, 'a', 0), 0);  // the only one: itself again
  EXPECT_EQ(FindByLetter(book, 'z', 0), -1);
  EXPECT_EQ(FindByLetter(PhoneBook{}, 'a', 0), -1);
}

TEST(PhoneBook, ToneUnlessModeAsksForPulse) {
  EXPECT_EQ(DialTone(""), 1);
  EXPECT_EQ(DialTone("0"), 1);
  EXPECT_EQ(DialTone(" 0 "), 1);
  EXPECT_EQ(DialTone("1"), 0);
  EXPECT_EQ(DialTone("P"), 0);
}

}  // namespace
}  // namespace features
