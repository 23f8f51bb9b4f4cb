/*
 * Reads, writes and displays the calendar file, whose rows hold a panel name, a start day, an end
 * day and a mode. ParseCalendar stops at the first structural fault but keeps the entries read
 * before it, and it skips entries whose values are out of range with one message. SaveCalendarFile
 * checks every entry and the entry count before writing anything, using the same IsStorable rule,
 * so that what it writes reads back whole. The two text functions fill the date columns of the
 * calendar list.
 */
#include "content/calendar_file.h"

#include <algorithm>

#include "content/calendar_dates.h"
#include "content/content_files.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"
#include "settings/language_tables.h"

namespace content {

namespace {

bool IsMode(int32_t mode) {
  return mode >= kOnlyThisDay && mode <= kAlwaysInThisDay;
}

bool IsCalendarDay(double date) {
  // These are the same bounds as the clamp in DayNumberOf, so any stored date survives truncation
  // without being clamped.
  return date > kFirstCalendarDay - 1.0 && date < kLastCalendarDay + 1.0;
}

bool IsStorable(const CalendarEntry& entry) {
  return IsStorableName(entry.name) && IsMode(entry.record.mode) &&
         IsCalendarDay(entry.record.startDate) && IsCalendarDay(entry.record.endDate);
}

void ShowFileError(const std::string& text) {
  platform::CurrentMessages().ShowFileError(text);
}

}  // namespace

std::vector<CalendarEntry> ParseCalendar(std::span<const uint8_t> bytes) {
  std::vector<CalendarEntry> entries;
  size_t skipped = 0;
  FieldReader reader(bytes);
  while (!reader.AtEnd()) {
    // The limit is checked before each further entry is read, so a file with exactly 20 entries
    // shows no message, and only a 21st entry does.
    if (entries.size() == kMaxCalendarEntries) {
      ShowFileError(kTooManyCalendarEntries);
      break;
    }
    const auto fields = reader.NextFields<4>();
    // A row cut short ends the read, and the entries before it are still returned.
    if (!fields) {
      ShowFileError(kEndsInsideEntry);
      break;
    }
    const auto& [name, start, end, mode] = *fields;
    const auto startDay = ParseDecimal(start, true);
    const auto endDay = ParseDecimal(end, true);
    // The mode is one character: only a single digit can be read back.
    const auto modeDigit = mode.size() == 1 ? ParseDecimal(mode) : std::nullopt;
    // A field that is not a number also ends the read. Skipped entries found before it are still
    // reported below.
    if (!startDay || !endDay || !modeDigit) {
      ShowFileError(kNotANumber);
      break;
    }
    const CalendarEntry entry{name, {double(*startDay), double(*endDay), *modeDigit}};
    // An entry that is well formed but has a bad name, mode or date is dropped, and the read goes
    // on.
    if (!IsStorable(entry)) {
      ++skipped;
      continue;
    }
    entries.push_back(entry);
  }
  // One message counts all skipped entries, so a file with many bad rows does not raise a message
  // for each one.
  if (skipped > 0) ShowFileError(SkippedEntriesMessage(skipped));
  return entries;
}

std::vector<CalendarEntry> LoadCalendarFile(const std::filesystem::path& path) {
  return ParseCalendar(ReadContentFile(path));
}

std::string CalendarRowText(const CalendarEntry& entry) {
  // For example, start 45000.75, end 45001 and mode 2 give "name/45000/45001/2/".
  return entry.name + "/" + std::to_string(DayNumberOf(entry.record.startDate)) + "/" +
         std::to_string(DayNumberOf(entry.record.endDate)) + "/" +
         std::to_string(entry.record.mode) + "/";
}

std::string TooManyCalendarEntriesToStoreMessage(size_t count) {
  return "A calendar holds at most " + std::to_string(kMaxCalendarEntries) +
         " entries and this one has " + std::to_string(count) + "; nothing has been written.";
}

bool SaveCalendarFile(const std::filesystem::path& path,
                      const std::vector<CalendarEntry>& entries) {
  // Every entry is checked before any row is built, so an invalid entry leaves the file untouched.
  if (!std::all_of(entries.begin(), entries.end(), IsStorable)) {
    ShowFileError(kCannotStoreEntry);
    return false;
  }
  // The reader keeps no more than kMaxCalendarEntries.
  if (entries.size() > kMaxCalendarEntries) {
    ShowFileError(TooManyCalendarEntriesToStoreMessage(entries.size()));
    return false;
  }
  std::vector<std::string> rows;
  for (const auto& entry : entries) rows.push_back(CalendarRowText(entry));
  return WriteRowFile(path, rows);
}

std::string CalendarStartText(const CalendarRecord& record) {
  return FormatLongDate(record.startDate);
}

std::string CalendarEndText(const CalendarRecord& record) {
  // A mode other than 0-3 gives an empty column.
  switch (record.mode) {
    case kOnlyThisDay:
    case kFromThisDayTo:
      return FormatLongDate(record.endDate);
    case kFromThisDay:
      return "...";
    case kAlwaysInThisDay:
      return settings::TheLanguage().Translate("xxAll") + " " + FormatWeekday(record.startDate);
    default:
      return "";
  }
}

}  // namespace content
