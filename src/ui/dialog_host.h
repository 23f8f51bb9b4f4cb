#pragma once

#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

// Every modal window and message box opens through here, so that window
// tests can answer them without a person. Texts arrive translated.
class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Shows `dialog` modally; QDialog::Accepted or QDialog::Rejected.
  virtual int Exec(QDialog& dialog) = 0;
  // One-button boxes with the information or the stop symbol.
  virtual void Information(QWidget* parent, const QString& caption, const QString& text,
                           const QString& closeButton) = 0;
  virtual void Error(QWidget* parent, const QString& caption, const QString& text,
                     const QString& closeButton) = 0;
  // A question with the warning symbol; true for the yes button.
  virtual bool Question(QWidget* parent, const QString& caption, const QString& text,
                        const QString& yesButton, const QString& noButton) = 0;
  // A one-line input shown as "*" characters; empty when cancelled.
  virtual std::optional<QString> Password(QWidget* parent, const QString& caption,
                                          const QString& prompt, const QString& acceptButton,
                                          const QString& cancelButton) = 0;
  // A file-open box; empty when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual void Beep() = 0;
};

// The real boxes, shown to a person.
class ScreenDialogHost final : public DialogHost {
 public:
  int Exec(QDialog& dialog) override;
  void Information(QWidget* parent, const QString& caption, const QString& text,
                   const QString& closeButton) override;
  void Error(QWidget* parent, const QString& caption, const QString& text,
             const QString& closeButton) override;
  bool Question(QWidget* parent, const QString& caption, const QString& text,
                const QString& yesButton, const QString& noButton) override;
  std::optional<QString> Password(QWidget* parent, const QString& caption, const QString& prompt,
                                  const QString& acceptButton,
                                  const QString& cancelButton) override;
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  void Beep() override;
};

}  // namespace ui
