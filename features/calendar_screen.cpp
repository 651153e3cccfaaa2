// The calendar (mode 8): a month of day cells over the menu area with the
// appointments of each day, the chosen day marked; the arrows move the day,
// ENTER adds an appointment to it, the command buttons step the months and
// years, go to today or a date, delete the day's appointments, load another
// calendar file and set the reminder. Also the reminder at a fresh start.
#include <array>
#include <string>

#include "features/calendar_book.h"
#include "features/screens_frame.h"
#include "features/setting_rows.h"
#include "features/settings_file.h"
#include "features/shell_api.h"
#include "features/utility.h"
#include "screen/colour_scheme.h"

namespace features {

namespace {

constexpr uint8_t kCalendarMode = 8;
enum : uint8_t {
  kPrevMonth = 1,
  kNextMonth,
  kPrevYear,
  kNextYear,
  kToday,
  kGoto,
  kDelete,
  kLoad,
  kSetup,
  kDone,
  // Keys without a button.
  kAdd,
  kDayBack,
  kDayOn,
  kWeekBack,
  kWeekOn,
};

constexpr std::array<ScreenKey, 26> kKeys = {{
    {201, kPrevMonth}, {209, kNextMonth}, {'P', kPrevYear}, {153, kPrevYear}, {'N', kNextYear},
    {177, kNextYear},  {'T', kToday},     {148, kToday},    {'G', kGoto},     {162, kGoto},
    {'L', kDelete},    {166, kDelete},    {211, kDelete},   {'O', kLoad},     {152, kLoad},
    {'S', kSetup},     {159, kSetup},     {'D', kDone},     {160, kDone},     {27, kDone},
    {13, kAdd},        {203, kDayBack},   {205, kDayOn},    {200, kWeekBack}, {208, kWeekOn},
    {199, kToday},
}};

constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int16_t kHeaderPx = 16, kFooterPx = 34, kLinePx = 10;

struct CalendarView {
  CalendarBook book;
  PathText file;
  CalendarDate chosen;
  CalendarDate today;
};

struct Grid {
  int16_t x, y, cell_w, cell_h;
};

CalendarDate Today() {
  Text<10> date;
  Text<8> time;
  if (Svc().DateTimeText) Svc().DateTimeText(date, time);
  CalendarDate today;
  return ParseIsoDate(date.view(), today) ? today : CalendarDate{};
}

PathText CalendarFileName() {
  return DataFile(SettingsData().CalendarFile.view(), "TW.CAL");
}

bool LoadBook(CalendarView& view) {
  std::string contents;
  view.file = CalendarFileName();
  if (!ReadOptionalFile(view.file, contents)) return false;
  view.book = ParseCalendar(contents);
  return true;
}

// A change is written at once; when the write fails the screen goes back
// to what the file holds.
void StoreBook(CalendarView& view) {
  if (!WriteUserFile(view.file, FormatCalendar(view.book))) LoadBook(view);
}

Grid MakeGrid() {
  const Rect& a = ScreenData().MenuArea;
  int16_t w = static_cast<int16_t>((a.w + 1) / 7);
  int16_t h = static_cast<int16_t>((a.h + 1 - kHeaderPx - kFooterPx) / 6);
  return {a.x, static_cast<int16_t>(a.y + kHeaderPx), w, h};
}

std::string Title(const CalendarDate& d) {
  return "Calendar - " + std::string(MonthName(d.month)) + " " + std::to_string(d.year);
}

std::string DayText(const CalendarDate& d) {
  return std::string(kDayNames[static_cast<size_t>(Weekday(d))]) + " " + IsoDate(d).str();
}

void PaintCell(const CalendarView& view, const Grid& g, const CalendarDate& d, int index) {
  int16_t x = static_cast<int16_t>(g.x + (index % 7) * g.cell_w + 1);
  int16_t y = static_cast<int16_t>(g.y + (index / 7) * g.cell_h + 1);
  bool chosen = d == view.chosen;
  Slot back = chosen ? Slot::TimeLogTitleBar : Slot::ListBoxInterior;
  uint8_t ink = SchemeSlot(static_cast<int>(chosen ? Slot::TimeLogTitleText : Slot::ListBoxText));
  Svc().FillBox(x, y, static_cast<int16_t>(g.cell_w - 2), static_cast<int16_t>(g.cell_h - 2),
                SchemeSlot(static_cast<int>(back)));
  std::string number = std::to_string(d.day) + (d == view.today ? " today" : "");
  Svc().WriteText(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 6), ink, number);
  size_t columns = static_cast<size_t>((g.cell_w - 8) / 8);
  int lines = (g.cell_h - 14) / kLinePx;
  std::vector<AppointmentText> texts = AppointmentsOn(view.book, d);
  for (int i = 0; i < lines && i < static_cast<int>(texts.size()); ++i) {
    Svc().WriteText(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 16 + i * kLinePx), ink,
                    texts[static_cast<size_t>(i)].view().substr(0, columns));
  }
}

