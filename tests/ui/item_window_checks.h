#pragma once

// Checks shared by the item windows' tests: what a person sees and what a
// screen reader reads.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QtTest>

namespace uitest {

// Every text shown that is still a language key, as "Class: text".
inline QStringList RawKeys(QWidget& window) {
  QStringList raw;
  auto check = [&raw](const QObject* where, const QString& text) {
    if (text.trimmed().startsWith(QStringLiteral("xx")))
      raw << QStringLiteral("%1: %2").arg(QString::fromLatin1(where->metaObject()->className()),
                                          text);
  };
  check(&window, window.windowTitle());
  for (auto* button : window.findChildren<QAbstractButton*>()) check(button, button->text());
  for (auto* label : window.findChildren<QLabel*>()) check(label, label->text());
  for (auto* group : window.findChildren<QGroupBox*>()) check(group, group->title());
  for (auto* tabs : window.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) check(tabs, tabs->tabText(i));
  }
  return raw;
}

// Every control without an accessible name, by class.
inline QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  auto check = [&unnamed](QWidget* control) {
    if (control->accessibleName().trimmed().isEmpty())
      unnamed << QString::fromLatin1(control->metaObject()->className());
  };
  for (auto* c : window.findChildren<QAbstractButton*>()) check(c);
  for (auto* c : window.findChildren<QLineEdit*>()) {
    // A spin box's inner line edit is read through the spin box.
    if (qobject_cast<QAbstractSpinBox*>(c->parentWidget()) == nullptr) check(c);
  }
  for (auto* c : window.findChildren<QAbstractSpinBox*>()) check(c);
  for (auto* c : window.findChildren<QComboBox*>()) check(c);
  for (auto* c : window.findChildren<QGroupBox*>()) check(c);
  for (auto* c : window.findChildren<QTabWidget*>()) check(c);
  return unnamed;
}

// The control of type T whose accessible name is `name`; nullptr when none
// or several.
template <typename T>
T* Named(QWidget& window, const QString& name) {
  T* found = nullptr;
  for (T* control : window.findChildren<T*>()) {
    if (control->accessibleName() != name) continue;
    if (found != nullptr) return nullptr;
    found = control;
  }
  return found;
}

// Shows a window that DialogHost::Exec was asked to run, as a person would
// see it.
inline void ShowForUser(QDialog& dialog) {
  dialog.show();
  dialog.activateWindow();
  if (!QTest::qWaitForWindowExposed(&dialog)) qWarning("window not exposed");
}

// Clicks a radio button or check box where a person would: on its mark
// (the widget may be wider than its mark and text, and only they react).
inline void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Moves the mouse pointer onto `widget` and waits until the widget knows.
inline bool MoveMouseOnto(QWidget* widget) {
  QTest::mouseMove(widget);
  return QTest::qWaitFor([widget] { return widget->underMouse(); });
}

// Presses the button named `name` (its caption) and answers the window's
// result; a missing or disabled button cannot be pressed, and the window is
// then closed as cancelled.
inline int Press(QDialog& dialog, const QString& name) {
  auto* button = Named<QAbstractButton>(dialog, name);
  if (button == nullptr || !button->isEnabled()) {
    // What the person could not press leaves the window to be closed.
    dialog.reject();
    return QDialog::Rejected;
  }
  QTest::mouseClick(button, Qt::LeftButton);
  return dialog.result();
}

}  // namespace uitest
