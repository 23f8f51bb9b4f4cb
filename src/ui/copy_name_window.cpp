/*
 * Asks for a name in a modal window and accepts it only when content::CheckCopyName, given the
 * start directory and the item kind, reports it free. AskName stores the kind, empties the field
 * and runs the window through the context's DialogHost. Each press of accept runs AcceptClicked,
 * which either beeps and keeps the window open or stores the name and accepts. Captions are
 * re-applied on every show and on every LanguageChanged event.
 */
#include "ui/copy_name_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "content/stored_items.h"
#include "qt/qt_messages.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {
constexpr int kFieldWidth = 260;
}

CopyNameWindow::CopyNameWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  label_ = new QLabel(this);
  name_ = new QLineEdit(this);
  name_->setMinimumWidth(kFieldWidth);
  // With the field as buddy, the label's mnemonic moves focus to the name field.
  label_->setBuddy(name_);
  auto* accept = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(name_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize holds the window at its layout's size hint, so it cannot be resized and refits
  // when caption lengths change.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxApplication Name");
  captions_.Set(accept, "xxAccept");
  captions_.Set(cancel, "xxCancel");
  // The caller's label holds these words for every kind.
  captions_.SetAccessibleName(name_, "xxCopy Dialog as");

  connect(accept, &QPushButton::clicked, this, &CopyNameWindow::AcceptClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

void CopyNameWindow::SetLabel(const QString& text) {
  label_->setText(text);
  label_->setAccessibleName(text.trimmed());
}

std::optional<std::string> CopyNameWindow::AskName(content::ContentKind kind) {
  kind_ = kind;
  // Cleared so that a name from an earlier call can never come back; only AcceptClicked's kFree
  // case fills it.
  accepted_.clear();
  name_->clear();
  name_->setFocus();
  // Cancel, Escape and closing the window all end in Rejected and give nullopt.
  if (context_.dialogs.Exec(*this) != QDialog::Accepted) return std::nullopt;
  return accepted_;
}

void CopyNameWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  // The field is emptied here as well, so each showing starts blank.
  name_->clear();
  name_->setFocus();
  QDialog::showEvent(event);
}

void CopyNameWindow::ShowStop(const std::string& captionKey, const std::string& textKey) {
  context_.dialogs.Error(this, captions_.Text(captionKey), captions_.Text(textKey),
                         captions_.Text("xxClose"));
}

void CopyNameWindow::AcceptClicked() {
  const std::string name = qtseam::ToCore(name_->text());
  switch (content::CheckCopyName(context_.startDirectory, kind_, name)) {
    // An empty name only beeps and returns focus to the field; no box is shown.
    case content::CopyName::kEmpty:
      context_.dialogs.Beep();
      name_->setFocus();
      return;
    case content::CopyName::kForbiddenCharacter:
      context_.dialogs.Beep();
      ShowStop("xxError", "xxThe name can not have");
      return;
    case content::CopyName::kExists:
      context_.dialogs.Beep();
      ShowStop("xxApplication Name", "xxFileExistWhenCopy");
      return;
    case content::CopyName::kFree:
      // accepted_ is set before accept(), so AskName reads it once Exec returns Accepted.
      accepted_ = name;
      accept();
      return;
  }
}

}  // namespace ui