void PaintFooter(const CalendarView& view, const Grid& g) {
  uint8_t ink = SchemeSlot(static_cast<int>(Slot::ViewerText));
  int16_t y = static_cast<int16_t>(g.y + 6 * g.cell_h + 8);
  std::string line = DayText(view.chosen) + ":";
  std::vector<AppointmentText> texts = AppointmentsOn(view.book, view.chosen);
  for (size_t i = 0; i < texts.size(); ++i) line += (i ? "; " : " ") + texts[i].str();
  if (texts.empty()) line += " no appointments";
  Svc().WriteText(static_cast<int16_t>(g.x + 4), y, ink, line.substr(0, 78));
  Svc().WriteText(static_cast<int16_t>(g.x + 4), static_cast<int16_t>(y + 14), ink,
                  "Arrows choose the day, PgUp PgDn the month, ENTER adds an appointment");
}

void PaintMonth(const CalendarView& view) {
  if (!Svc().FillBox || !Svc().WriteText) return;
  const Rect& a = ScreenData().MenuArea;
  Grid g = MakeGrid();
  Svc().FillBox(a.x, a.y, static_cast<int16_t>(a.w + 1), static_cast<int16_t>(a.h + 1),
                SchemeSlot(static_cast<int>(Slot::ViewerBackground)));
  uint8_t ink = SchemeSlot(static_cast<int>(Slot::ViewerText));
  for (int day = 0; day < 7; ++day) {
    Svc().WriteText(static_cast<int16_t>(g.x + day * g.cell_w + 4),
                    static_cast<int16_t>(a.y + kHeaderPx / 2), ink,
                    kDayNames[static_cast<size_t>(day)]);
  }
  CalendarDate first{view.chosen.year, view.chosen.month, 1};
  int offset = Weekday(first);
  for (int day = 1; day <= DaysInMonth(first.year, first.month); ++day) {
    CalendarDate d{first.year, first.month, static_cast<uint8_t>(day)};
    PaintCell(view, g, d, offset + day - 1);
  }
  PaintFooter(view, g);
}

// The day of the chosen month under the pointer, if any.
bool DayAtPointer(const CalendarView& view, CalendarDate& day) {
  Grid g = MakeGrid();
  int16_t px = EventData().EventX, py = EventData().EventY;
  if (px < g.x || py < g.y || px >= g.x + 7 * g.cell_w || py >= g.y + 6 * g.cell_h) return false;
  CalendarDate first{view.chosen.year, view.chosen.month, 1};
  int number = (py - g.y) / g.cell_h * 7 + (px - g.x) / g.cell_w - Weekday(first) + 1;
  if (number < 1 || number > DaysInMonth(first.year, first.month)) return false;
  day = {first.year, first.month, static_cast<uint8_t>(number)};
  return true;
}

void AddToDay(CalendarView& view) {
  PathText text;
  bool given = Prompt("Appointment on " + DayText(view.chosen) + ":", text) && !text.empty();
  if (!given) return;
  if (text.size() > AppointmentText::kCapacity) {
    PaintMonth(view);  // closing the box cleared the month: keep it behind the message
    Tell("An appointment holds at most " + std::to_string(AppointmentText::kCapacity) +
         " characters.");
    return;
  }
  AddAppointment(view.book, view.chosen, text.view());
  StoreBook(view);
}

void DeleteDay(CalendarView& view) {
  size_t count = AppointmentsOn(view.book, view.chosen).size();
  if (count == 0) {
    MessageBox("There is no appointment on " + DayText(view.chosen) + ".");
  } else if (AskYesNo("Delete the " + std::to_string(count) + " appointment" +
                      (count == 1 ? "" : "s") + " of " + DayText(view.chosen) + "?")) {
    RemoveAppointments(view.book, view.chosen);
    StoreBook(view);
  }
  CloseDialog();
}

void GotoDate(CalendarView& view) {
  PathText text(IsoDate(view.chosen).view());
  bool given = Prompt("Go to the date (YYYY-MM-DD):", text);
  CalendarDate wanted;
  if (given && ParseIsoDate(text.view(), wanted)) {
    view.chosen = wanted;
  } else if (given) {
    PaintMonth(view);  // closing the box cleared the month: keep it behind the message
    Tell("A date is written YYYY-MM-DD, from 1900 to 2099.");
  }
}

