#include "features/mail_records.h"

#include <cstdio>
#include <functional>

#include "features/prompts.h"
#include "features/services.h"

namespace features {

namespace {

constexpr int16_t kFileExists = 80;
constexpr int16_t kFileNotFound = 2;
constexpr int kNameTries = 200;

// A name for a new text file, different on every try; whether it is free is
// settled by creating it.
Text<12> TextFileName(std::string_view seed, int attempt) {
  size_t hash = std::hash<std::string_view>{}(seed) + static_cast<size_t>(attempt) * 0x9E3779B9u;
  char name[16];
  std::snprintf(name, sizeof name, "M%07zX.TXT", hash % 0x10000000u);
  return Text<12>(name);
}

// "M", seven hexadecimal digits, ".TXT": what TextFileName makes.
bool GivenTextName(std::string_view name) {
  constexpr std::string_view kHex = "0123456789ABCDEFabcdef";
  if (name.size() != 12 || (name[0] != 'M' && name[0] != 'm')) return false;
  std::string_view extension = name.substr(8);
  if (extension != ".TXT" && extension != ".txt") return false;
  return name.substr(1, 7).find_first_not_of(kHex) == std::string_view::npos;
}

// The shell's mail directory; the setting as it stands without a shell.
PathText MailDir() {
  return Svc().MailDirectory ? Svc().MailDirectory() : SettingsData().MailDir;
}

}  // namespace

PathText MailListPath(std::string_view user) {
  return Join(MailDir().view(), Upper(user.substr(0, 8)).str() + ".LST");
}

PathText MailTextPath(std::string_view text_file) {
  if (!MailFileName(text_file)) return PathText();
  return Join(MailDir().view(), text_file);
}

int16_t ReadMailList(std::string_view user, std::vector<MailRecord>& mail) {
  std::string contents;
  int16_t status =
      Svc().ReadWholeFile ? Svc().ReadWholeFile(MailListPath(user), contents) : kFileNotFound;
  if (status != 0 && status != kFileNotFound) return status;
  mail = SplitMailList(status == 0 ? contents : "");
  return 0;
}

std::string SendMail(std::string_view to, std::string_view subject,
                     const std::vector<std::string>& lines) {
  const ShellServices& s = Svc();
  if (!MailUserName(to)) return "A user name is letters and digits, such as ANNE.";
  if (!s.CreateNewFile || !s.AppendRecord) return "Mail cannot be sent from this shell.";
  MailRecord mail;
  mail.From = Upper(ShellData().UserName.view()).view();
  if (s.DateTimeText) s.DateTimeText(mail.Date, mail.Time);
  mail.Subject = subject;
  std::string text = JoinMailLines(lines);
  std::string seed = mail.From.str() + std::string(to) + mail.Date.str() + mail.Time.str() + text;
  int16_t status = kFileExists;
  for (int attempt = 0; attempt < kNameTries && status == kFileExists; ++attempt) {
    mail.TextFile = TextFileName(seed, attempt);
    status = s.CreateNewFile(MailTextPath(mail.TextFile.view()), text);
  }
  if (status == 0) status = s.AppendRecord(MailListPath(to), EncodeMail(mail));
  if (status == 0) return "";
  if (s.DeleteFile) s.DeleteFile(MailTextPath(mail.TextFile.view()));
  return "The mail could not be sent (error " + std::to_string(status) + ").";
}

int16_t DeleteMail(std::string_view user, const MailRecord& mail) {
  const ShellServices& s = Svc();
  if (!s.RemoveRecord) return 1;
  int16_t status = s.RemoveRecord(MailListPath(user), EncodeMail(mail));
  // The text goes only with its record: a record left behind must still
  // have its text to show. Anyone may add a record to a list, so only a
  // name of the kind SendMail gives is deleted, never another user's list.
  PathText text = MailTextPath(mail.TextFile.view());
  if (status == 0 && s.DeleteFile && GivenTextName(mail.TextFile.view())) s.DeleteFile(text);
  return status;
}

}  // namespace features
