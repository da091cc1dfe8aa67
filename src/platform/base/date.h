// The local date; tests may pin it.
#pragma once

#include <optional>

namespace platform {

struct CalendarDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

CalendarDate Today();
// Pins the date that Today returns, or lets it follow the clock again.
void PinDate(std::optional<CalendarDate> date);

// 0 for Sunday to 6 for Saturday.
int WeekdayOf(const CalendarDate& date);

}  // namespace platform
