#pragma once

// Helpers of the sequence, panel and calendar windows' tests: finding
// controls as a screen reader names them, dropping a file as a drag would,
// picking a day in a date box's drop-down calendar, and spotting raw
// language keys.

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace uitest {

// The one control of type T named `name`; fails the test otherwise.
template <typename T>
T* Named(QObject& parent, const QString& name) {
  T* found = nullptr;
  for (T* control : parent.findChildren<T*>()) {
    if (control->accessibleName() != name) continue;
    if (found != nullptr) return nullptr;
    found = control;
  }
  return found;
}

// Texts on screen that are still language keys, and controls without an
// accessible name.
inline QStringList RawKeysAndUnnamed(QWidget& window) {
  QStringList faults;
  auto raw = [&faults](const QString& text) {
    if (text.trimmed().startsWith(QStringLiteral("xx"))) faults << QStringLiteral("raw: ") + text;
  };
  // Qt's own drop-down calendar names its parts itself.
  auto insideCalendar = [](const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
      if (qobject_cast<const QCalendarWidget*>(w) != nullptr) return true;
    }
    return false;
  };
  auto named = [&faults, &insideCalendar](QWidget* control) {
    if (insideCalendar(control)) return;
    if (control->accessibleName().trimmed().isEmpty())
      faults << QStringLiteral("unnamed: ") +
                    QString::fromLatin1(control->metaObject()->className());
  };
  raw(window.windowTitle());
  for (auto* button : window.findChildren<QAbstractButton*>()) {
    raw(button->text());
    // The date boxes' and headers' inner buttons are read through their owner.
    if (!button->text().isEmpty()) named(button);
  }
  for (auto* label : window.findChildren<QLabel*>()) raw(label->text());
  for (auto* group : window.findChildren<QGroupBox*>()) {
    raw(group->title());
    named(group);
  }
  for (auto* box : window.findChildren<QDateEdit*>()) named(box);
  for (auto* list : window.findChildren<QAbstractItemView*>()) {
    // A list's header is read through its list.
    if (qobject_cast<QHeaderView*>(list) == nullptr) named(list);
  }
  for (auto* tree : window.findChildren<QTreeWidget*>()) {
    const QTreeWidgetItem* header = tree->headerItem();
    for (int column = 0; column < header->columnCount(); ++column) raw(header->text(column));
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
      for (int column = 0; column < tree->columnCount(); ++column)
        raw(tree->topLevelItem(row)->text(column));
    }
  }
  return faults;
}

// Drops row `fileRow` of `files` on `target` at `row` (below the last row
// when `row` is the row count), as a drag from the file list would.
inline void DropFile(QListWidget& files, int fileRow, QTreeWidget& target, int row) {
  std::unique_ptr<QMimeData> mime(files.model()->mimeData({files.model()->index(fileRow, 0)}));
  QVERIFY(mime != nullptr);
  QWidget* viewport = target.viewport();
  QPoint at(viewport->width() / 2, viewport->height() - 2);
  if (row < target.topLevelItemCount())
    at = target.visualItemRect(target.topLevelItem(row)).center();
  QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drop);
  QVERIFY(drop.isAccepted());
  // The add runs once the drag is over, as after a real drop.
  QCoreApplication::processEvents();
}

inline void DoubleClickRow(QListWidget& list, int row) {
  const QRect rect = list.visualItemRect(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

inline void DoubleClickRow(QTreeWidget& tree, int row) {
  const QRect rect = tree.visualItemRect(tree.topLevelItem(row));
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
}

inline void ClickRow(QTreeWidget& tree, int row) {
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                    tree.visualItemRect(tree.topLevelItem(row)).center());
}

// Opens the drop-down calendar of `box` and clicks `date` in it, as a
// person would (the month shown is moved there first).
inline void PickInDropDown(QDateEdit& box, const QDate& date) {
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 8, box.height() / 2));
  QCalendarWidget* calendar = box.calendarWidget();
  QTRY_VERIFY(calendar->isVisible());
  calendar->setCurrentPage(date.year(), date.month());
  auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  QVERIFY(view != nullptr);
  // Days of the months before and after fill the first and last rows.
  const QString day = QString::number(date.day());
  QModelIndex target;
  for (int row = 0; row < view->model()->rowCount(); ++row) {
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      const QModelIndex index = view->model()->index(row, column);
      if (index.data().toString() != day) continue;
      if (!target.isValid() || date.day() >= 15) target = index;
    }
  }
  QVERIFY(target.isValid());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(target).center());
  QTRY_VERIFY(!calendar->isVisible());
  QCoreApplication::processEvents();
}

// Right-clicks row `row` of `entries` (below the rows when there is no such
// row, which clears the selection) and answers the pop-up menu shown.
inline QMenu* PopUpMenu(QWidget& page, QTreeWidget& entries, int row) {
  QPoint at(10, entries.viewport()->height() - 5);
  if (row < entries.topLevelItemCount()) {
    ClickRow(entries, row);
    at = entries.visualItemRect(entries.topLevelItem(row)).center();
  } else {
    QTest::mouseClick(entries.viewport(), Qt::LeftButton, {}, at);
  }
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, entries.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(entries.viewport(), &click);
  for (QMenu* menu : page.findChildren<QMenu*>()) {
    if (menu->isVisible()) return menu;
  }
  return nullptr;
}

inline QStringList EnabledActions(const QMenu* menu) {
  QStringList names;
  for (const QAction* action : menu->actions()) {
    if (action->isEnabled()) names << action->text();
  }
  return names;
}

inline void ChooseAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }
}

}  // namespace uitest
