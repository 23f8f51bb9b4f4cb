/*
 * Implements DialogHost with real Qt windows: each call blocks in exec() until the person answers,
 * then reports the answer. The information and error boxes share ShowOneButtonBox and differ only
 * in their icon. Question and Password build their buttons from the translated texts passed in,
 * and each button also takes its text as its accessible name. Every box is a local object and is
 * gone when its call returns.
 */
#include "ui/dialog_host.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

void ShowOneButtonBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                      const QString& text, const QString& closeButton) {
  // NoButton starts the box empty, so the single button with the caller's text is its only button;
  // as default it answers Enter.
  QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
  QPushButton* close = box.addButton(closeButton, QMessageBox::AcceptRole);
  close->setAccessibleName(closeButton);
  box.setDefaultButton(close);
  box.exec();
}

}  // namespace

int ScreenDialogHost::Exec(QDialog& dialog) {
  return dialog.exec();
}

void ScreenDialogHost::Information(QWidget* parent, const QString& caption, const QString& text,
                                   const QString& closeButton) {
  ShowOneButtonBox(parent, QMessageBox::Information, caption, text, closeButton);
}

void ScreenDialogHost::Error(QWidget* parent, const QString& caption, const QString& text,
                             const QString& closeButton) {
  ShowOneButtonBox(parent, QMessageBox::Critical, caption, text, closeButton);
}

bool ScreenDialogHost::Question(QWidget* parent, const QString& caption, const QString& text,
                                const QString& yesButton, const QString& noButton) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(yesButton, QMessageBox::YesRole);
  QPushButton* no = box.addButton(noButton, QMessageBox::NoRole);
  yes->setAccessibleName(yesButton);
  no->setAccessibleName(noButton);
  // Default and escape are both the no button, so Enter, Escape or closing the box all make
  // clickedButton differ from yes and give false.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<QString> ScreenDialogHost::Password(QWidget* parent, const QString& caption,
                                                  const QString& prompt,
                                                  const QString& acceptButton,
                                                  const QString& cancelButton) {
  QDialog dialog(parent);
  dialog.setWindowTitle(caption);
  // The child widgets take the local dialog as parent and are deleted with it when the function
  // returns.
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(prompt, &dialog);
  auto* field = new QLineEdit(&dialog);
  field->setEchoMode(QLineEdit::Password);
  field->setAccessibleName(prompt);
  label->setBuddy(field);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* accept = buttons->addButton(acceptButton, QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
  accept->setAccessibleName(acceptButton);
  cancel->setAccessibleName(cancelButton);
  accept->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(buttons);
  // The text is read while `dialog` still exists; a cancelled window gives nullopt, while an
  // accepted empty field gives an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return field->text();
}

QString ScreenDialogHost::OpenFileName(QWidget* parent, const QString& caption,
                                       const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void ScreenDialogHost::Beep() {
  QApplication::beep();
}

}  // namespace ui
