#include "features/settings_file.h"

#include <charconv>

#include "features/passwords.h"
#include "features/prompts.h"
#include "features/services.h"

namespace features {

namespace {

// One key of the file and where its value lives. The readers refuse a value
// that does not fit, which leaves the default standing.
struct Field {
  const char* key;
  void* target;
  bool (*read)(void* target, std::string_view value, int min, int max);
  std::string (*write)(const void* target);
  int max = 0;
  int min = 0;
};

bool ParseDecimal(std::string_view value, int min, int max, int& out) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, out);
  return error == std::errc{} && stop == end && !value.empty() && out >= min && out <= max;
}

bool ReadByte(void* target, std::string_view value, int min, int max) {
  int n = 0;
  if (!ParseDecimal(value, min, max, n)) return false;
  *static_cast<uint8_t*>(target) = static_cast<uint8_t>(n);
  return true;
}

std::string WriteByte(const void* target) {
  return std::to_string(*static_cast<const uint8_t*>(target));
}

bool ReadBool(void* target, std::string_view value, int, int) {
  int n = 0;
  if (!ParseDecimal(value, 0, 1, n)) return false;
  *static_cast<bool*>(target) = n == 1;
  return true;
}

std::string WriteBool(const void* target) {
  return *static_cast<const bool*>(target) ? "1" : "0";
}

template <int N>
bool ReadText(void* target, std::string_view value, int, int) {
  *static_cast<Text<N>*>(target) = value;
  return true;
}

template <int N>
std::string WriteText(const void* target) {
  return static_cast<const Text<N>*>(target)->str();
}

// A stored hash stays whole; a value typed by hand is a plain password of
// at most 12 characters, as the prompt accepts.
bool ReadSecret(void* target, std::string_view value, int, int) {
  auto* secret = static_cast<SecretText*>(target);
  *secret = IsPasswordHash(value) ? value : value.substr(0, 12);
  return true;
}

Field Flag(const char* key, uint8_t& v) {
  return {key, &v, ReadByte, WriteByte, 1};
}
Field Byte(const char* key, uint8_t& v, int max = 255, int min = 0) {
  return {key, &v, ReadByte, WriteByte, max, min};
}
Field Shown(const char* key, CommandRecord& c) {
  return {key, &c.Shown, ReadBool, WriteBool};
}
Field Secret(const char* key, CommandRecord& c) {
  return {key, &c.Password, ReadSecret, WriteText<SecretText::kCapacity>};
}
template <int N>
Field Words(const char* key, Text<N>& v) {
  return {key, &v, ReadText<N>, WriteText<N>};
}

void AddCommandFields(SettingsRecord& s, std::vector<Field>& f) {
  auto c = [&s](CommandSlot slot) -> CommandRecord& { return CommandOf(s, slot); };
  using C = CommandSlot;
  f.insert(f.end(),
           {Secret("PLOAD", c(C::Load)), Secret("PDOS", c(C::Dos)), Secret("PFILE", c(C::File)),
            Secret("PLAUNCH", c(C::Launch)), Secret("PUTILITY", c(C::Utility)),
            Secret("PLOG", c(C::Log)), Secret("PPHONEBOOK", c(C::PhoneBook)),
            Secret("PMAIL", c(C::Mail)), Secret("PEXIT", c(C::Exit)), Shown("SHOWINFO", c(C::Info)),
            Shown("SHOWLOAD", c(C::Load)), Shown("SHOWMODIFY", c(C::Modify)),
            Shown("SHOWPAGE", c(C::Page)), Shown("SHOWARROW", c(C::PageArrows)),
            Shown("SHOWDOS", c(C::Dos)), Shown("SHOWFILE", c(C::File)),
            Shown("SHOWUTILITY", c(C::Utility)), Shown("SHOWEXIT", c(C::Exit)),
            Shown("SHOWHELP", c(C::Help))});
}

void AddColourFields(SettingsRecord& s, std::vector<Field>& f) {
  for (int slot = 0; slot < kColourSlots; ++slot) {
    f.push_back(Byte(kColourKeys[slot], s.Colours[slot], 15));
  }
  static const std::array<std::string, kPaletteEntries> palette_keys = [] {
    std::array<std::string, kPaletteEntries> keys;
    for (int i = 0; i < kPaletteEntries; ++i) {
      keys[i] = (i < 10 ? "COLOR0" : "COLOR") + std::to_string(i);
    }
    return keys;
  }();
  for (int i = 0; i < kPaletteEntries; ++i) {
    f.push_back(Byte(palette_keys[i].c_str(), s.Palette[i], 63));
  }
}

