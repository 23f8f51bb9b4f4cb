/*
 * Tests the panel page together with a real PanelScheduleWindow, which opens whenever a sequence
 * is added by double-click or drop, or when a panel row is double-clicked. Page wires that window
 * into the fixture. Before each action that opens it, Answer queues a handler that clicks or drags
 * on its band bar (480 units per day, so 3 minutes per unit) and then presses OK or Cancel. The
 * rows then show the band's start and end times, or "(night)". The tests also cover the 20-entry
 * limit, the Cut pop-up menu and the Delete key.
 */
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <functional>

#include "editor/editor_session.h"
#include "support/test_app.h"
#include "ui/band_bar.h"
#include "ui/panel_schedule_window.h"
#include "ui/upper_level_pages.h"
#include "ui/windows.h"
#include "upper_level_page_fixture.h"

using Rows = QList<QStringList>;

// The panel page with the real schedule window: sequences added by
// double-click or drop and placed in a band or the night.
class PanelPageViewTest : public QObject {
  Q_OBJECT

 private:
  // The schedule member is constructed after the base fixture, so the fixture's app already exists
  // when it uses app.Context().
  struct Page : uitest::UpperLevelPageFixture {
    ui::PanelScheduleWindow schedule{app.Context()};

    // The lambda points the page's windows at this fixture's schedule window, so that adding a
    // sequence opens the real window.
    Page() {
      Show({content::ContentKind::Panel,
            "Sequences",
            {"Morning.squ", "Night.squ", "Noon.squ"},
            "A.dlg/",
            800,
            "Available sequences",
            "Sequences in the panel"},
           [this] { windows.panelSchedule = &schedule; });
    }
    // Each row as its name, start and end texts.
    Rows Shown() const { return UpperLevelPageFixture::Shown(3); }
    // The next showing of the schedule window runs `act` on its bar (in
    // units of the day), then presses the button named `button`.
    void Answer(std::function<void(ui::BandBar&, QDialog&)> act, QString button) {
      // Queued for the next time the schedule window opens. When the bar is missing or the window
      // never shows, the handler answers Rejected. When the button is not found nothing is pressed
      // and the window is rejected, so a wrong button name reads as Cancel.
      app.Dialogs().QueueWindow([act, button](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
        auto* bar = dialog.findChild<ui::BandBar*>();
        if (bar == nullptr) return int(QDialog::Rejected);
        act(*bar, dialog);
        if (auto* press = uitest::Named<QPushButton>(dialog, button))
          QTest::mouseClick(press, Qt::LeftButton);
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
      });
    }
    // Clicks the band that contains `units`, then presses OK. With the default widths 140, 40, 90,
    // 70, 70, 70, 20 is in band 0 (0–140), 200 is in band 2 (180–270) and 470 is in band 5
    // (410–480).
    void PlaceInBand(int units) {
      Answer([units](ui::BandBar& bar, QDialog&) { ClickUnits(bar, units); }, "OK");
    }
    // Turns day units into a bar pixel: on a bar 480 pixels wide, 200 units is 200 pixels from the
    // left edge; on one 960 pixels wide it is 400 pixels.
    static QPoint At(ui::BandBar& bar, int units) {
      const QRect area = bar.BarRect();
      return QPoint(area.left() + units * area.width() / 480, area.center().y());
    }
    static void ClickUnits(ui::BandBar& bar, int units) {
      QTest::mouseClick(&bar, Qt::LeftButton, {}, At(bar, units));
    }
  };

