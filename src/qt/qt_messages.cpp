#include "qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/text_codec.h"

namespace qtseam {

QString FromCore(const std::string& text) {
  return QString::fromStdString(platform::Cp1252ToUtf8(text));
}

std::string ToCore(const QString& text) {
  return platform::Utf8ToCp1252(text.toStdString());
}

void QtMessages::ShowPlain(const std::string& text) {
  QMessageBox::information(parent_, QString(), FromCore(text));
}

void QtMessages::ShowFileError(const std::string& text) {
  QMessageBox::critical(parent_, QStringLiteral("File Error"), FromCore(text),
                        QMessageBox::Ok | QMessageBox::Cancel);
}

void QtMessages::ShowInformation(const std::string& caption, const std::string& text) {
  QMessageBox::information(parent_, FromCore(caption), FromCore(text));
}

void QtMessages::ShowError(const std::string& caption, const std::string& text) {
  QMessageBox::critical(parent_, FromCore(caption), FromCore(text));
}

bool QtMessages::AskQuestion(const std::string& caption, const std::string& text) {
  return QMessageBox::question(parent_, FromCore(caption), FromCore(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessages::Beep() {
  QApplication::beep();
}

}  // namespace qtseam
