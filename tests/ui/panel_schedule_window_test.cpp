/*
 * Opens PanelScheduleWindow::Place through the scripted dialog host and works the shown window
 * through its band bar, its Default and Night boxes and its OK and Cancel buttons. Place queues a
 * handler that finds these controls by accessible name, runs the test's actions on them, and
 * rejects the window if it is still open. Place then returns what the window handed back, which is
 * empty on Cancel. The bar spans 480 units; its default limits are labelled 00:00, 7:00, 9:00,
 * 13:30, 17:00, 20:30 and 24:00, which gives widths of 140, 40, 90, 70, 70 and 70 units at 3
 * minutes per unit.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "support/test_app.h"
#include "ui/band_bar.h"
#include "ui/panel_schedule_window.h"
#include "upper_level_helpers.h"

using content::PanelFileEntry;
using Rows = std::vector<PanelFileEntry>;

// The schedule window driven through its controls while it is shown.
class PanelScheduleWindowTest : public QObject {
  Q_OBJECT

 private:
  // Handles to the controls of the window while it is shown; they are valid only inside the queued
  // handler.
  struct Shown {
    QDialog& dialog;
    ui::BandBar* bar;
    QCheckBox* defaultBox;
    QCheckBox* night;
    QPushButton* accept;
    QPushButton* cancel;

    // Units scale to the bar's drawn area, so a test reads the same at any bar width.
    QPoint At(int units) const {
      const QRect area = bar->BarRect();
      return QPoint(area.left() + units * area.width() / 480, area.center().y());
    }
    void Drag(int fromUnits, int toUnits) const {
      QTest::mousePress(bar, Qt::LeftButton, {}, At(fromUnits));
      QTest::mouseMove(bar, At(toUnits));
      QTest::mouseRelease(bar, Qt::LeftButton, {}, At(toUnits));
    }
    // The bar's label texts in findChildren order; the tests expect that to run from the day start
    // to 24:00.
    QStringList Labels() const {
      QStringList texts;
      for (auto* label : bar->findChildren<QLabel*>()) texts << label->text();
      return texts;
    }
  };

  // Opens the window for `row` of `rows`, runs `act` on the shown controls,
  // and answers what the window handed back.
  static std::optional<editor::SlotChoice> Place(uitest::TestApp& app,
                                                 ui::PanelScheduleWindow& window, const Rows& rows,
                                                 size_t row, std::function<void(Shown&)> act) {
    app.Dialogs().QueueWindow([&act](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
      Shown shown{dialog,
                  dialog.findChild<ui::BandBar*>(),
                  uitest::Named<QCheckBox>(dialog, "Default"),
                  uitest::Named<QCheckBox>(dialog, "Night"),
                  uitest::Named<QPushButton>(dialog, "OK"),
                  uitest::Named<QPushButton>(dialog, "Cancel")};
      // If any control is missing, the window is rejected so that the test sees an empty choice
      // instead of using a null pointer.
      if (!shown.bar || !shown.defaultBox || !shown.night || !shown.accept || !shown.cancel) {
        dialog.reject();
        return int(QDialog::Rejected);
      }
      act(shown);
      // If the actions left the window open, it is rejected, so only an OK press hands back a
      // choice.
      if (dialog.isVisible()) dialog.reject();
      return dialog.result();
    });
    return window.Place(rows, row);
  }

 private slots:
  // An unplaced row opens with OK disabled until a band is clicked. 300 units falls in band 3
  // (270–340), whose start and end texts are 13:30 and 17:00.
  void ClickingABandPlacesTheRowThere() {
    uitest::TestApp app;
    ui::PanelScheduleWindow window(app.Context());
    const Rows rows = {{"A.squ", 0, 0, 1}, {"New.squ", 0, 0, content::kUnplacedSlot}};
    const auto choice = Place(app, window, rows, 1, [](Shown& s) {
      QVERIFY(!s.accept->isEnabled());
      QCOMPARE(s.Labels(),
               (QStringList{"00:00", "7:00", "9:00", "13:30", "17:00", "20:30", "24:00"}));
      const QStringList faults = uitest::RawKeysAndUnnamed(s.dialog);
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
      QTest::mouseClick(s.bar, Qt::LeftButton, {}, s.At(300));
      QVERIFY(s.accept->isEnabled());
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QVERIFY(choice);
    QCOMPARE(choice->slot, 3);
    QVERIFY(choice->changed);
    QCOMPARE(window.SlotText(choice->slot, false), std::string("13:30"));
    QCOMPARE(window.SlotText(choice->slot, true), std::string("17:00"));
  }

  // Each limit stops 10 units (30 minutes) short of the next one. Dragging the 7:00 limit (140)
  // towards 470 stops it at 170, because band 1 ended at 180. Dragging it to 2 stops it at 10.
  // Grabbing 480 at the day end moves nothing, so the widths stay the defaults.
  void DragsStopAtTenUnitsAndTheDayEndStays() {
    struct Case {
      int from, to;
      editor::BandLayout::Widths expected;
    };
    const Case cases[] = {
        {140, 470, {170, 10, 90, 70, 70, 70}},  // band 1 keeps 30 minutes
        {140, 2, {10, 170, 90, 70, 70, 70}},
        {480, 300, {140, 40, 90, 70, 70, 70}},  // 24:00 does not move
    };
    for (const Case& c : cases) {
      uitest::TestApp app;
      ui::PanelScheduleWindow window(app.Context());
      Place(app, window, {{"A.squ", 0, 0, 2}}, 0, [&c](Shown& s) {
        s.Drag(c.from, c.to);
        // Any drag of a placed row counts as a change, even one that moves
        // nothing.
        QVERIFY(s.accept->isEnabled());
        QTest::mouseClick(s.accept, Qt::LeftButton);
      });
      QCOMPARE(window.Layout().Current(), c.expected);
    }
  }

  // SetBandDuration changes band 0 beforehand, so the Default box's reset is visible. While the
  // box is checked, a drag snaps straight back to 7:00 and the default widths are the ones kept.
  void WithDefaultCheckedEveryDragSnapsBack() {
    uitest::TestApp app;
    ui::PanelScheduleWindow window(app.Context());
    window.SetBandDuration(0, 300);
    Place(app, window, {{"A.squ", 0, 0, 2}}, 0, [](Shown& s) {
      QTest::mouseClick(s.defaultBox, Qt::LeftButton);
      QCOMPARE(s.Labels()[1], QString("7:00"));
      s.Drag(140, 200);
      QCOMPARE(s.Labels()[1], QString("7:00"));
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QCOMPARE(window.Layout().Current(), content::PanelBands::kDefaultWidths);
    QVERIFY(window.Layout().DefaultChecked());
  }

  // Checking Night turns the bar off and enables OK. Unchecking it gives the row no band, so OK is
  // disabled again until the box is checked once more.
  void TheNightBoxTurnsTheBarOffAndBack() {
    uitest::TestApp app;
    ui::PanelScheduleWindow window(app.Context());
    const auto choice = Place(app, window, {{"A.squ", 0, 0, 4}}, 0, [](Shown& s) {
      QVERIFY(s.bar->isEnabled());
      QTest::mouseClick(s.night, Qt::LeftButton);
      QVERIFY(!s.bar->isEnabled());
      QVERIFY(s.accept->isEnabled());
      QTest::mouseClick(s.night, Qt::LeftButton);
      QVERIFY(s.bar->isEnabled());
      QVERIFY(!s.accept->isEnabled());  // the row has no band now
      QTest::mouseClick(s.night, Qt::LeftButton);
      QTest::mouseClick(s.accept, Qt::LeftButton);
    });
    QVERIFY(choice);
    QCOMPARE(choice->slot, content::kNightSlot);
    QCOMPARE(window.SlotText(content::kNightSlot, false), std::string("(night)"));

    // A night row opens with the bar off and the box checked.
    Place(app, window, {{"A.squ", 0, 0, content::kNightSlot}}, 0, [](Shown& s) {
      // The Night box is already checked and the bar is off before anything is clicked.
      QVERIFY(s.night->isChecked());
      QVERIFY(!s.bar->isEnabled());
    });
  }

  // Cancel hands back nothing even after a band was clicked, and the host records only the window
  // being run.
  void CancelHandsBackNothing() {
    uitest::TestApp app;
    ui::PanelScheduleWindow window(app.Context());
    const auto choice = Place(app, window, {{"A.squ", 0, 0, 1}}, 0, [](Shown& s) {
      QTest::mouseClick(s.bar, Qt::LeftButton, {}, s.At(20));
      QTest::mouseClick(s.cancel, Qt::LeftButton);
    });
    QVERIFY(!choice);
    QCOMPARE(app.Dialogs().Shown(), QStringList{"exec:ui::PanelScheduleWindow"});
  }
};

// Creates the application object and runs every private slot as a test; the .moc include is needed
// for the Q_OBJECT class declared in this file.
QTEST_MAIN(PanelScheduleWindowTest)
#include "panel_schedule_window_test.moc"
