/*
 * Keeps the calendar list, at most kMaxEntries rows, and drives its edits through the session's
 * page, the DateChooser window and the Prompter. Adding first inserts a row with only a name, so
 * the window sees it among the rows. The row then gets its record, or is removed when the window
 * is cancelled. After every accepted add or change the list is sorted again by start date, so a
 * row's index can change. Reading and writing go through the content file functions.
 */
#include "editor/calendar_page.h"

#include <algorithm>

#include "content/calendar_dates.h"
#include "content/list_order.h"
#include "editor/editor_session.h"
#include "editor/prompter.h"

namespace editor {

namespace {

bool IsAcceptedMode(int32_t mode) {
  return mode >= content::kOnlyThisDay && mode <= content::kAlwaysInThisDay;
}

}  // namespace

size_t CalendarPage::Insert(content::CalendarEntry entry, std::optional<size_t> before) {
  // A position past the end is clamped to the end: with 3 rows, before 7 gives 3.
  const size_t at = std::min(before.value_or(rows_.size()), rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return at;
}

bool CalendarPage::Remove(size_t row) {
  if (row >= rows_.size()) return false;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

void CalendarPage::SetRecord(size_t row, const content::CalendarRecord& record) {
  if (row < rows_.size()) rows_[row].record = record;
}

void CalendarPage::PutInOrder() {
  content::PutInOrder(rows_,
                      [](const content::CalendarEntry& row) { return row.record.startDate; });
}

void CalendarPage::Replace(std::vector<content::CalendarEntry> rows) {
  // Entries past kMaxEntries are dropped before the list is replaced.
  if (rows.size() > kMaxEntries) rows.resize(kMaxEntries);
  rows_ = std::move(rows);
}

bool AddCalendarEntry(EditorSession& session, DateChooser& chooser, Prompter& prompter,
                      const std::string& name, EntrySource source, std::optional<size_t> before) {
  // Only a double-click is checked against playing, and it marks the session changed before the
  // window opens, so the mark stays even when that add is then cancelled.
  if (source == EntrySource::DoubleClick) {
    if (!session.AllowedUnlessPlaying(prompter)) return false;
    session.MarkChanged();
  }
  CalendarPage& page = session.Calendars();
  if (page.Full()) {
    prompter.ShowError("xxToo much panels in the calendar");
    return false;
  }
  content::CalendarEntry entry;
  entry.name = name;
  const size_t row = page.Insert(std::move(entry), before);
  const std::optional<DateChoice> choice = chooser.ChooseDates(page.Rows(), row);
  // A cancelled window, or a mode outside the accepted range, removes the row that was just
  // inserted.
  if (!choice || !IsAcceptedMode(choice->record.mode)) {
    page.Remove(row);
    return false;
  }
  page.SetRecord(row, choice->record);
  session.MarkChanged();
  // Sorting after the record is set moves the new row to its date position.
  page.PutInOrder();
  return true;
}

bool ChangeCalendarEntry(EditorSession& session, DateChooser& chooser, size_t row) {
  CalendarPage& page = session.Calendars();
  if (row >= page.Count()) return false;
  const std::optional<DateChoice> choice = chooser.ChooseDates(page.Rows(), row);
  if (!choice || !IsAcceptedMode(choice->record.mode)) return false;
  page.SetRecord(row, choice->record);
  // The record is written back even when the window reported no change, but only a change marks
  // the session.
  if (choice->changed) session.MarkChanged();
  page.PutInOrder();
  return choice->changed;
}

bool CutCalendarEntry(EditorSession& session, std::optional<size_t> selected) {
  if (!selected || !session.Calendars().Remove(*selected)) return false;
  session.MarkChanged();
  return true;
}

std::pair<std::string, std::string> CalendarColumnTexts(const content::CalendarRecord& record,
                                                        const Translate& translate) {
  std::string end;
  // The end column depends on the mode; a mode outside the known ones leaves it empty.
  switch (record.mode) {
    case content::kOnlyThisDay:
    case content::kFromThisDayTo:
      end = content::FormatLongDate(record.endDate);
      break;
    case content::kFromThisDay:
      end = "...";
      break;
    case content::kAlwaysInThisDay:
      end = translate("xxAll") + " " + content::FormatWeekday(record.startDate);
      break;
    default:
      break;
  }
  return {content::FormatLongDate(record.startDate), end};
}

void ReadCalendar(EditorSession& session, const std::filesystem::path& file) {
  session.Calendars().Replace(content::LoadCalendarFile(file));
}

bool WriteCalendar(const EditorSession& session, const std::filesystem::path& file) {
  return content::SaveCalendarFile(file, session.Calendars().Rows());
}

}  // namespace editor
