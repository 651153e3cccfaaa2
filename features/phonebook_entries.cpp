#include "features/phonebook_entries.h"

#include <algorithm>

#include "features/utility_text.h"

namespace features {

namespace {

bool NameBefore(const PhoneEntry& a, const PhoneEntry& b) {
  return LessNoCase(a.name.view(), b.name.view());
}

// The trimmed text when its field holds it whole; false when it is too long,
// for a name or number cut short would be written back cut, and a number
// cut short would dial someone else.
template <typename Field>
bool FieldText(std::string_view text, Field& field) {
  text = TrimmedText(text);
  field = text;
  return text.size() <= Field::kCapacity;
}

}  // namespace

bool IsPhoneEntry(const PhoneEntry& entry) {
  // A control character would split the dial line into commands of its own.
  auto plain = [](std::string_view s) {
    return !s.empty() && std::none_of(s.begin(), s.end(), [](char c) {
      return static_cast<unsigned char>(c) < 32 || c == 127;
    });
  };
  return plain(entry.name.view()) && plain(entry.number.view());
}

PhoneBook ParsePhoneBook(std::string_view contents) {
  PhoneBook book;
  std::string_view line;
  while (NextLine(contents, line)) {
    size_t tab = line.find('\t');
    PhoneEntry entry;
    bool whole = tab != std::string_view::npos && FieldText(line.substr(0, tab), entry.name) &&
                 FieldText(line.substr(tab + 1), entry.number);
    if (whole && IsPhoneEntry(entry))
      book.entries.push_back(entry);
    else if (!TrimmedText(line).empty())
      book.other_lines.emplace_back(line);
  }
  std::stable_sort(book.entries.begin(), book.entries.end(), NameBefore);
  return book;
}

std::string FormatPhoneBook(const PhoneBook& book) {
  std::string text;
  for (const PhoneEntry& e : book.entries) text += e.name.str() + "\t" + e.number.str() + "\r\n";
  for (const std::string& line : book.other_lines) text += line + "\r\n";
  return text;
}

size_t InsertPhoneEntry(PhoneBook& book, const PhoneEntry& entry) {
  auto at = std::upper_bound(book.entries.begin(), book.entries.end(), entry, NameBefore);
  size_t index = static_cast<size_t>(at - book.entries.begin());
  book.entries.insert(at, entry);
  return index;
}

int FindByLetter(const PhoneBook& book, char letter, int from) {
  int count = static_cast<int>(book.entries.size());
  for (int step = 1; step <= count; ++step) {
    int i = ((from + step) % count + count) % count;
    std::string_view name = book.entries[static_cast<size_t>(i)].name.view();
    if (UpperChar(name.front()) == UpperChar(letter)) return i;
  }
  return -1;
}

uint8_t DialTone(std::string_view mode) {
  mode = TrimmedText(mode);
  return mode.empty() || mode == "0" ? 1 : 0;
}

}  // namespace features
