/*
 * Drives the calendar page of the upper-level editor with the real calendar entry window plugged
 * in. Answer queues how the next showing of that window is filled in; a double-click on a file row
 * or a drop onto the entries list then opens the window. Shown reads the first three columns of
 * each entry row: panel file, start text and end text. The tests cover date order, saving and
 * reloading, cutting, cancelling and the 20-entry limit.
 */
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <fstream>
#include <functional>

#include "editor/editor_session.h"
#include "support/test_app.h"
#include "ui/calendar_entry_window.h"
#include "ui/upper_level_pages.h"
#include "ui/windows.h"
#include "upper_level_page_fixture.h"

using Rows = QList<QStringList>;

// The calendar page with the real calendar entry window: panels added by
// double-click or drop and given their dates and mode.
class CalendarPageViewTest : public QObject {
  Q_OBJECT

 private:
  struct Page : uitest::UpperLevelPageFixture {
    // The callback given to Show stores this window's address in windows.calendarEntry, so the
    // page opens the real window, and the member keeps it alive for every showing.
    ui::CalendarEntryWindow entryWindow{app.Context()};

    Page() {
      Show({content::ContentKind::Calendar,
            "Panels",
            {"Summer.pnl", "Winter.pnl"},
            "A.squ/0/1440/128/",
            900,
            "Available panels",
            "Panels in the calendar"},
           [this] { windows.calendarEntry = &entryWindow; });
    }
    Rows Shown() const { return UpperLevelPageFixture::Shown(3); }
    // The next showing of the entry window picks `start`, mode `mode` and
    // (for mode 2) `end`, then presses `button`.
    void Answer(QDate start, int mode, QDate end, QString button = "OK") {
      app.Dialogs().QueueWindow([=](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
        auto* startBox = uitest::Named<QDateEdit>(dialog, "Start date");
        auto* endBox = uitest::Named<QDateEdit>(dialog, "End date");
        const auto modes = dialog.findChildren<QRadioButton*>();
        if (!startBox || !endBox || modes.size() != 4) return int(QDialog::Rejected);
        uitest::PickInDropDown(*startBox, start);
        QTest::mouseClick(modes[mode], Qt::LeftButton);
        // Only mode 2 has an end date to pick; the other modes leave the end box untouched.
        if (mode == 2) uitest::PickInDropDown(*endBox, end);
        QTest::mouseClick(uitest::Named<QPushButton>(dialog, button), Qt::LeftButton);
        // If the pressed button did not close the dialog, it is rejected so that the page's call
        // can return.
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
      });
    }
  };

 private slots:
  void OneEntryPerModeStandsInDateOrderWithItsColumns() {
    Page p;
    p.Answer(QDate(2006, 6, 1), 2, QDate(2006, 8, 31));
    uitest::DoubleClickRow(*p.files, 0);
    p.Answer(QDate(2006, 1, 6), 3, {});
    uitest::DoubleClickRow(*p.files, 1);
    p.Answer(QDate(2006, 3, 1), 1, {});
    uitest::DropFile(*p.files, 0, *p.entries, 0);
    p.Answer(QDate(2006, 12, 25), 0, {});
    uitest::DropFile(*p.files, 1, *p.entries, 3);
    // Rows are sorted by start date whatever order they were added in. Mode 1 shows '...' as its
    // end, mode 0 repeats the start, and mode 3 names the weekday.
    QCOMPARE(p.Shown(), (Rows{{"Winter.pnl", "06/January/2006", "Every Friday"},
                              {"Summer.pnl", "01/March/2006", "..."},
                              {"Summer.pnl", "01/June/2006", "31/August/2006"},
                              {"Winter.pnl", "25/December/2006", "25/December/2006"}}));
    const QStringList faults = uitest::RawKeysAndUnnamed(*p.page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));

    const auto file = p.app.StartDirectory() / "Calendars" / "Year.cld";
    // Saving to a .cld file and loading it again after a fresh Setup must give back the same four
    // rows.
    QVERIFY(p.page->Save(file));
    p.session.ShowPage(content::ContentKind::Calendar);
    p.page->Setup();
    p.page->Load(file);
    QCOMPARE(p.Shown().size(), 4);
    QCOMPARE(p.Shown()[2], (QStringList{"Summer.pnl", "01/June/2006", "31/August/2006"}));
  }

  void CuttingOneEntryLeavesTheOthersDates() {
    Page p;
    p.Answer(QDate(2006, 1, 6), 3, {});
    uitest::DoubleClickRow(*p.files, 0);
    p.Answer(QDate(2006, 2, 1), 1, {});
    uitest::DoubleClickRow(*p.files, 1);
    p.Answer(QDate(2006, 6, 1), 2, QDate(2006, 8, 31));
    uitest::DoubleClickRow(*p.files, 0);
    const Rows before = p.Shown();
    // The pop-up menu on row 1 offers only Cut, and cutting that row leaves rows 0 and 2 with
    // their dates unchanged.
    QMenu* menu = uitest::PopUpMenu(*p.page, *p.entries, 1);
    QVERIFY(menu);
    QCOMPARE(uitest::EnabledActions(menu), QStringList{"Cut"});
    uitest::ChooseAction(menu, "Cut");
    QCOMPARE(p.Shown(), (Rows{before[0], before[2]}));
  }

  void CancelRemovesANewRowAndKeepsAChangedOne() {
    Page p;
    p.Answer(QDate(2006, 2, 1), 1, {});
    uitest::DoubleClickRow(*p.files, 0);
    // Saved clears the changed flag, so Changed afterwards shows whether the cancelled showings
    // edited anything.
    p.session.Saved();
    const Rows before = p.Shown();
    p.Answer(QDate(2006, 3, 1), 0, {}, "Cancel");
    uitest::DropFile(*p.files, 1, *p.entries, 1);
    QCOMPARE(p.Shown(), before);
    QVERIFY(!p.session.Changed());  // a dropped entry cancelled is no edit
    p.Answer(QDate(2007, 3, 1), 3, {}, "Cancel");
    // Double-clicking an existing entry reopens it for editing, and Cancel keeps the row as it
    // was.
    uitest::DoubleClickRow(*p.entries, 0);
    QCOMPARE(p.Shown(), before);
    QVERIFY(!p.session.Changed());
  }

  void TheTwentyFirstEntryIsRefused() {
    Page p;
    std::string text;
    // Twenty entries on consecutive day numbers are loaded from a file to fill the calendar, so
    // the next double-click is the twenty-first.
    for (int i = 0; i < 20; ++i) text += "P.pnl/" + std::to_string(38718 + i) + "/0/1/";
    const auto file = p.app.StartDirectory() / "Calendars" / "Full.cld";
    std::ofstream(file) << text;
    p.page->Load(file);
    uitest::DoubleClickRow(*p.files, 0);
    QCOMPARE(p.app.Dialogs().Shown(), QStringList{"error:A calendar can hold at most 20 panels."});
    QCOMPARE(p.entries->topLevelItemCount(), 20);
  }
};

QTEST_MAIN(CalendarPageViewTest)
#include "calendar_page_view_test.moc"
