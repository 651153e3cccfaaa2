#include "features/mail_format.h"

#include <algorithm>

namespace features {

namespace {

constexpr std::string_view kNameMarks = "!#$%&'()-@^_`{}~";

void Put(std::string& record, MailField field, std::string_view text) {
  record.replace(field.offset, std::min(text.size(), field.size), text.substr(0, field.size));
}

// The field's bytes up to the first zero.
std::string_view Get(std::string_view record, MailField field) {
  std::string_view bytes = record.substr(field.offset, field.size);
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

std::string EncodeMail(const MailRecord& mail) {
  std::string record(kMailRecordBytes, '\0');
  Put(record, kMailFrom, mail.From.view());
  Put(record, kMailDate, mail.Date.view());
  Put(record, kMailTime, mail.Time.view());
  Put(record, kMailSubject, mail.Subject.view());
  Put(record, kMailTextFile, mail.TextFile.view());
  return record;
}

MailRecord DecodeMail(std::string_view bytes) {
  std::string record(bytes.substr(0, kMailRecordBytes));
  record.resize(kMailRecordBytes, '\0');
  MailRecord mail;
  mail.From = Get(record, kMailFrom);
  mail.Date = Get(record, kMailDate);
  mail.Time = Get(record, kMailTime);
  mail.Subject = Get(record, kMailSubject);
  mail.TextFile = Get(record, kMailTextFile);
  return mail;
}

std::vector<MailRecord> SplitMailList(std::string_view contents) {
  std::vector<MailRecord> mail;
  for (size_t at = 0; at + kMailRecordBytes <= contents.size(); at += kMailRecordBytes) {
    mail.push_back(DecodeMail(contents.substr(at, kMailRecordBytes)));
  }
  return mail;
}

bool MailUserName(std::string_view user) {
  if (user.empty()) return false;
  for (char c : user) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain && kNameMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool MailFileName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  return base.size() <= 8 && extension.size() <= 3 && MailUserName(base) &&
         (extension.empty() || MailUserName(extension));
}

std::string JoinMailLines(const std::vector<std::string>& lines) {
  size_t used = lines.size();
  while (used > 0 && lines[used - 1].empty()) --used;
  std::string text;
  for (size_t i = 0; i < used; ++i) text += lines[i] + "\r\n";
  return text;
}

std::vector<std::string> SplitMailLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < static_cast<size_t>(kMailLines)) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace features
