/*
 * A modal dialog that asks for one time value in an ItemSpinBox. Edit sets the field's range, step
 * and starting value, runs the dialog and returns the committed number on accept.
 */
#include "ui/pause_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/app_context.h"
#include "ui/dialog_host.h"
#include "ui/item_spin_box.h"

namespace ui {

PauseWindow::PauseWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* prompt = new QLabel(this);
  seconds_ = new ItemSpinBox(this);
  prompt->setBuddy(seconds_);
  accept_ = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(seconds_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxApplication Name");
  captions_.Set(prompt, "xxIntroduceTime");
  // The field's own name is what its label says.
  captions_.SetAccessibleName(seconds_, "xxIntroduceTime");
  captions_.Set(accept_, "xxAccept");
  captions_.Set(cancel, "xxCancel");

  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

std::optional<int> PauseWindow::Edit(int time, int step, int minimum, int maximum) {
  // The range never goes below 1 and is never inverted: minimum 0 and maximum -5 give 1 to 1,
  // while minimum 5 and maximum 60 give 5 to 60.
  seconds_->setRange(std::max(1, minimum), std::max(std::max(1, minimum), maximum));
  seconds_->setSingleStep(std::max(1, step));
  // The range is set first, so QSpinBox clamps the time into it; a time of 0 with minimum 1 shows
  // 1.
  seconds_->SetQuietly(time);
  // Selected and focused, so that typing replaces the old number at once.
  seconds_->selectAll();
  seconds_->setFocus();
  if (context_.dialogs.Exec(*this) != QDialog::Accepted) return std::nullopt;
  // Committed takes in a number typed and confirmed with Enter without leaving the field.
  return seconds_->Committed();
}

void PauseWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
