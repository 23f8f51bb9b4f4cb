#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "ui/dialog_host.h"

namespace uitest {

// Answers every modal window and box without a person, and records what was
// shown: "exec:ClassName", "info:TEXT", "error:TEXT", "ask:TEXT", "password",
// "file", "beep". Windows are handled by the queued handlers (which may fill
// and accept the dialog); with none queued a window is rejected. Questions
// take the queued answers (yes when none is queued), password boxes the
// queued texts (cancelled when none), file boxes the queued names (cancelled
// when none).
class ScriptedDialogHost final : public ui::DialogHost {
 public:
  using WindowHandler = std::function<int(QDialog&)>;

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

  void QueueWindow(WindowHandler handler) { windows_.push_back(std::move(handler)); }
  void QueueAnswer(bool yes) { answers_.push_back(yes); }
  // A password typed and accepted; QueuePasswordCancel for a cancelled box.
  void QueuePassword(QString text) { passwords_.push_back({true, std::move(text)}); }
  void QueuePasswordCancel() { passwords_.push_back({false, {}}); }
  void QueueFile(QString name) { files_.push_back(std::move(name)); }

  const QStringList& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  std::deque<WindowHandler> windows_;
  std::deque<bool> answers_;
  struct TypedPassword {
    bool accepted;
    QString text;
  };
  std::deque<TypedPassword> passwords_;
  std::deque<QString> files_;
  QStringList shown_;
};

}  // namespace uitest
