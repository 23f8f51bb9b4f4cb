/*
 * A dialog for choosing an animation or a figure, together with its time. Each tab page holds a
 * thumbnail grid for one page of positions, and all the grids share one player set driven by the
 * context clock. Clicks go to an AnimationChoice, which decides whether a click selects, repeats
 * or is refused, and which enables Accept. Edit loads a value, shows the first picture of every
 * thumbnail and runs the dialog. It returns the chosen position and time only when the dialog is
 * accepted with a selection.
 */
#include "ui/animation_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "render/sign_geometry.h"
#include "settings/settings.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"
#include "ui/item_spin_box.h"
#include "ui/thumbnail_grid.h"

namespace ui {

namespace {

constexpr std::chrono::milliseconds kHoverInterval{100};
constexpr int kColumns = 6;
constexpr int kMargin = 25;
constexpr int kNewItemTime = 10;
constexpr int kLongestTime = 255;
constexpr int kTimeStep = 5;

}  // namespace

AnimationWindow::AnimationWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language), players_(context.clock) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  pages_ = new QTabWidget(this);
  for (int page = 0; page < kPages; ++page) {
    // Page p starts at position p * kPositionsPerPage, holds one page's worth of positions, and
    // lays them out in kColumns columns.
    const ThumbnailGrid::Shape shape{page * editor::kPositionsPerPage, editor::kPositionsPerPage,
                                     kColumns, kMargin};
    auto* grid = new ThumbnailGrid(players_, shape, kHoverInterval);
    grids_[static_cast<size_t>(page)] = grid;
    pages_->addTab(grid, QString());
    connect(grid, &ThumbnailGrid::Clicked, this, &AnimationWindow::Click);
  }

  auto* timeLabel = new QLabel(this);
  time_ = new ItemSpinBox(this);
  time_->setRange(1, kLongestTime);
  time_->setSingleStep(kTimeStep);
  timeLabel->setBuddy(time_);
  accept_ = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept_->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(timeLabel);
  bottom->addWidget(time_);
  bottom->addStretch();
  bottom->addWidget(accept_);
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(bottom);
  // The dialog takes the size its layout needs and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxAnimationsSelection");
  captions_.Add([this] {
    pages_->setTabText(0, captions_.Text("xxAnimations"));
    pages_->setTabText(1, captions_.Text("xxAnimations"));
    pages_->setTabText(2, captions_.Text("xxFigures"));
  });
  captions_.SetAccessibleName(pages_, "xxAnimationsSelection");
  captions_.Set(timeLabel, "xxTime:");
  captions_.SetAccessibleName(time_, "xxTime:");
  captions_.Set(accept_, "xxAccept");
  captions_.Set(cancel, "xxCancel");
  // The two animation pages read apart for screen readers.
  grids_[0]->setAccessibleName(QStringLiteral("Animations 1 to 24"));
  grids_[1]->setAccessibleName(QStringLiteral("Animations 25 to 48"));
  grids_[2]->setAccessibleName(QStringLiteral("Figures"));

  connect(time_, &QSpinBox::textChanged, this, &AnimationWindow::TimeEdited);
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
  connect(&context.events, &AppEvents::SignLookChanged, this, &AnimationWindow::ApplySignLook);
  ApplySignLook();
}

// The thumbnails go before their players: a grid still shown stops its
// player when it is hidden on the way out.
AnimationWindow::~AnimationWindow() {
  delete pages_;
}

std::optional<AnimationValue> AnimationWindow::Edit(const AnimationValue& value) {
  choice_.Begin(value.effectIndex);
  // An existing choice keeps its time clamped to 1 to 255 (for example, 300 shows as 255), while a
  // new item starts at 10; the value is set quietly, so TimeEdited does not treat it as a user
  // change.
  time_->SetQuietly(choice_.HasSelection() ? std::clamp(value.time, 1, kLongestTime)
                                           : kNewItemTime);
  // Opens on the page that holds the current selection.
  pages_->setCurrentIndex(editor::PageOf(choice_.Selected()));
  // The colours are applied again here, on top of the SignLookChanged connection.
  ApplySignLook();
  ShowFirstPictures();
  // Accept stays off until a click or a time edit makes AcceptEnabled true.
  accept_->setEnabled(false);
  // Cancel, or Accept with nothing selected, gives no value.
  if (context_.dialogs.Exec(*this) != QDialog::Accepted || !choice_.HasSelection()) {
    return std::nullopt;
  }
  return AnimationValue{choice_.Selected(), time_->Committed()};
}

ThumbnailGrid* AnimationWindow::GridOf(int position) const {
  for (ThumbnailGrid* grid : grids_) {
    // Returns the first grid whose range holds the position, or nullptr when none does.
    if (grid->Holds(position)) return grid;
  }
  return nullptr;
}

void AnimationWindow::ApplySignLook() {
  // The thumbnails take the LED colours of the sign the user configured.
  const platform::Colour inner = render::LedColour(context_.settings.GetInt("InternalLedSelected"));
  const platform::Colour outer = render::LedColour(context_.settings.GetInt("ExternalLedSelected"));
  for (ThumbnailGrid* grid : grids_) grid->SetColours(inner, outer);
}

// Every thumbnail starts afresh and shows the first picture of its effect;
// the chosen one stands on the selection colour.
void AnimationWindow::ShowFirstPictures() {
  for (int position = 0; position < editor::kAnimationPositions; ++position) {
    ThumbnailGrid* grid = GridOf(position);
    grid->SetHighlighted(position, position == choice_.Selected());
    grid->Reset(position);
    grid->StepAndDraw(position, false);
  }
  // Every thumbnail has been drawn once with false; the selected one is then drawn again with
  // true.
  if (choice_.HasSelection()) GridOf(choice_.Selected())->StepAndDraw(choice_.Selected(), true);
}

void AnimationWindow::Click(int position) {
  const int before = choice_.Selected();
  // kRefused beeps and leaves the highlight and Accept unchanged; kSame only redraws; kSelected
  // moves the highlight from the old position to the new one.
  switch (choice_.ClickOn(position)) {
    case editor::AnimationChoice::Click::kRefused:
      context_.dialogs.Beep();
      return;
    case editor::AnimationChoice::Click::kSame:
      break;
    case editor::AnimationChoice::Click::kSelected:
      // kNoAnimation means nothing was highlighted before, so there is nothing to clear.
      if (before != editor::kNoAnimation) GridOf(before)->SetHighlighted(before, false);
      GridOf(position)->SetHighlighted(position, true);
      break;
  }
  GridOf(position)->StepAndDraw(position, true);
  accept_->setEnabled(choice_.AcceptEnabled());
}

void AnimationWindow::TimeEdited() {
  // Ignores values that Edit set through SetQuietly, so only user edits tell the choice that the
  // time changed.
  if (time_->ChangingQuietly()) return;
  choice_.TimeChanged();
  accept_->setEnabled(choice_.AcceptEnabled());
}

void AnimationWindow::showEvent(QShowEvent* event) {
  // The captions are applied on every show, including a show that does not come through Edit.
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
