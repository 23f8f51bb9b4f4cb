/*
 * Shows, in a modal window, a fixed-size explanation and a non-selectable list of file names.
 * ShowUsers stores the item name, fills the list and applies the captions before it opens the
 * window through the context's DialogHost. The explanation is rebuilt by a callback registered
 * with captions_ on each Apply, so it follows both the stored name and language changes.
 * Explanation and Lines read back what the window currently shows.
 */
#include "ui/detected_files_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/qt_messages.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

constexpr int kLabelWidth = 400;
constexpr int kListHeight = 160;

// The translation's first "%s" replaced by `name`; the text is never used as
// a format, so a stray "%" in a translation or a name shows as written.
QString WithName(QString text, const QString& name) {
  const qsizetype at = text.indexOf(QStringLiteral("%s"));
  // Only the first "%s" is replaced; without one the text comes back unchanged, and any later ones
  // stay as written.
  if (at >= 0) text.replace(at, 2, name);
  return text;
}

}  // namespace

DetectedFilesWindow::DetectedFilesWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  explanation_ = new QLabel(this);
  explanation_->setWordWrap(true);
  explanation_->setFixedWidth(kLabelWidth);
  files_ = new QListWidget(this);
  files_->setSelectionMode(QAbstractItemView::NoSelection);
  // Nothing in the list can be chosen: no current-line frame either.
  files_->setFocusPolicy(Qt::NoFocus);
  files_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  files_->setFixedSize(kLabelWidth, kListHeight);
  auto* close = new QPushButton(this);
  close->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation_);
  layout->addWidget(files_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxDetectedFiles");
  captions_.SetAccessibleName(files_, "xxDetectedFiles");
  captions_.Set(close, "xxClose");
  // Each captions_.Apply runs this, so the explanation always uses the current itemName_ and the
  // current translation.
  captions_.Add([this] {
    explanation_->setText(Explanation());
    explanation_->setAccessibleName(explanation_->text());
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

void DetectedFilesWindow::ShowUsers(const std::string& itemName,
                                    const std::vector<std::string>& users) {
  itemName_ = itemName;
  // Earlier entries are dropped, so each call lists only the names passed now; each new item is
  // owned by files_.
  files_->clear();
  for (const std::string& user : users) {
    auto* line = new QListWidgetItem(qtseam::FromCore(user), files_);
    line->setTextAlignment(Qt::AlignCenter);
  }
  // Applied after itemName_ is set, so the explanation names this item before the window opens.
  captions_.Apply();
  context_.dialogs.Exec(*this);
}

QString DetectedFilesWindow::Explanation() const {
  return WithName(captions_.Text("xxFilesCanNotBeDeleted"), qtseam::FromCore(itemName_));
}

QStringList DetectedFilesWindow::Lines() const {
  QStringList lines;
  // In list order, which is the order of `users` given to ShowUsers.
  for (int i = 0; i < files_->count(); ++i) lines << files_->item(i)->text();
  return lines;
}

void DetectedFilesWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
