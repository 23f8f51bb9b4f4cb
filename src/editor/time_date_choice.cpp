#include "editor/time_date_choice.h"

#include <array>

namespace editor {

namespace {

// A row matches a group that holds `kAny` whatever the group shows, and a
// group that holds `kNone` only when nothing is chosen in it.
constexpr int kAny = -2;
constexpr int kNone = -1;

struct PositionRow {
  int time;
  int hours;
  int date;
  int years;
  int months;
  int position;
};

// Read from the top; the first row that matches gives the position.
constexpr std::array<PositionRow, 23> kPositionRows = {{
    {0, 0, kAny, kAny, kAny, 2},          // hh:nn:ss AM/PM
    {0, 1, kAny, kAny, kAny, 0},          // hh:nn:ss
    {1, 0, kAny, kAny, kAny, 3},          // hh:nn AM/PM
    {1, 1, kAny, kAny, kAny, 1},          // hh:nn
    {2, 0, kAny, kAny, kAny, 5},          // hh AM/PM
    {2, 1, kAny, kAny, kAny, 4},          // hh
    {3, kAny, kAny, kAny, kAny, 6},       // nn
    {4, kAny, kAny, kAny, kAny, 7},       // ss
    {kNone, kAny, 0, 0, 0, 25},           // dd/mmmm/yy
    {kNone, kAny, 0, 1, 0, 24},           // dd/mmmm/yyyy
    {kNone, kAny, 0, 0, 1, 23},           // dd/mm/yy
    {kNone, kAny, 0, 1, 1, 22},           // dd/mm/yyyy
    {kNone, kAny, 1, 0, 0, 29},           // mmmm/dd/yy
    {kNone, kAny, 1, 1, 0, 28},           // mmmm/dd/yyyy
    {kNone, kAny, 1, 0, 1, 27},           // mm/dd/yy
    {kNone, kAny, 1, 1, 1, 26},           // mm/dd/yyyy
    {kNone, kAny, 2, 0, kAny, 17},        // yy
    {kNone, kAny, 2, 1, kAny, 16},        // yyyy
    {kNone, kAny, 3, kAny, 0, 19},        // mmmm
    {kNone, kAny, 3, kAny, 1, 18},        // mm
    {kNone, kAny, 4, kAny, kAny, 20},     // dd
    {kNone, kAny, 5, kAny, kAny, 21},     // dddd
    {kNone, kAny, kNone, kAny, kAny, 0},  // nothing chosen: hh:nn:ss
}};

constexpr int kFallbackPosition = 0;

bool Matches(int wanted, int shown) {
  return wanted == kAny || wanted == shown;
}

template <typename Item>
int Shown(std::optional<Item> item) {
  return item ? static_cast<int>(*item) : kNone;
}

}  // namespace

int TimeDatePosition(std::optional<ShowTime> time, HourFormat hours, std::optional<ShowDate> date,
                     YearFormat years, MonthFormat months) {
  const std::array<int, 5> shown = {Shown(time), static_cast<int>(hours), Shown(date),
                                    static_cast<int>(years), static_cast<int>(months)};
  for (const PositionRow& row : kPositionRows) {
    if (Matches(row.time, shown[0]) && Matches(row.hours, shown[1]) &&
        Matches(row.date, shown[2]) && Matches(row.years, shown[3]) &&
        Matches(row.months, shown[4])) {
      return row.position;
    }
  }
  return kFallbackPosition;
}

void TimeDateChoice::Choose(ShowTime item) {
  time_ = item;
  date_.reset();
  yearFormatEnabled_ = false;
  monthFormatEnabled_ = false;
  // Minutes and seconds alone read the same on either clock.
  hourFormatEnabled_ = item == ShowTime::kHoursMinutesSeconds || item == ShowTime::kHoursMinutes ||
                       item == ShowTime::kHours;
}

void TimeDateChoice::Choose(HourFormat item) {
  hours_ = item;
}

void TimeDateChoice::Choose(ShowDate item) {
  date_ = item;
  time_.reset();
  hourFormatEnabled_ = false;
  EnableDateFormats();
}

void TimeDateChoice::Choose(YearFormat item) {
  years_ = item;
}

void TimeDateChoice::Choose(MonthFormat item) {
  months_ = item;
}

void TimeDateChoice::EnableDateFormats() {
  const bool wholeDate = date_ == ShowDate::kDayMonthYear || date_ == ShowDate::kMonthDayYear;
  yearFormatEnabled_ = wholeDate || date_ == ShowDate::kYear;
  monthFormatEnabled_ = wholeDate || date_ == ShowDate::kMonth;
}

int TimeDateChoice::Position() const {
  return TimeDatePosition(time_, hours_, date_, years_, months_);
}

}  // namespace editor
