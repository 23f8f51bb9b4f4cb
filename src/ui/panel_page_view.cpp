#include "ui/panel_page_view.h"

#include <QHeaderView>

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
  entries_->setColumnCount(3);
  entries_->setAlternatingRowColors(true);
  QHeaderView* header = entries_->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Fixed);
  header->setSectionResizeMode(2, QHeaderView::Fixed);
  header->resizeSection(1, kHoursColumnWidth);
  header->resizeSection(2, kHoursColumnWidth);
  header->setDefaultAlignment(Qt::AlignCenter);
  captions_.Add([this] {
    entries_->setHeaderLabels(
        {captions_.Text("xxSquSelected"), captions_.Text("xxStart"), captions_.Text("xxFinish")});
  });
}

editor::BandLayout& PanelPageView::Layout() {
  return windows_.panelSchedule != nullptr ? windows_.panelSchedule->Layout() : noWindowLayout_;
}

const editor::BandLayout& PanelPageView::Layout() const {
  return windows_.panelSchedule != nullptr ? windows_.panelSchedule->Layout() : noWindowLayout_;
}

void PanelPageView::Load(const std::filesystem::path& file) {
  editor::ReadPanel(session_, Layout(), file);
  ShowRows();
  emit CountChanged();
}

bool PanelPageView::Save(const std::filesystem::path& file) {
  return editor::WritePanel(session_, Layout(), file);
}

void PanelPageView::AddFile(const std::string& name, editor::EntrySource source,
                            std::optional<size_t> before) {
  if (windows_.panelSchedule == nullptr) return;
  const size_t countBefore = RowCount();
  const bool changedBefore = session_.Changed();
  ScheduleWindowChooser chooser(*windows_.panelSchedule);
  const bool added =
      editor::AddPanelEntry(session_, Layout(), chooser, prompter_, name, source, before);
  ShowRows();
  if (added || session_.Changed() != changedBefore) AfterEdit(countBefore);
}

void PanelPageView::ChangeRow(size_t row) {
  if (windows_.panelSchedule == nullptr) return;
  ScheduleWindowChooser chooser(*windows_.panelSchedule);
  const bool changed = editor::ChangePanelEntry(session_, Layout(), chooser, row);
  // The window may have moved band limits: every row's hours are shown again.
  ShowRows();
  if (changed) AfterEdit(RowCount());
}

void PanelPageView::CutRow(std::optional<size_t> selected) {
  const size_t countBefore = RowCount();
  if (!editor::CutPanelEntry(session_, selected)) return;
  ShowRows();
  AfterEdit(countBefore);
}

QStringList PanelPageView::RowTexts(size_t row) const {
  const content::PanelFileEntry& entry = session_.Panels().Rows().at(row);
  const auto [start, finish] = editor::PanelRowHours(
      entry, Layout(), [this](const std::string& key) { return context_.language.Translate(key); });
  return {QString::fromStdString(entry.name), qtseam::FromCore(start), qtseam::FromCore(finish)};
}

size_t PanelPageView::RowCount() const {
  return session_.Panels().Count();
}

}  // namespace ui
