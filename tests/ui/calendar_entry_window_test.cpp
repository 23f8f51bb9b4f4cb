/*
 * Tests the calendar entry window's Edit. Edit shows a dialog with start and end date edits, four
 * mode radio buttons and OK/Cancel, and hands back an optional DateChoice holding the record and
 * whether it changed. The Edit helper queues a callback that finds these controls by name and runs
 * the test's actions only if all were found. If the dialog is still open afterwards, the callback
 * rejects it, so a missing control ends as a cancelled edit. Dates travel as day numbers from
 * DayOf, and StartText and EndText give the window's texts for the last choice.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "support/test_app.h"
#include "ui/calendar_entry_window.h"
#include "upper_level_helpers.h"

using content::CalendarRecord;

// The calendar entry window driven through its controls while it is shown.
class CalendarEntryWindowTest : public QObject {
  Q_OBJECT

 private:
  // Controls found by name; each may be null. modes holds the radio buttons in mode order 0 to 3.
  struct Shown {
    QDialog& dialog;
    QDateEdit* start;
    QDateEdit* end;
    QRadioButton* modes[4];
    QPushButton* accept;
    QPushButton* cancel;
  };

  static std::optional<editor::DateChoice> Edit(uitest::TestApp& app,
                                                ui::CalendarEntryWindow& window,
                                                const CalendarRecord& record,
                                                std::function<void(Shown&)> act) {
    // act is captured by reference, which holds because the queued callback runs before
    // window.Edit returns.
    app.Dialogs().QueueWindow([&act](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
      Shown shown{dialog,
                  uitest::Named<QDateEdit>(dialog, "Start date"),
                  uitest::Named<QDateEdit>(dialog, "End date"),
                  {uitest::Named<QRadioButton>(dialog, "Only this day"),
                   uitest::Named<QRadioButton>(dialog, "From this day on"),
                   uitest::Named<QRadioButton>(dialog, "From this day to the end date"),
                   uitest::Named<QRadioButton>(dialog, "Every week on this weekday")},
                  uitest::Named<QPushButton>(dialog, "OK"),
                  uitest::Named<QPushButton>(dialog, "Cancel")};
      const bool complete = shown.start && shown.end && shown.modes[0] && shown.modes[1] &&
                            shown.modes[2] && shown.modes[3] && shown.accept && shown.cancel;
      if (complete) act(shown);
      // A dialog still open after the actions is rejected, so every showing ends and Edit can
      // return.
      if (dialog.isVisible()) dialog.reject();
      // An incomplete dialog counts as rejected whatever was done, so Edit hands back nothing and
      // the test's checks on the choice fail.
      return complete ? dialog.result() : int(QDialog::Rejected);
    });
    return window.Edit(record);
  }

  static double Day(const QDate& date) { return ui::CalendarEntryWindow::DayOf(date); }

 private slots:
  void ANewEntryOpensInModeZeroOnToday() {
    uitest::TestApp app;
    ui::CalendarEntryWindow window(app.Context());
    const QDate today = QDate::currentDate();
    const auto choice = Edit(app, window, {}, [&today](Shown& s) {
      const QStringList faults = uitest::RawKeysAndUnnamed(s.dialog);
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
      QVERIFY(s.modes[0]->isChecked());
      QCOMPARE(s.start->date(), today);
      QCOMPARE(s.end->date(), today.addDays(1));
      QVERIFY(!s.end->isEnabled());
      QVERIFY(s.start->calendarPopup());
      QVERIFY(s.accept->isEnabled());
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QVERIFY(choice);
    // Mode 0 stores the start day as both start and end, although the disabled end box shows the
    // next day.
    QCOMPARE(choice->record, (CalendarRecord{Day(today), Day(today), 0}));
    QCOMPARE(window.StartText(), window.EndText());
  }

  void ModeTwoAcceptsOnlyAfterALaterEndDateIsPicked() {
    uitest::TestApp app;
    ui::CalendarEntryWindow window(app.Context());
    const QDate start(2006, 6, 1);
    const QDate end(2006, 8, 31);
    const auto choice = Edit(app, window, {}, [&](Shown& s) {
      uitest::PickInDropDown(*s.start, start);
      QTest::mouseClick(s.modes[2], Qt::LeftButton);
      QVERIFY(s.end->isEnabled());
      // Choosing mode 2 offers the day after the start as the end, but OK stays disabled until an
      // end is picked. Picking the start day itself is refused with a beep and an error, and the
      // end goes back to the offered day.
      QCOMPARE(s.end->date(), start.addDays(1));
      QVERIFY(!s.accept->isEnabled());

      uitest::PickInDropDown(*s.end, start);  // the start day itself
      QCOMPARE(s.end->date(), start.addDays(1));
      QVERIFY(!s.accept->isEnabled());

      uitest::PickInDropDown(*s.end, end);
      QVERIFY(s.accept->isEnabled());
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QCOMPARE(app.Dialogs().Shown(),
             (QStringList{"exec:ui::CalendarEntryWindow", "beep",
                          "error:The end date must be later than the start date."}));
    QVERIFY(choice);
    QCOMPARE(choice->record, (CalendarRecord{Day(start), Day(end), 2}));
    QVERIFY(choice->changed);
    // The texts are written as day/full month name/year.
    QCOMPARE(window.StartText(), QString("01/June/2006"));
    QCOMPARE(window.EndText(), QString("31/August/2006"));

    // The next new entry starts where this one ended.
    Edit(app, window, {}, [&end](Shown& s) {
      QCOMPARE(s.start->date(), end);
      QVERIFY(s.modes[0]->isChecked());
    });
  }

  void ClosingTheEndDropDownWithoutAPickChecksTheEndDateToo() {
    uitest::TestApp app;
    ui::CalendarEntryWindow window(app.Context());
    const auto choice = Edit(app, window, {}, [](Shown& s) {
      QTest::mouseClick(s.modes[2], Qt::LeftButton);
      QVERIFY(!s.accept->isEnabled());
      // Clicking near the right edge opens the date edit's calendar drop-down, and Escape then
      // closes it with no day picked.
      QTest::mouseClick(s.end, Qt::LeftButton, {}, QPoint(s.end->width() - 8, s.end->height() / 2));
      QCalendarWidget* calendar = s.end->calendarWidget();
      QTRY_VERIFY(calendar->isVisible());
      QTest::keyClick(calendar, Qt::Key_Escape);
      QTRY_VERIFY(!calendar->isVisible());
      // The day after the start, offered with the mode, is later: accepted.
      QTRY_VERIFY(s.accept->isEnabled());
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QVERIFY(choice);
    QCOMPARE(choice->record.endDate, choice->record.startDate + 1);
    // No beep or error is logged, because closing the drop-down re-checked the offered end day and
    // found it later than the start.
    QCOMPARE(app.Dialogs().Shown(), QStringList{"exec:ui::CalendarEntryWindow"});
  }

  void ModeThreeOnAFridayEndsWithEveryFriday() {
    uitest::TestApp app;
    ui::CalendarEntryWindow window(app.Context());
    const QDate friday(2006, 1, 6);
    const auto choice = Edit(app, window, {}, [&friday](Shown& s) {
      uitest::PickInDropDown(*s.start, friday);
      QTest::mouseClick(s.modes[3], Qt::LeftButton);
      QVERIFY(!s.end->isEnabled());
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QVERIFY(choice);
    // Mode 3 has no end day, so the record carries 0 there and EndText names the start's weekday.
    QCOMPARE(choice->record, (CalendarRecord{Day(friday), 0, 3}));
    QCOMPARE(window.EndText(), QString("Every Friday"));
  }

  void AnExistingEntryOpensOnItsValuesAndCancelHandsBackNothing() {
    uitest::TestApp app;
    ui::CalendarEntryWindow window(app.Context());
    const CalendarRecord record{Day(QDate(2007, 3, 1)), Day(QDate(2007, 3, 9)), 2};
    const auto choice = Edit(app, window, record, [](Shown& s) {
      QVERIFY(s.modes[2]->isChecked());
      QCOMPARE(s.start->date(), QDate(2007, 3, 1));
      QCOMPARE(s.end->date(), QDate(2007, 3, 9));
      QVERIFY(s.end->isEnabled());
      // Changing the mode and then cancelling must hand back nothing, not the changed mode.
      QTest::mouseClick(s.modes[1], Qt::LeftButton);
      QTest::mouseClick(s.cancel, Qt::LeftButton);
    });
    QVERIFY(!choice);

    // Accepted unchanged: no change reported.
    const auto same =
        Edit(app, window, record, [](Shown& s) { QTest::mouseClick(s.accept, Qt::LeftButton); });
    QVERIFY(same);
    QCOMPARE(same->record, record);
    QVERIFY(!same->changed);
  }
};

QTEST_MAIN(CalendarEntryWindowTest)
#include "calendar_entry_window_test.moc"