 private slots:
  // A band 0 row shows 0:00–7:00; a row whose Night box is checked shows "(night)" in both time
  // columns.
  void ARowShowsItsBandsHoursAndTheNightItsText() {
    Page p;
    p.PlaceInBand(20);  // band 0
    uitest::DoubleClickRow(*p.files, p.FileRow("Morning.squ"));
    p.Answer(
        [](ui::BandBar&, QDialog& dialog) {
          QTest::mouseClick(uitest::Named<QCheckBox>(dialog, "Night"), Qt::LeftButton);
        },
        "OK");
    uitest::DoubleClickRow(*p.files, p.FileRow("Night.squ"));
    QCOMPARE(p.Shown(),
             (Rows{{"Morning.squ", "0:00", "7:00"}, {"Night.squ", "(night)", "(night)"}}));
    const QStringList faults = uitest::RawKeysAndUnnamed(*p.page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
  }

  // The limit at 180 units (9:00) is dragged to 200, and 200 × 3 minutes is 10:00, so Noon in band
  // 2 then shows 10:00. Morning, dropped at position 2, still stands first because it is in band
  // 0.
  void ABandZeroEntryStandsFirstAndMovedLimitsShowInEveryRow() {
    Page p;
    p.PlaceInBand(200);  // band 2
    uitest::DoubleClickRow(*p.files, p.FileRow("Noon.squ"));
    p.PlaceInBand(470);  // band 5
    uitest::DoubleClickRow(*p.files, p.FileRow("Night.squ"));
    // Band 0, after moving the limit between bands 1 and 2 to 10:00.
    p.Answer(
        [](ui::BandBar& bar, QDialog&) {
          QTest::mousePress(&bar, Qt::LeftButton, {}, Page::At(bar, 180));
          QTest::mouseMove(&bar, Page::At(bar, 200));
          QTest::mouseRelease(&bar, Qt::LeftButton, {}, Page::At(bar, 200));
          Page::ClickUnits(bar, 20);
        },
        "OK");
    uitest::DropFile(*p.files, p.FileRow("Morning.squ"), *p.entries, 2);
    QCOMPARE(p.Shown(), (Rows{{"Morning.squ", "0:00", "7:00"},
                              {"Noon.squ", "10:00", "13:30"},
                              {"Night.squ", "20:30", "24:00"}}));
  }

  // Both adding paths run: the cancelled window leaves one entry and the earlier layout in place.
  // Only the double-click path marks the session changed, which is why Saved() is called before
  // each run.
  void CancelPutsTheLayoutBackAndOnlyADoubleClickCountsAsAnEdit() {
    for (const bool byDrop : {false, true}) {
      Page p;
      p.PlaceInBand(200);
      uitest::DoubleClickRow(*p.files, 0);
      p.session.Saved();
      const auto before = p.schedule.Layout().Current();
      p.Answer(
          [](ui::BandBar& bar, QDialog&) {
            QTest::mousePress(&bar, Qt::LeftButton, {}, Page::At(bar, 140));
            QTest::mouseMove(&bar, Page::At(bar, 60));
            QTest::mouseRelease(&bar, Qt::LeftButton, {}, Page::At(bar, 60));
          },
          "Cancel");
      if (byDrop)
        uitest::DropFile(*p.files, 1, *p.entries, 1);
      else
        uitest::DoubleClickRow(*p.files, 1);
      QCOMPARE(p.entries->topLevelItemCount(), 1);
      QCOMPARE(p.schedule.Layout().Current(), before);
      QCOMPARE(p.session.Changed(), !byDrop);
    }
  }

  // Loading a file with 20 entries fills the panel, so the next add is refused with an error box
  // and no schedule window opens.
  void TheTwentyFirstEntryIsRefusedUntilOneIsCut() {
    Page p;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "S" + std::to_string(i) + ".squ/0/1440/128/";
    const auto file = p.app.StartDirectory() / "Panels" / "Full.pnl";
    std::ofstream(file) << text;
    p.page->Load(file);
    QCOMPARE(p.entries->topLevelItemCount(), 20);
    uitest::DoubleClickRow(*p.files, 0);
    QCOMPARE(p.app.Dialogs().Shown(), QStringList{"error:A panel can hold at most 20 sequences."});

    QMenu* menu = uitest::PopUpMenu(*p.page, *p.entries, 3);
    QVERIFY(menu);
    // This list's pop-up menu holds Cut as its only action.
    QCOMPARE(menu->actions().size(), 1);  // no Copy or Paste here
    uitest::ChooseAction(menu, "Cut");
    QCOMPARE(p.entries->topLevelItemCount(), 19);
    p.PlaceInBand(20);
    uitest::DoubleClickRow(*p.files, 0);
    QCOMPARE(p.entries->topLevelItemCount(), 20);
    // The new row is in band 0, so it is listed first, ahead of the 19 rows loaded from the file.
    QCOMPARE(p.Shown().first().at(1), QString("0:00"));
  }

  // Double-clicking a placed row reopens the schedule window. Cancel keeps its band 3 time of
  // 13:30 and leaves the session unchanged, while OK moves the row to band 0.
  void ChangingARowAndCancellingKeepsItsBandAndDeleteCutsTheSelectedRow() {
    Page p;
    p.PlaceInBand(300);  // band 3
    uitest::DoubleClickRow(*p.files, 0);
    p.session.Saved();
    p.Answer([](ui::BandBar& bar, QDialog&) { Page::ClickUnits(bar, 20); }, "Cancel");
    uitest::DoubleClickRow(*p.entries, 0);
    QCOMPARE(p.Shown().first().at(1), QString("13:30"));
    QVERIFY(!p.session.Changed());

    p.Answer([](ui::BandBar& bar, QDialog&) { Page::ClickUnits(bar, 20); }, "OK");
    uitest::DoubleClickRow(*p.entries, 0);
    QCOMPARE(p.Shown().first().at(1), QString("0:00"));
    QVERIFY(p.session.Changed());

    p.entries->setFocus();
    // With no row selected, Delete removes nothing; once a row is clicked, Delete cuts it.
    QTest::keyClick(p.entries, Qt::Key_Delete);  // no row selected: nothing
    QCOMPARE(p.entries->topLevelItemCount(), 1);
    uitest::ClickRow(*p.entries, 0);
    QTest::keyClick(p.entries, Qt::Key_Delete);
    QCOMPARE(p.entries->topLevelItemCount(), 0);
  }
};

QTEST_MAIN(PanelPageViewTest)
#include "panel_page_view_test.moc"
