// The mail of network mode on disk. Each user has a list file in the mail
// directory, named after the user (its first eight characters) with ".LST":
// a file of 151-byte records, one a mail, which the shell counts for its
// indicator. A record names its sender, when it was sent, its subject and the
// file in the mail directory that holds its text (up to eight lines of 40
// characters, one a line with CR LF after each). List files are written by
// every station of the network, so nothing here trusts what it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace features {

constexpr size_t kMailRecordBytes = 151;
constexpr int kMailLines = 8;

// Offsets and sizes of the fields of a record; text fields are padded with
// zero bytes, the bytes after the last field are zero.
struct MailField {
  size_t offset;
  size_t size;
};
constexpr MailField kMailFrom{0, 16};
constexpr MailField kMailDate{16, 10};  // YYYY-MM-DD
constexpr MailField kMailTime{26, 8};   // HH:MM:SS
constexpr MailField kMailSubject{34, 40};
constexpr MailField kMailTextFile{74, 12};  // a DOS name in the mail directory

struct MailRecord {
  Text<16> From;
  Text<10> Date;
  Text<8> Time;
  Text<40> Subject;
  Text<12> TextFile;
};

std::string EncodeMail(const MailRecord& mail);
MailRecord DecodeMail(std::string_view bytes);
// The whole records of a list file's contents, in order.
std::vector<MailRecord> SplitMailList(std::string_view contents);

// A user name fit to name a list file: letters, digits and the marks DOS
// allows in a name, so that it cannot reach outside the mail directory.
bool MailUserName(std::string_view user);
// A text file name as mail is sent with: a plain DOS name, with no drive,
// directory or "..", so that a record names nothing outside the mail
// directory.
bool MailFileName(std::string_view name);

// The text file of a mail: its lines with CR LF after each (trailing empty
// lines left out), and the lines read back from such a file.
std::string JoinMailLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitMailLines(std::string_view text);

}  // namespace features
