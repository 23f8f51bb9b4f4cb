/*
 * Shows the core's messages in modal QMessageBox dialogs, converting every caption and text from
 * Windows-1252 to UTF-8 on the way. Each public call builds its box through ShowBox with a fixed
 * icon and set of buttons, and only AskQuestion uses the button pressed.
 */
#include "qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/messages.h"
#include "platform/text_codec.h"

namespace qtseam {

namespace {

// Texts are shown as plain text with their control bytes escaped: a name
// read from a file can neither be taken for markup nor start a line of its
// own.
int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
            const std::string& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, FromCore(platform::PrintableMessage(text)), buttons, parent);
  box.setTextFormat(Qt::PlainText);
  // exec blocks until the box is closed and returns the button pressed.
  return box.exec();
}

QString Caption(const std::string& caption) {
  return FromCore(platform::Printable(caption));
}

}  // namespace

QString FromCore(const std::string& text) {
  // fromStdString reads its argument as UTF-8, hence the conversion first.
  return QString::fromStdString(platform::Cp1252ToUtf8(text));
}

std::string ToCore(const QString& text) {
  // toStdString yields UTF-8, which is converted down to Windows-1252.
  return platform::Utf8ToCp1252(text.toStdString());
}

void QtMessages::ShowPlain(const std::string& text) {
  ShowBox(parent_, QMessageBox::Information, QString(), text, QMessageBox::Ok);
}

void QtMessages::ShowFileError(const std::string& text) {
  ShowBox(parent_, QMessageBox::Critical, QStringLiteral("File Error"), text,
          QMessageBox::Ok | QMessageBox::Cancel);
}

void QtMessages::ShowInformation(const std::string& caption, const std::string& text) {
  ShowBox(parent_, QMessageBox::Information, Caption(caption), text, QMessageBox::Ok);
}

void QtMessages::ShowError(const std::string& caption, const std::string& text) {
  ShowBox(parent_, QMessageBox::Critical, Caption(caption), text, QMessageBox::Ok);
}

bool QtMessages::AskQuestion(const std::string& caption, const std::string& text) {
  // Closing the box any way other than Yes counts as no.
  return ShowBox(parent_, QMessageBox::Question, Caption(caption), text,
                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessages::Beep() {
  QApplication::beep();
}

}  // namespace qtseam