// Every key, in the order the file is written.
std::vector<Field> Fields(SettingsRecord& s, ShellState& shell) {
  std::vector<Field> f = {Words("MENUFILE", shell.MenuFileName),
                          Byte("DEFFILLCOL", s.DefFillCol, 15),
                          Byte("DEFTEXTCOL", s.DefTextCol, 15),
                          Byte("DEFLINECOL", s.DefLineCol, 15),
                          Words("DEFFONTNAME", s.DefFontName),
                          Byte("DEFFONTSIZE", s.DefFontSize, 10, 1),
                          Byte("DEFBTNSHAPE", s.DefBtnShape, 4),
                          Byte("DEFBTNALIGN", s.DefBtnAlign, 2),
                          Flag("3D", s.ThreeD),
                          Flag("SOUND", s.Sound),
                          Flag("CONFIRM", s.Confirm),
                          Flag("SPEEDKEYS", s.SpeedKeys),
                          Flag("GRID", s.Grid),
                          Flag("SNAP", s.Snap),
                          Flag("MILITARYTIME", s.MilitaryTime),
                          Byte("PAGE", shell.CurrentPage),
                          Byte("PREVPAGE", shell.PreviousPage)};
  AddCommandFields(s, f);
  f.insert(f.end(), {Byte("PRINTERPORT", s.PrinterPort, 3, 1),
                     Flag("PRINTPAUSE", s.PrintPause),
                     Byte("MOUSESPEED", s.MouseSpeed),
                     Byte("INTERVAL", s.Interval),
                     Byte("SCREENBLANKTYPE", s.ScreenBlankType),
                     Flag("SCREENSHUFFLE", s.ScreenShuffle),
                     Flag("BACKDROP", s.Backdrop),
                     Words("BACKDROPFILE", s.BackdropFile),
                     Flag("KEEPLOG", s.KeepLog),
                     Words("LOGFILE", s.LogFile),
                     Words("LOGREPORTTITLE", s.LogReportTitle),
                     Words("LOGSEARCHSTRING", s.LogSearchString),
                     Words("LOGUSER", s.LogUser),
                     Byte("LOGSORT", s.LogSort),
                     Byte("LOGTIME", s.LogTime),
                     Byte("LOGTASK", s.LogTask),
                     Words("LOGSTARTDATE", s.LogStartDate),
                     Words("LOGENDDATE", s.LogEndDate),
                     Flag("AUTOREMIND", s.AutoRemind),
                     Words("CALENDARFILE", s.CalendarFile),
                     Words("FILEDIR", s.FileDir),
                     Words("MAILDIR", s.MailDir),
                     Flag("CHECKMAIL", s.CheckMail),
                     Flag("BEEP", s.Beep),
                     Words("PHONEFILE", s.PhoneFile),
                     Byte("COMPORT", s.ComPort, 4, 1),
                     Words("MODE", s.Mode)});
  AddColourFields(s, f);
  f.insert(f.end(), {Flag("EUROPEANDATE", s.EuropeanDate), Flag("CENTERIMAGE", s.CenterImage),
                     Flag("POLLMENU", s.PollMenu)});
  return f;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// True when the line set a known key (a refused value counts: the line is
// the key's own, and the default stands).
bool ApplyLine(std::string_view line, std::vector<Field>& fields) {
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string key = Upper(Trimmed(line.substr(0, equals)));
  for (Field& field : fields) {
    if (key != field.key) continue;
    field.read(field.target, line.substr(equals + 1), field.min, field.max);
    return true;
  }
  return false;
}

// Foreign lines read by LoadSettings, written back by SaveSettings; and
// whether the file was unreadable, in which case it is never overwritten.
std::vector<std::string> kept_lines;
bool keep_file_untouched = false;

// The password prompt gives what is typed in upper case, so a password
// written by hand in any case is hashed in upper case, or it could never be
// typed again.
void HashPlainPasswords(SettingsRecord& s) {
  for (CommandRecord& command : s.Commands) {
    if (command.Password.empty() || IsPasswordHash(command.Password)) continue;
    SecretText hash;
    if (HashPassword(Upper(command.Password), hash)) command.Password = hash;
  }
}

}  // namespace

void ParseSettings(std::string_view text, SettingsImage& image) {
  *image.settings = DefaultSettings();
  image.shell->MenuFileName = "";
  image.shell->CurrentPage = 1;
  image.shell->PreviousPage = 1;
  image.foreign_lines.clear();
  std::vector<Field> fields = Fields(*image.settings, *image.shell);
  size_t end_of_file = text.find('\x1A');
  if (end_of_file != std::string_view::npos) text = text.substr(0, end_of_file);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    if (!ApplyLine(line, fields)) image.foreign_lines.emplace_back(line);
  }
}

std::string FormatSettings(const SettingsImage& image) {
  std::string out;
  for (const Field& field : Fields(*image.settings, *image.shell)) {
    out += field.key;
    out += '=';
    out += field.write(field.target);
    out += "\r\n";
  }
  for (const std::string& line : image.foreign_lines) out += line + "\r\n";
  return out;
}

void LoadSettings() {
  ShellState& shell = ShellData();
  SettingsImage image{&SettingsData(), &shell, {}};
  std::string text;
  int16_t status = Svc().ReadWholeFile ? Svc().ReadWholeFile(shell.SettingsFile, text) : 2;
  keep_file_untouched = status != 0 && status != 2 && status != 3;
  ParseSettings(status == 0 ? text : std::string_view{}, image);
  if (shell.MenuFileName.empty()) shell.MenuFileName = Join(shell.HomeDir, "TW.MNU");
  kept_lines = std::move(image.foreign_lines);
  ApplyPalette();
}

void ApplyPalette() {
  if (!Svc().SetPalette) return;
  const SettingsRecord& s = SettingsData();
  for (int i = 0; i < kPaletteEntries; ++i) Svc().SetPalette(static_cast<uint8_t>(i), s.Palette[i]);
}

void SaveSettings() {
  if (keep_file_untouched || !Svc().ReplaceFile) return;
  SettingsImage image{&SettingsData(), &ShellData(), kept_lines};
  HashPlainPasswords(*image.settings);
  ReportError(Svc().ReplaceFile(ShellData().SettingsFile, FormatSettings(image)));
}

}  // namespace features
