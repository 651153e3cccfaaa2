// The phone book file (PHONEFILE): CR LF lines of a name, a tab and the
// number as the modem dials it (commas, which make the modem pause, and
// other dial characters included). Entries are kept in the order of their
// names, without regard to case. A line without both parts, or with a
// name or number longer than its field holds, is not an entry: it is kept as it stands and written
// back after the entries, and the file is written only when the user adds, edits or deletes an
// entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace features {

using PhoneName = Text<40>;
using PhoneNumber = Text<40>;

struct PhoneEntry {
  PhoneName name;
  PhoneNumber number;
};

struct PhoneBook {
  std::vector<PhoneEntry> entries;
  std::vector<std::string> other_lines;
};

PhoneBook ParsePhoneBook(std::string_view contents);
std::string FormatPhoneBook(const PhoneBook& book);

// Puts the entry in its place by name; its index. False from IsPhoneEntry
// (an empty name or number, or a control character such as a tab or a CR
// in either) means it cannot be stored or dialled.
bool IsPhoneEntry(const PhoneEntry& entry);
size_t InsertPhoneEntry(PhoneBook& book, const PhoneEntry& entry);
// The next entry after `from` whose name begins with the letter, going
// round to the start; -1 when no name does.
int FindByLetter(const PhoneBook& book, char letter, int from);
// MODE of the settings: "0" (or nothing set) dials by tone, anything else
// by pulse. The dialer's tone argument.
uint8_t DialTone(std::string_view mode);

}  // namespace features
