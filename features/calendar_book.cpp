#include "features/calendar_book.h"

#include <algorithm>

#include "features/utility_text.h"

namespace features {

namespace {

bool ParseAppointment(std::string_view line, Appointment& entry) {
  if (line.size() < 12 || line[10] != ' ') return false;
  std::string_view text = TrimmedText(line.substr(11));
  // A text too long to hold whole stays a line of its own, or a save would
  // write it back cut.
  if (text.empty() || text.size() > AppointmentText::kCapacity) return false;
  if (!ParseIsoDate(line.substr(0, 10), entry.date)) return false;
  entry.text = text;
  return true;
}

bool Earlier(const Appointment& a, const Appointment& b) {
  return DayNumber(a.date) < DayNumber(b.date);
}

}  // namespace

CalendarBook ParseCalendar(std::string_view contents) {
  CalendarBook book;
  std::string_view line;
  while (NextLine(contents, line)) {
    Appointment entry;
    if (ParseAppointment(line, entry))
      book.entries.push_back(entry);
    else if (!TrimmedText(line).empty())
      book.other_lines.emplace_back(line);
  }
  std::stable_sort(book.entries.begin(), book.entries.end(), Earlier);
  return book;
}

std::string FormatCalendar(const CalendarBook& book) {
  std::string text;
  for (const Appointment& entry : book.entries) {
    text += IsoDate(entry.date).str() + " " + entry.text.str() + "\r\n";
  }
  for (const std::string& line : book.other_lines) text += line + "\r\n";
  return text;
}

std::vector<AppointmentText> AppointmentsOn(const CalendarBook& book, const CalendarDate& date) {
  std::vector<AppointmentText> found;
  for (const Appointment& entry : book.entries) {
    if (entry.date == date) found.push_back(entry.text);
  }
  return found;
}

void AddAppointment(CalendarBook& book, const CalendarDate& date, std::string_view text) {
  Appointment entry{date, TrimmedText(text)};
  auto at = std::upper_bound(book.entries.begin(), book.entries.end(), entry, Earlier);
  book.entries.insert(at, entry);
}

int RemoveAppointments(CalendarBook& book, const CalendarDate& date) {
  size_t before = book.entries.size();
  std::erase_if(book.entries, [&date](const Appointment& e) { return e.date == date; });
  return static_cast<int>(before - book.entries.size());
}

}  // namespace features
