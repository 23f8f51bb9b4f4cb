/*
 * Plays the part of every modal window and box for tests. Each call first appends one entry to the
 * shown_ log. It then takes the oldest queued reply of its kind, first in first out, or a fixed
 * default when that queue is empty.
 */
#include "support/scripted_dialog_host.h"

namespace uitest {

int ScriptedDialogHost::Exec(QDialog& dialog) {
  shown_ << QStringLiteral("exec:%1").arg(QString::fromLatin1(dialog.metaObject()->className()));
  // The class name is logged before the queue is checked, so an unscripted window still appears in
  // Shown() and is rejected.
  if (windows_.empty()) return QDialog::Rejected;
  WindowHandler handler = std::move(windows_.front());
  windows_.pop_front();
  return handler(dialog);
}

void ScriptedDialogHost::Information(QWidget*, const QString&, const QString& text,
                                     const QString&) {
  shown_ << QStringLiteral("info:") + text;
}

void ScriptedDialogHost::Error(QWidget*, const QString&, const QString& text, const QString&) {
  shown_ << QStringLiteral("error:") + text;
}

bool ScriptedDialogHost::Question(QWidget*, const QString&, const QString& text, const QString&,
                                  const QString&) {
  shown_ << QStringLiteral("ask:") + text;
  if (answers_.empty()) return true;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

std::optional<QString> ScriptedDialogHost::Password(QWidget*, const QString&, const QString&,
                                                    const QString&, const QString&) {
  shown_ << QStringLiteral("password");
  if (passwords_.empty()) return std::nullopt;
  const TypedPassword typed = passwords_.front();
  passwords_.pop_front();
  // A queued cancel is still used up, so the next password box takes the following entry.
  if (!typed.accepted) return std::nullopt;
  return typed.text;
}

QString ScriptedDialogHost::OpenFileName(QWidget*, const QString&, const QString&, const QString&) {
  shown_ << QStringLiteral("file");
  if (files_.empty()) return {};
  QString name = std::move(files_.front());
  files_.pop_front();
  return name;
}

void ScriptedDialogHost::Beep() {
  shown_ << QStringLiteral("beep");
}

}  // namespace uitest
