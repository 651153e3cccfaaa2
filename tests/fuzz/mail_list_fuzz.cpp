// Mail list files are written by every station of the network, and the text
// of each mail is read from the file its record names. Every whole record
// must survive a round trip through its encoding, a text file name that
// passes the check must name a file in the mail directory itself, and the
// lines read from the rest must read back the same once written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "features/mail_format.h"

namespace {

using namespace features;

bool SameMail(const MailRecord& a, const MailRecord& b) {
  return a.From.view() == b.From.view() && a.Date.view() == b.Date.view() &&
         a.Time.view() == b.Time.view() && a.Subject.view() == b.Subject.view() &&
         a.TextFile.view() == b.TextFile.view();
}

void CheckRecord(const MailRecord& mail) {
  std::string bytes = EncodeMail(mail);
  if (bytes.size() != kMailRecordBytes || !SameMail(DecodeMail(bytes), mail)) std::abort();
  std::string_view name = mail.TextFile.view();
  if (MailFileName(name) &&
      (name.empty() || name[0] == '.' || name.find_first_of("/\\:") != std::string_view::npos)) {
    std::abort();
  }
}

void CheckLines(std::string_view text) {
  std::vector<std::string> lines = SplitMailLines(text);
  if (lines.size() > static_cast<size_t>(kMailLines)) std::abort();
  for (const std::string& line : lines) {
    if (line.find('\n') != std::string::npos) std::abort();
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (SplitMailLines(JoinMailLines(lines)) != lines) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view contents(reinterpret_cast<const char*>(data), size);
  std::vector<MailRecord> mail = SplitMailList(contents);
  if (mail.size() != size / kMailRecordBytes) std::abort();
  for (const MailRecord& m : mail) CheckRecord(m);
  CheckLines(contents.substr(mail.size() * kMailRecordBytes));
  return 0;
}
