/*
 * Shows a BandBar over a default BandLayout and drives it with QTest mouse and key events,
 * catching its BandPressed, Pressed and EdgeDragged signals with QSignalSpy. Positions are given
 * in layout units, 480 across the bar's drawing rectangle, and At turns them into pixels.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "editor/band_layout.h"
#include "ui/band_bar.h"

// The bar as a person uses it: where a click or a drag lands, which keys
// move what, and the hours under each limit.
class BandBarTest : public QObject {
  Q_OBJECT

 private:
  // Each test builds its own layout and bar. The bar is initialised from the layout declared
  // before it, so the member order matters.
  struct Bar {
    editor::BandLayout layout;
    ui::BandBar bar{layout};
    Bar() {
      bar.resize(bar.sizeHint());
      bar.show();
      QVERIFY(QTest::qWaitForWindowExposed(&bar));
    }
    QPoint At(int units) const {
      const QRect area = bar.BarRect();
      // Units map linearly onto BarRect at its vertical centre; for example, 240 units falls at
      // the rect's horizontal middle.
      return QPoint(area.left() + units * area.width() / 480, area.center().y());
    }
    QStringList Labels() const {
      QStringList texts;
      for (auto* label : bar.findChildren<QLabel*>()) texts << label->text();
      return texts;
    }
  };

 private slots:
  void AClickInsideABandPressesThatBand() {
    Bar b;
    QSignalSpy bands(&b.bar, &ui::BandBar::BandPressed);
    // Default limits in units: 140, 180, 270, 340, 410.
    const std::pair<int, int> clicks[] = {{20, 0},  {160, 1}, {200, 2},
                                          {300, 3}, {380, 4}, {470, 5}};
    // Each click lands between two limits: 160 lies between 140 and 180, so band 1 is pressed, and
    // 470 lies past the last limit 410, so band 5 is pressed.
    for (const auto& [units, band] : clicks) {
      QTest::mouseClick(&b.bar, Qt::LeftButton, {}, b.At(units));
      QCOMPARE(bands.takeFirst().at(0).toInt(), band);
    }
  }

  void DraggingALimitReportsTheBandsNewWidth() {
    Bar b;
    QSignalSpy pressed(&b.bar, &ui::BandBar::Pressed);
    QSignalSpy bands(&b.bar, &ui::BandBar::BandPressed);
    QSignalSpy dragged(&b.bar, &ui::BandBar::EdgeDragged);
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.At(180));  // limit between 1 and 2
    QTest::mouseMove(&b.bar, b.At(240));
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, b.At(240));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(bands.count(), 0);  // a drag places nothing
    QVERIFY(!dragged.isEmpty());
    // The first argument is the band left of the dragged limit, and its width in units follows the
    // pointer; one unit of rounding is allowed.
    QCOMPARE(dragged.last().at(0).toInt(), 1);
    // Band 1 starts at 140 units; the pointer at 240 makes it about 100.
    QVERIFY(std::abs(dragged.last().at(1).toInt() - 100) <= 1);
  }

  void TheKeyboardChoosesBandsAndMovesLimits() {
    Bar b;
    b.bar.setFocus();
    QSignalSpy bands(&b.bar, &ui::BandBar::BandPressed);
    QSignalSpy dragged(&b.bar, &ui::BandBar::EdgeDragged);
    QTest::keyClick(&b.bar, Qt::Key_Right);
    QTest::keyClick(&b.bar, Qt::Key_Right);
    QTest::keyClick(&b.bar, Qt::Key_Space);
    QCOMPARE(bands.takeFirst().at(0).toInt(), 2);
    // Band 2 runs from 180 to 270 by default, 90 units wide. Shift+Right reports it at 91, and
    // PageDown then reports 80.
    QTest::keyClick(&b.bar, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(dragged.takeFirst(), (QList<QVariant>{2, 91}));
    QTest::keyClick(&b.bar, Qt::Key_PageDown);
    QCOMPARE(dragged.takeFirst(), (QList<QVariant>{2, 80}));
    // Left stops at the first band.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&b.bar, Qt::Key_Left);
    QTest::keyClick(&b.bar, Qt::Key_Return);
    QCOMPARE(bands.takeFirst().at(0).toInt(), 0);
  }

  void TheLabelsShowEveryLimitsHour() {
    Bar b;
    QStringList expected = {"00:00", "7:00", "9:00", "13:30", "17:00", "20:30", "24:00"};
    QCOMPARE(b.Labels(), expected);
    // Press comes before the drag, as with a mouse press on the bar; the labels show the new
    // layout only after Refresh.
    b.layout.Press();
    b.layout.DragRightEdge(0, 47);  // 141 minutes, shown to the ten below
    b.bar.Refresh();
    expected[1] = "2:20";
    QCOMPARE(b.Labels(), expected);
  }

  void EachBandIsPaintedInTheColourOfItsRole() {
    Bar b;
    using editor::BandRole;
    b.bar.SetRoles({BandRole::Free, BandRole::OtherRow, BandRole::EditedRow, BandRole::Free,
                    BandRole::Free, BandRole::OtherRow});
    const QImage picture = b.bar.grab().toImage();
    const auto colourAt = [&](int units) { return picture.pixelColor(b.At(units)); };
    // The sample points lie inside bands 0, 1, 2 and 5, so the Free, OtherRow, EditedRow and
    // OtherRow colours are checked.
    QCOMPARE(colourAt(70), QColor(196, 196, 196));
    QCOMPARE(colourAt(160), QColor(184, 132, 102));
    QCOMPARE(colourAt(225), QColor(149, 188, 178));
    QCOMPARE(colourAt(445), QColor(184, 132, 102));
  }
};

QTEST_MAIN(BandBarTest)
#include "band_bar_test.moc"
