// Month arithmetic of the calendar and its appointments file.
#include <gtest/gtest.h>

#include "features/calendar_book.h"

namespace features {
namespace {

CalendarDate D(int y, int m, int d) {
  return {static_cast<int16_t>(y), static_cast<uint8_t>(m), static_cast<uint8_t>(d)};
}

TEST(CalendarDates, WeekdaysAndMonthLengths) {
  struct Case {
    CalendarDate date;
    int weekday;
    int days_in_month;
  } cases[] = {
      {D(1900, 1, 1), 1, 31},   // a Monday; 1900 is not a leap year
      {D(1900, 2, 10), 6, 28},  //
      {D(1970, 1, 1), 4, 31},   // Thursday
      {D(1992, 1, 1), 3, 31},   // Wednesday
      {D(2000, 2, 29), 2, 29},  // 2000 is a leap year
      {D(2024, 2, 1), 4, 29},   //
      {D(2026, 5, 6), 3, 31},   // the virtual date of the runs
      {D(2099, 12, 31), 4, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IsoDate(c.date).str());
    EXPECT_EQ(Weekday(c.date), c.weekday);
    EXPECT_EQ(DaysInMonth(c.date.year, c.date.month), c.days_in_month);
  }
}

TEST(CalendarDates, StepsKeepTheDayInTheMonthAndTheYearsInRange) {
  struct Case {
    CalendarDate from;
    int months;
    int days;
    CalendarDate to;
  } cases[] = {
      {D(2024, 1, 31), 1, 0, D(2024, 2, 29)},     // cut to the month's last day
      {D(2025, 1, 31), 1, 0, D(2025, 2, 28)},     //
      {D(2026, 12, 15), 1, 0, D(2027, 1, 15)},    // over the year's end
      {D(2026, 1, 15), -1, 0, D(2025, 12, 15)},   //
      {D(2024, 2, 29), 12, 0, D(2025, 2, 28)},    // Next Year from a leap day
      {D(2026, 5, 6), -12, 0, D(2025, 5, 6)},     //
      {D(1900, 3, 10), -12, 0, D(1900, 1, 10)},   // no year before the first
      {D(2099, 11, 30), 12, 0, D(2099, 12, 30)},  // nor after the last
      {D(2026, 2, 28), 0, 1, D(2026, 3, 1)},      //
      {D(2026, 1, 3), 0, -7, D(2025, 12, 27)},    //
      {D(1900, 1, 1), 0, -1, D(1900, 1, 1)},      //
      {D(2099, 12, 31), 0, 7, D(2099, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IsoDate(c.from).str() + " " + std::to_string(c.months) + " months " +
                 std::to_string(c.days) + " days");
    EXPECT_EQ(IsoDate(AddDays(AddMonths(c.from, c.months), c.days)).str(), IsoDate(c.to).str());
  }
}

TEST(CalendarDates, OnlyRealDatesAreRead) {
  CalendarDate date;
  EXPECT_TRUE(ParseIsoDate("2024-02-29", date));
  EXPECT_EQ(date, D(2024, 2, 29));
  for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "1899-12-31",
                          "2100-01-01", "2026-5-6", "2026/05/06", "20260506", "2026-05-0x", ""}) {
    EXPECT_FALSE(ParseIsoDate(bad, date)) << bad;
  }
}

TEST(CalendarBook, KeepsLinesItCannotReadAndOrdersByDate) {
  const std::string file =
      "2026-05-07 Dentist at 9\r\n"
      "a note typed by hand\r\n"
      "2026-05-06 Team meeting\r\n"
      "2026-02-30 not a day\r\n"
      "2026-05-06 Call the bank   \r\n"
      "\r\n"
      "2026-05-08\n";
  CalendarBook book = ParseCalendar(file);
  ASSERT_EQ(book.entries.size(), 3u);
  std::vector<AppointmentText> day = AppointmentsOn(book, D(2026, 5, 6));
  ASSERT_EQ(day.size(), 2u);
  EXPECT_EQ(day[0].str(), "Team meeting");
  EXPECT_EQ(day[1].str(), "Call the bank");
  EXPECT_EQ(FormatCalendar(book),
            "2026-05-06 Team meeting\r\n2026-05-06 Call the bank\r\n2026-05-07 Dentist at 9\r\n"
            "a note typed by hand\r\n2026-02-30 not a day\r\n2026-05-08\r\n");
  // A book read back from its own text is the same.
  EXPECT_EQ(FormatCalendar(ParseCalendar(FormatCalendar(book))), FormatCalendar(book));
}

// A text longer than an appointment holds is kept whole as a line of its
// own, not cut when the book is written after a change; 60 still fits.
TEST(CalendarBook, ALongLineIsKeptWhole) {
  const std::string fits = "2026-05-06 " + std::string(60, 'a');
  const std::string too_long = "2026-05-06 " + std::string(61, 'b');
  CalendarBook book = ParseCalendar(fits + "\r\n" + too_long + "\r\n");
  ASSERT_EQ(book.entries.size(), 1u);
  EXPECT_EQ(book.entries[0].text.str(), std::string(60, 'a'));
  AddAppointment(book, D(2026, 5, 7), "Added");
  EXPECT_EQ(FormatCalendar(book), fits + "\r\n2026-05-07 Added\r\n" + too_long + "\r\n");
}

TEST(CalendarBook, AddAndRemoveByDay) {
  CalendarBook book = ParseCalendar("2026-05-06 First\r\n2026-05-09 Later\r\n");
  AddAppointment(book, D(2026, 5, 6), "  Second ");
  AddAppointment(book, D(2026, 5, 1), "Earlier");
  EXPECT_EQ(FormatCalendar(book),
            "2026-05-01 Earlier\r\n2026-05-06 First\r\n2026-05-06 Second\r\n2026-05-09 Later\r\n");
  EXPECT_EQ(RemoveAppointments(book, D(2026, 5, 6)), 2);
  EXPECT_EQ(RemoveAppointments(book, D(2026, 5, 6)), 0);
  EXPECT_EQ(FormatCalendar(book), "2026-05-01 Earlier\r\n2026-05-09 Later\r\n");
}

}  // namespace
}  // namespace features
