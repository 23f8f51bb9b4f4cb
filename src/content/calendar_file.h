#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace content {

// Calendar modes.
inline constexpr int32_t kOnlyThisDay = 0;
inline constexpr int32_t kFromThisDay = 1;
inline constexpr int32_t kFromThisDayTo = 2;
inline constexpr int32_t kAlwaysInThisDay = 3;
inline constexpr int32_t kModeNotAccepted = 255;

inline constexpr size_t kMaxCalendarEntries = 20;
inline constexpr const char* kTooManyCalendarEntries =
    "A calendar holds at most 20 entries; the rest of the file is left out.";

// Dates in days since 30 December 1899; end date 0 where the mode has none.
struct CalendarRecord {
  double startDate = 0;
  double endDate = 0;
  int32_t mode = kModeNotAccepted;

  bool operator==(const CalendarRecord&) const = default;
};

struct CalendarEntry {
  std::string name;  // the panel's file name
  CalendarRecord record;

  bool operator==(const CalendarEntry&) const = default;
};

// Reads at most kMaxCalendarEntries entries in file order. Entries with a
// mode other than 0-3, or a day outside the valid dates, are left out and
// counted in one message.
std::vector<CalendarEntry> ParseCalendar(std::span<const uint8_t> bytes);
std::vector<CalendarEntry> LoadCalendarFile(const std::filesystem::path& path);

std::string TooManyCalendarEntriesToStoreMessage(size_t count);

// name/start day/end day/mode/ with the days truncated toward zero.
std::string CalendarRowText(const CalendarEntry& entry);
// False, writing nothing, when an entry has a name with "/", a mode other
// than 0-3 or a date outside the valid days, when there are more entries
// than the reader keeps, or when the file cannot be written.
bool SaveCalendarFile(const std::filesystem::path& path, const std::vector<CalendarEntry>& entries);

// The texts of the calendar list's two date columns: the start date, and by
// mode the end date, "...", or the translation of "xxAll", a blank and the
// start date's weekday.
std::string CalendarStartText(const CalendarRecord& record);
std::string CalendarEndText(const CalendarRecord& record);

}  // namespace content
