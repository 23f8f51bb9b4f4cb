/*
 * A modal dialog that places one panel row in a band, on top of a band layout it owns. Place sets
 * up a SlotPlacement for the row, runs the dialog and reads the result back. While it runs, bar
 * presses, edge drags and both check boxes go to that placement, and ShowPlacement redraws the
 * widgets from it. Outside Place there is no placement: the bar and Accept are disabled, night
 * shows unchecked and the default box follows the layout.
 */
#include "ui/panel_schedule_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/band_bar.h"
#include "ui/dialog_host.h"

namespace ui {

PanelScheduleWindow::PanelScheduleWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  captions_.SetWindowTitle(this, "xxSequenceTime");
  auto* group = new QGroupBox(this);
  captions_.Set(group, "xxSequenceSchedule");
  bar_ = new BandBar(layout_, group);
  captions_.SetAccessibleName(bar_, "xxSequenceSchedule");
  (new QVBoxLayout(group))->addWidget(bar_);

  default_ = new QCheckBox(this);
  night_ = new QCheckBox(this);
  accept_ = new QPushButton(this);
  cancel_ = new QPushButton(this);
  captions_.Set(default_, "xxDefault");
  captions_.Set(night_, "xxNocturne");
  captions_.Set(accept_, "xxAccept");
  captions_.Set(cancel_, "xxCancel");
  accept_->setDefault(true);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(default_);
  boxes->addWidget(night_);
  boxes->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(boxes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A plain press goes to the layout itself, even when no placement is active.
  connect(bar_, &BandBar::Pressed, this, [this] { layout_.Press(); });
  connect(bar_, &BandBar::BandPressed, this, [this](int band) {
    if (placement_) placement_->PressBand(band);
    ShowPlacement();
  });
  connect(bar_, &BandBar::EdgeDragged, this, [this](int band, int width) {
    if (placement_) placement_->DragRightEdge(band, width);
    ShowPlacement();
  });
  // clicked(), unlike toggled(), comes only from the user: setting the boxes
  // from the row is not taken as a click.
  connect(default_, &QCheckBox::clicked, this, [this](bool checked) {
    if (placement_) placement_->SetDefaultChecked(checked);
    ShowPlacement();
  });
  connect(night_, &QCheckBox::clicked, this, [this](bool checked) {
    if (placement_) placement_->SetNightChecked(checked);
    ShowPlacement();
  });
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (placement_) placement_->Cancel();
    reject();
  });
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

std::optional<editor::SlotChoice> PanelScheduleWindow::Place(
    const std::vector<content::PanelFileEntry>& rows, size_t row) {
  // An out-of-range row gives nothing, without showing the window.
  if (row >= rows.size()) return std::nullopt;
  // The rows are copied so that ShowPlacement can colour the other rows' bands while the dialog
  // runs.
  rows_ = rows;
  row_ = row;
  placement_.emplace(layout_, rows[row].slot);
  ShowPlacement();
  const int result = context_.dialogs.Exec(*this);
  // The placement is copied out and reset before returning, so later signals and redraws see no
  // placement.
  const editor::SlotPlacement placement = *placement_;
  placement_.reset();
  // Accept is checked again here, so a dialog accepted while Accept was disabled still yields no
  // choice.
  if (result != QDialog::Accepted || !placement.AcceptEnabled()) return std::nullopt;
  return editor::SlotChoice{placement.Slot(), placement.Changed()};
}

std::string PanelScheduleWindow::SlotText(int slot, bool finish) const {
  return layout_.SlotText(
      slot, finish, [this](const std::string& key) { return context_.language.Translate(key); });
}

void PanelScheduleWindow::ShowPlacement() {
  const bool placing = placement_.has_value();
  bar_->setEnabled(placing && placement_->BarEnabled());
  night_->setChecked(placing && placement_->NightChecked());
  default_->setChecked(layout_.DefaultChecked());
  accept_->setEnabled(placing && placement_->AcceptEnabled());
  // Without a placement, kUnplacedSlot is used to work out the band roles.
  const int slot = placing ? placement_->Slot() : content::kUnplacedSlot;
  // The roles follow the rows given to the last Place, even after it has returned.
  bar_->SetRoles(editor::BandRoles(rows_, row_, slot));
  bar_->Refresh();
}

void PanelScheduleWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
