#pragma once

#include <QWidget>

#include "platform/messages.h"

namespace qtseam {

// Message boxes shown with QMessageBox; texts are converted from
// Windows-1252 here.
class QtMessages final : public platform::Messages {
 public:
  explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowPlain(const std::string& text) override;
  void ShowFileError(const std::string& text) override;
  void ShowInformation(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  bool AskQuestion(const std::string& caption, const std::string& text) override;
  void Beep() override;

 private:
  QWidget* parent_;
};

// Windows-1252 core text as a QString.
QString FromCore(const std::string& text);
// A QString as Windows-1252 core text.
std::string ToCore(const QString& text);

}  // namespace qtseam
