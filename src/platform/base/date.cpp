// The local date.
#include "platform/base/date.h"

#include <ctime>

namespace platform {
namespace {

// Gives the clock's local date unless `pinned` holds one, and works out weekdays by arithmetic
// alone.
std::optional<CalendarDate> pinned;

}  // namespace

CalendarDate Today() {
  if (pinned) return *pinned;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void PinDate(std::optional<CalendarDate> date) {
  pinned = date;
}

int WeekdayOf(const CalendarDate& date) {
  // Sakamoto's method on the proleptic Gregorian calendar.
  static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int year = date.year;
  // January and February count with the year before, so that a leap day ends its year: 2024-01-01
  // sums to 2514 from 2023, and 2514 % 7 is 1, Monday.
  if (date.month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[date.month - 1] + date.day) % 7;
}

}  // namespace platform
