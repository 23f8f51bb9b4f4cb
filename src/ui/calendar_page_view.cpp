/*
 * Runs the calendar page: lists stored panel files and the calendar's rows, and hands every add,
 * change and cut to the editor functions on the shared session. Dates come from the calendar entry
 * window through a small DateChooser adapter, which is made for each edit from the window
 * currently in `windows_`. Each editing call is passed to ShowEdit as a lambda. The row texts are
 * built from the session's rows with the same column text function the entry window uses.
 */
#include "ui/calendar_page_view.h"

#include "editor/calendar_page.h"
#include "editor/editor_session.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/calendar_entry_window.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr int kDateColumnWidth = 140;

// The editor's rules open the calendar entry window through this.
class EntryWindowChooser final : public editor::DateChooser {
 public:
  // Holds only a reference, so it must not outlive the window.
  explicit EntryWindowChooser(CalendarEntryWindow& window) : window_(window) {}
  std::optional<editor::DateChoice> ChooseDates(const std::vector<content::CalendarEntry>& rows,
                                                size_t row) override {
    // at() throws if `row` is past the end of `rows`.
    return window_.Edit(rows.at(row).record);
  }

 private:
  CalendarEntryWindow& window_;
};

}  // namespace

CalendarPageView::CalendarPageView(AppContext& context, Windows& windows,
                                   editor::EditorSession& session, QWidget* parent)
    : UpperLevelPageView(context, session,
                         {"xxCalendarInformation", "xxNewCalendar", "xxSaveCalendar",
                          "xxOpenCalendar", "xxCalendarsAvailable", "xxSelectedCalendar"},
                         "Panels", ".pnl", false, parent),
      windows_(windows) {
  // Three columns: the panel name, then the two date columns, each kDateColumnWidth wide.
  UseThreeColumns(kDateColumnWidth, {"xxPnlSelected", "xxPnlStartDate", "xxPnlEndDate"});
}

void CalendarPageView::Load(const std::filesystem::path& file) {
  editor::ReadCalendar(session_, file);
  // The rows and the count are refreshed after every load, even when the file yielded nothing.
  ShowRows();
  emit CountChanged();
}

bool CalendarPageView::Save(const std::filesystem::path& file) {
  return editor::WriteCalendar(session_, file);
}

void CalendarPageView::AddFile(const std::string& name, editor::EntrySource source,
                               std::optional<size_t> before) {
  // Until the entry window exists, adding does nothing.
  if (windows_.calendarEntry == nullptr) return;
  EntryWindowChooser chooser(*windows_.calendarEntry);
  ShowEdit(
      [&] { return editor::AddCalendarEntry(session_, chooser, prompter_, name, source, before); });
}

void CalendarPageView::ChangeRow(size_t row) {
  // Like AddFile, this does nothing while there is no entry window.
  if (windows_.calendarEntry == nullptr) return;
  EntryWindowChooser chooser(*windows_.calendarEntry);
  ShowEdit([&] { return editor::ChangeCalendarEntry(session_, chooser, row); });
}

void CalendarPageView::CutRow(std::optional<size_t> selected) {
  ShowEdit([&] { return editor::CutCalendarEntry(session_, selected); });
}

QStringList CalendarPageView::RowTexts(size_t row) const {
  const content::CalendarEntry& entry = session_.Calendars().Rows().at(row);
  const auto [start, end] = editor::CalendarColumnTexts(
      entry.record, [this](const std::string& key) { return context_.language.Translate(key); });
  return {QString::fromStdString(entry.name), qtseam::FromCore(start), qtseam::FromCore(end)};
}

size_t CalendarPageView::RowCount() const {
  return session_.Calendars().Count();
}

}  // namespace ui
