/*
 * The panel page of the editor: it adds, changes and cuts panel entries through the editor's panel
 * rules and shows each row's sequence name with its start and finish hours. Hours and slot choices
 * depend on the schedule window's band layout, which is looked up through windows_ at each call.
 * While that window does not exist, reading, writing and row texts use a default layout kept here,
 * and adding or changing rows does nothing.
 */
#include "ui/panel_page_view.h"

#include "editor/editor_session.h"
#include "editor/panel_page.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/panel_schedule_window.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr int kHoursColumnWidth = 100;

// The editor's rules open the schedule window through this.
class ScheduleWindowChooser final : public editor::SlotChooser {
 public:
  // Holds only a reference; it lives for one edit call, inside the window's lifetime.
  explicit ScheduleWindowChooser(PanelScheduleWindow& window) : window_(window) {}
  std::optional<editor::SlotChoice> ChooseSlot(const std::vector<content::PanelFileEntry>& rows,
                                               size_t row) override {
    return window_.Place(rows, row);
  }

 private:
  PanelScheduleWindow& window_;
};

}  // namespace

PanelPageView::PanelPageView(AppContext& context, Windows& windows, editor::EditorSession& session,
                             QWidget* parent)
    : UpperLevelPageView(context, session,
                         {"xxPanelInformation", "xxNewPanel", "xxSavePanel", "xxOpenPanel",
                          "xxPanelsAvailable", "xxSelectedPanel"},
                         "Sequences", ".squ", false, parent),
      windows_(windows) {
  UseThreeColumns(kHoursColumnWidth, {"xxSquSelected", "xxStart", "xxFinish"});
}

editor::BandLayout& PanelPageView::Layout() {
  return windows_.panelSchedule != nullptr ? windows_.panelSchedule->Layout() : noWindowLayout_;
}

const editor::BandLayout& PanelPageView::Layout() const {
  return windows_.panelSchedule != nullptr ? windows_.panelSchedule->Layout() : noWindowLayout_;
}

void PanelPageView::Load(const std::filesystem::path& file) {
  // The read goes through the shared band layout, so opening a panel can move the band limits the
  // schedule window shows.
  editor::ReadPanel(session_, Layout(), file);
  ShowRows();
  emit CountChanged();
}

bool PanelPageView::Save(const std::filesystem::path& file) {
  return editor::WritePanel(session_, Layout(), file);
}

void PanelPageView::AddFile(const std::string& name, editor::EntrySource source,
                            std::optional<size_t> before) {
  // Without the schedule window no slot can be chosen, so the file is not added.
  if (windows_.panelSchedule == nullptr) return;
  ScheduleWindowChooser chooser(*windows_.panelSchedule);
  ShowEdit([&] {
    return editor::AddPanelEntry(session_, Layout(), chooser, prompter_, name, source, before);
  });
}

void PanelPageView::ChangeRow(size_t row) {
  if (windows_.panelSchedule == nullptr) return;
  ScheduleWindowChooser chooser(*windows_.panelSchedule);
  // A change may move band limits, and so every row's hours; a cancel puts
  // them back.
  ShowEdit([&] { return editor::ChangePanelEntry(session_, Layout(), chooser, row); });
}

void PanelPageView::CutRow(std::optional<size_t> selected) {
  ShowEdit([&] { return editor::CutPanelEntry(session_, selected); });
}

QStringList PanelPageView::RowTexts(size_t row) const {
  const content::PanelFileEntry& entry = session_.Panels().Rows().at(row);
  // Hours are worked out from the entry's slot and the current layout each time a row is drawn, so
  // a moved band limit shows in every row at the next redraw.
  const auto [start, finish] = editor::PanelRowHours(
      entry, Layout(), [this](const std::string& key) { return context_.language.Translate(key); });
  // The name goes through fromStdString, while the hour texts go through FromCore.
  return {QString::fromStdString(entry.name), qtseam::FromCore(start), qtseam::FromCore(finish)};
}

size_t PanelPageView::RowCount() const {
  return session_.Panels().Count();
}

}  // namespace ui
