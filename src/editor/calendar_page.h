#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/calendar_file.h"
#include "editor/band_layout.h"
#include "editor/entry_source.h"

namespace editor {

class EditorSession;
class Prompter;

// The calendar page's list: panel file names with their dates and modes
// (mode 255 while an entry has not been accepted).
class CalendarPage {
 public:
  static constexpr size_t kMaxEntries = content::kMaxCalendarEntries;

  size_t Count() const { return rows_.size(); }
  const std::vector<content::CalendarEntry>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

  bool Full() const { return rows_.size() >= kMaxEntries; }
  // In front of row `before`, or at the end; answers where the row went.
  size_t Insert(content::CalendarEntry entry, std::optional<size_t> before);
  bool Remove(size_t row);
  void SetRecord(size_t row, const content::CalendarRecord& record);
  // Ascending start date; equal dates keep their order.
  void PutInOrder();
  // At most kMaxEntries are kept.
  void Replace(std::vector<content::CalendarEntry> rows);

 private:
  std::vector<content::CalendarEntry> rows_;
};

// What the calendar entry window answers on accept.
struct DateChoice {
  content::CalendarRecord record;
  bool changed = false;
};

// Opens the calendar entry window for row `row` of `rows`; nothing on cancel.
class DateChooser {
 public:
  virtual ~DateChooser() = default;
  virtual std::optional<DateChoice> ChooseDates(const std::vector<content::CalendarEntry>& rows,
                                                size_t row) = 0;
};

// Adds panel file `name` to the calendar: a double-click is refused while
// the sign plays, and any add past 20 entries with
// "xxToo much panels in the calendar"; the new row (in front of `before`, or
// last) gets its dates from the calendar entry window and goes again on
// cancel. True when added; the list is then in date order.
bool AddCalendarEntry(EditorSession& session, DateChooser& chooser, Prompter& prompter,
                      const std::string& name, EntrySource source, std::optional<size_t> before);
// Double-click on a row: cancel leaves its record as it was. True when the
// window reported a change.
bool ChangeCalendarEntry(EditorSession& session, DateChooser& chooser, size_t row);
// Cut (also the Delete key): nothing without a selected row; the other
// rows keep their records.
bool CutCalendarEntry(EditorSession& session, std::optional<size_t> selected);

// The two date columns of a row: the start date, and the end date, "...", or
// "Every" and the start date's weekday, by mode.
std::pair<std::string, std::string> CalendarColumnTexts(const content::CalendarRecord& record,
                                                        const Translate& translate);

// Open: the list becomes the file's entries in file order (the first 20; the
// reader says when there were more).
void ReadCalendar(EditorSession& session, const std::filesystem::path& file);
bool WriteCalendar(const EditorSession& session, const std::filesystem::path& file);

}  // namespace editor
