// The appointments of the calendar file (CALENDARFILE): CR LF lines of a
// date written YYYY-MM-DD, a blank and the appointment's text. A line of any
// other form, or whose text is longer than an appointment holds, is not an
// appointment; it is kept as it stands and written back
// after the appointments, so a save never loses what a user typed by hand.
// The file is written only when the user adds or deletes an appointment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/calendar_dates.h"
#include "platform/base/text.h"

namespace features {

using AppointmentText = Text<60>;

struct Appointment {
  CalendarDate date;
  AppointmentText text;
};

struct CalendarBook {
  std::vector<Appointment> entries;  // by date; a day's appointments in the order added
  std::vector<std::string> other_lines;
};

CalendarBook ParseCalendar(std::string_view contents);
std::string FormatCalendar(const CalendarBook& book);

std::vector<AppointmentText> AppointmentsOn(const CalendarBook& book, const CalendarDate& date);
void AddAppointment(CalendarBook& book, const CalendarDate& date, std::string_view text);
// The number of appointments removed.
int RemoveAppointments(CalendarBook& book, const CalendarDate& date);

}  // namespace features
