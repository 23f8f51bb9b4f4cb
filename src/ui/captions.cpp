/*
 * Keeps, for one window, a list of controls with their language keys, and rewrites all of them
 * from the current translation when Apply runs. Each Set call stores a small closure that knows
 * which property of its control to write, guarded by a QPointer so a deleted control is skipped.
 * Apply runs the keyed entries in registration order, then the free-form callbacks added with Add.
 * The accessible name is set with the caption, stripped of blanks and '&'.
 */
#include "ui/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "qt/qt_messages.h"
#include "settings/language_tables.h"

namespace ui {

namespace {

// What a screen reader should read: the caption without the padding blanks
// and without the "&" that marks a shortcut letter.
QString SpokenName(const QString& caption) {
  QString spoken = caption.trimmed();
  // Every '&' is removed, so "  &Open " is read as "Open".
  spoken.remove(QLatin1Char('&'));
  return spoken;
}

void ShowOn(QWidget* widget, const QString& text) {
  // QAbstractButton covers push buttons, radio buttons and check boxes. A widget of no listed kind
  // only gets its accessible name.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setPlaceholderText(text);
  }
  // The prefix is part of `text` here, but trimming removes prefix blanks from the spoken name.
  widget->setAccessibleName(SpokenName(text));
}

}  // namespace

void Captions::Set(QWidget* widget, std::string key, QString prefix) {
  // The QPointer becomes null when the widget is deleted, so a later Apply skips it instead of
  // touching freed memory.
  QPointer<QWidget> guarded(widget);
  entries_.push_back({[guarded, prefix](const QString& text) {
                        // The prefix is captured by value and is added in front of the translation
                        // on every Apply.
                        if (guarded) ShowOn(guarded, prefix + text);
                      },
                      std::move(key)});
}

void Captions::Set(QAction* action, std::string key) {
  QPointer<QAction> guarded(action);
  entries_.push_back({[guarded](const QString& text) {
                        if (guarded) guarded->setText(text);
                      },
                      std::move(key)});
}

void Captions::Set(QMenu* menu, std::string key) {
  QPointer<QMenu> guarded(menu);
  entries_.push_back({[guarded](const QString& text) {
                        if (!guarded) return;
                        guarded->setTitle(text);
                        guarded->setAccessibleName(SpokenName(text));
                      },
                      std::move(key)});
}

void Captions::SetWindowTitle(QWidget* window, std::string key) {
  QPointer<QWidget> guarded(window);
  entries_.push_back({[guarded](const QString& text) {
                        if (!guarded) return;
                        guarded->setWindowTitle(text);
                        guarded->setAccessibleName(SpokenName(text));
                      },
                      std::move(key)});
}

void Captions::SetAccessibleName(QWidget* widget, std::string key) {
  QPointer<QWidget> guarded(widget);
  entries_.push_back({[guarded](const QString& text) {
                        if (guarded) guarded->setAccessibleName(SpokenName(text));
                      },
                      std::move(key)});
}

void Captions::Add(std::function<void()> apply) {
  custom_.push_back(std::move(apply));
}

void Captions::Apply() const {
  // Keyed entries run first, in the order they were registered, and then the callbacks from Add,
  // so a callback can overwrite a caption set above.
  for (const Entry& entry : entries_) entry.show(Text(entry.key));
  for (const auto& apply : custom_) apply();
}

QString Captions::Text(const std::string& key) const {
  // Each call asks the language tables again, so the result follows the current language.
  return qtseam::FromCore(language_.Translate(key));
}

}  // namespace ui
