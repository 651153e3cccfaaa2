// The time log report (mode 4) in a text view over the menu area: the
// title bar joins the report's title and what the search selects; Search
// changes the search settings and makes the report again, Print prints it.
#include <array>
#include <string>
#include <vector>

#include "features/calendar_dates.h"
#include "features/screens_frame.h"
#include "features/setting_rows.h"
#include "features/settings_file.h"
#include "features/shell_api.h"
#include "features/timelog_report.h"
#include "features/utility.h"

namespace features {

namespace {

constexpr uint8_t kLogMode = 4;
enum : uint8_t { kSearch = 1, kPrint = 2, kDone = 3 };
constexpr std::array<ScreenKey, 7> kKeys = {{{'S', kSearch},
                                             {159, kSearch},
                                             {'P', kPrint},
                                             {153, kPrint},
                                             {'D', kDone},
                                             {160, kDone},
                                             {27, kDone}}};

std::string ReportTitle(const SettingsRecord& s) {
  std::string title = s.LogReportTitle.empty() ? "Time Log" : s.LogReportTitle.str();
  return title + " - " + FilterDescription(FilterOf(s));
}

bool ReadableOrEmpty(std::string_view text) {
  CalendarDate date;
  return text.empty() || ParseIsoDate(text, date);
}

// The search settings in a dialog; dates that cannot be read keep the old.
void SearchDialog() {
  SettingsRecord& s = SettingsData();
  LongText title = s.LogReportTitle, search = s.LogSearchString, user = s.LogUser;
  LongText from = s.LogStartDate, to = s.LogEndDate;
  std::vector<SettingRow> rows = {WordsRow("Title", title, 40),
                                  WordsRow("Search for", search, 40),
                                  WordsRow("User", user, 15),
                                  WordsRow("From date", from, 10),
                                  WordsRow("To date", to, 10),
                                  NumberRow("Sort (0-3)", s.LogSort, 0, kLastLogSort),
                                  SwitchRow("Total time", s.LogTime, 'T'),
                                  SwitchRow("Totals by task", s.LogTask, 'k')};
  bool changed = RunSettingRows("Sort 0 by start, 1 by task, 2 by user, 3 longest first", rows);
  CloseDialog();
  if (!changed) return;
  s.LogReportTitle = title;
  s.LogSearchString = search;
  s.LogUser = user;
  if (ReadableOrEmpty(from.view()) && ReadableOrEmpty(to.view())) {
    s.LogStartDate = from;
    s.LogEndDate = to;
  } else {
    MessageBox("Dates are written YYYY-MM-DD; the dates were left as they were.");
  }
  SaveSettings();
}

// One showing of the report until Search, whose dialog it shows, or Done.
uint8_t ShowReport(std::string_view scratch) {
  ScreenFrame frame = OpenScreen(kLogMode, ReportTitle(SettingsData()));
  const Rect& area = ScreenData().MenuArea;
  uint8_t slot =
      Svc().OpenTextView ? Svc().OpenTextView(scratch, area.x, area.y, area.w + 1, area.h + 1) : 0;
  uint8_t command = 0;
  while (command != kSearch && command != kDone) {
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    command = ScreenCommand(kind, code, kKeys, kDone);
    if (command == kPrint) PrintFile(scratch);
  }
  // The search is asked over the report it changes, not over the menu.
  if (command == kSearch) SearchDialog();
  if (slot != 0 && Svc().CloseList) Svc().CloseList(slot);
  CloseScreen(frame);
  return command;
}

}  // namespace

void TimeLogScreen() {
  if (!CommandUnlocked(CommandSlot::Log, "Log is Protected")) return;
  bool blanking = HoldBlanking();
  PathText scratch = ScratchPath();
  uint8_t command = kSearch;
  while (command == kSearch) {
    std::string log;
    if (!ReadOptionalFile(DataFile(SettingsData().LogFile.view(), "TW.LOG"), log)) break;
    if (!WriteUserFile(scratch, LogReportText(log, FilterOf(SettingsData())))) break;
    command = ShowReport(scratch);
  }
  if (Svc().DeleteFile) Svc().DeleteFile(scratch);
  ReleaseBlanking(blanking);
}

}  // namespace features