// Load and Setup change settings; the calendar file is read again after.
void LoadOther(CalendarView& view) {
  PathText name = CalendarFileName();
  bool given = Prompt("Calendar file to load:", name) && !name.empty();
  if (!given) return;
  PathText before = SettingsData().CalendarFile;
  SettingsData().CalendarFile = name;
  if (!LoadBook(view)) {
    SettingsData().CalendarFile = before;
    LoadBook(view);
  }
  SaveSettings();
}

void SetupCalendar(CalendarView& view) {
  SettingsRecord& s = SettingsData();
  LongText file = s.CalendarFile;
  std::vector<SettingRow> rows = {SwitchRow("Remind of today at start", s.AutoRemind, 'R'),
                                  WordsRow("Calendar file", file, PathText::kCapacity)};
  bool changed = RunSettingRows("An empty file name keeps the calendar in TW.CAL", rows);
  CloseDialog();
  if (!changed) return;
  s.CalendarFile = file;
  LoadBook(view);
  SaveSettings();
}

void Move(CalendarView& view, uint8_t command) {
  struct Step {
    uint8_t command;
    int months;
    int days;
  };
  constexpr Step kSteps[] = {{kPrevMonth, -1, 0}, {kNextMonth, 1, 0}, {kPrevYear, -12, 0},
                             {kNextYear, 12, 0},  {kDayBack, 0, -1},  {kDayOn, 0, 1},
                             {kWeekBack, 0, -7},  {kWeekOn, 0, 7}};
  for (const Step& s : kSteps) {
    if (s.command == command) view.chosen = AddDays(AddMonths(view.chosen, s.months), s.days);
  }
}

void RunCommand(CalendarView& view, uint8_t command) {
  switch (command) {
    case kToday:
      view.chosen = view.today;
      break;
    case kGoto:
      return GotoDate(view);
    case kDelete:
      return DeleteDay(view);
    case kLoad:
      return LoadOther(view);
    case kSetup:
      return SetupCalendar(view);
    case kAdd:
      return AddToDay(view);
    default:
      Move(view, command);
  }
}

}  // namespace

void CalendarScreen() {
  CalendarView view;
  view.today = view.chosen = Today();
  if (!LoadBook(view)) return;
  bool blanking = HoldBlanking();
  ScreenFrame frame = OpenScreen(kCalendarMode, Title(view.chosen));
  uint8_t command = 0;
  while (command != kDone) {
    PaintMonth(view);
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    command = ScreenCommand(kind, code, kKeys, kDone);
    CalendarDate clicked;
    if (kind == kEventLeftPress && DayAtPointer(view, clicked)) view.chosen = clicked;
    int16_t shown_month = view.chosen.year * 12 + view.chosen.month;
    if (command != kDone) RunCommand(view, command);
    if (view.chosen.year * 12 + view.chosen.month != shown_month) {
      OpenScreen(kCalendarMode, Title(view.chosen));
    }
  }
  CloseScreen(frame);
  ReleaseBlanking(blanking);
}

void FreshStartHook() {
  if (ShellData().SwitchD) {
    CalendarScreen();
    return;
  }
  if (!ShellData().SwitchV || !SettingsData().AutoRemind) return;
  CalendarView view;
  view.today = Today();
  if (!LoadBook(view)) return;
  std::vector<AppointmentText> texts = AppointmentsOn(view.book, view.today);
  if (texts.empty()) return;
  constexpr size_t kShown = 8;
  size_t shown = std::min(texts.size(), kShown);
  OpenDialog(0, 66, static_cast<int16_t>(9 + 2 * shown));
  AddControl(ControlKind::Label, 0, 0, 1, 0, 2, 0, 1,
             "Today's appointments, " + DayText(view.today));
  for (size_t i = 0; i < shown; ++i) {
    std::string line = texts[i].str();
    if (i + 1 == kShown && texts.size() > kShown)
      line = "and " + std::to_string(texts.size() - kShown + 1) + " more in the calendar (F3)";
    AddControl(ControlKind::Label, 0, 0, 0, 3, static_cast<int16_t>(4 + 2 * i), 0, 1, line);
  }
  AddControl(ControlKind::PushButton, 2, 15, 0, 28, static_cast<int16_t>(5 + 2 * shown), 10, 2,
             "ENTER=Ok", 0, 13);
  RunDialog("Press ENTER after you have read your appointments", true);
  CloseDialog();
}

}  // namespace features
