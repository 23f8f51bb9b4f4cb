/*
 * Tests the thumbnail clock and grid against a fake time source and fake players. ThumbnailClock
 * reads its source but counts time only while started. ThumbnailGrid is built from players, a
 * layout of first index, count, columns and margin, and a step interval. It asks the players which
 * indexes have a picture, steps the player under the mouse into an LED frame on its timer and
 * draws it. It signals hovers and clicks by index.
 */
#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <set>

#include "platform/clock.h"
#include "ui/thumbnail_clock.h"
#include "ui/thumbnail_grid.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Even indexes have a picture: each step lights one more LED of the
// middle column.
class CountingPlayers final : public ui::ThumbnailPlayers {
 public:
  // Odd indexes have no picture, so their squares stay empty and are never stepped.
  bool HasPicture(int index) const override { return index % 2 == 0; }
  // Zeroing the row makes the next step light row 24 again.
  void Restart(int index) override { rows[index] = 0; }
  bool Step(int index, render::LedFrame& frame, bool /*force*/) override {
    ++steps[index];
    // Lights column 31 at row 24 plus the step count modulo 16: step one lights row 24, step
    // sixteen row 39, step seventeen row 24 again.
    frame.Set(31, 24 + rows[index]++ % 16, true);
    return true;
  }
  // Keeps the set of players the grid has set running, for comparison with the hovered thumbnail.
  void SetRunning(int index, bool on) override {
    if (on) {
      running.insert(index);
    } else {
      running.erase(index);
    }
  }
  QString Name(int index) const override { return QStringLiteral("Test %1").arg(index); }

  // Step calls per index.
  std::map<int, int> steps;
  // Next row offset per index, reset by Restart.
  std::map<int, int> rows;
  std::set<int> running;
};

QImage Picture(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ThumbnailGridTest : public QObject {
  Q_OBJECT

 private slots:
  // Trace with the source at 1000: 500 ms while stopped add nothing; 30 ms started add 30; 60000
  // ms stopped add nothing; 5 more started make 35.
  void ClockStandsStillWhileStopped() {
    platform::FakeClock source(1000);
    ui::ThumbnailClock clock(source);
    const uint32_t start = clock.Milliseconds();
    source.Advance(500);
    QCOMPARE(clock.Milliseconds(), start);  // stopped from the start
    clock.Start();
    source.Advance(30);
    QCOMPARE(clock.Milliseconds(), start + 30);
    clock.Stop();
    source.Advance(60000);
    QCOMPARE(clock.Milliseconds(), start + 30);
    clock.Start();  // goes on where it stopped: no minute to catch up on
    source.Advance(5);
    QCOMPARE(clock.Milliseconds(), start + 35);
  }

  // The source starts 16 ms below the 32-bit wrap and goes 32 ms on to 0x10; the expected sum
  // wraps the same way in uint32_t, so the clock must have moved exactly 32 ms.
  void ClockGoesOnAcrossTheSourceWrapping() {
    platform::FakeClock source(0xFFFFFFF0u);
    ui::ThumbnailClock clock(source);
    clock.Start();
    source.Advance(0x20);  // wraps
    QCOMPARE(clock.Milliseconds(), 0xFFFFFFF0u + 0x20u);
  }

  // Four thumbnails from index 0 in two columns: 0 has a picture, 1 is empty and 2 is highlighted.
  void SquaresShowSignEmptyAndSelection() {
    CountingPlayers players;
    ui::ThumbnailGrid grid(players, {0, 4, 2, 0}, std::chrono::milliseconds(10));
    grid.SetColours(platform::MakeColour(255, 0, 0), platform::MakeColour(0, 0, 255));
    grid.SetHighlighted(2, true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage sign = Picture(grid.ThumbnailAt(0));
    const QImage empty = Picture(grid.ThumbnailAt(1));
    const QImage chosen = Picture(grid.ThumbnailAt(2));
    // Each thumbnail is 90 by 90 pixels; the position check in ClickNamesTheThumbnail rests on
    // this size.
    QCOMPARE(sign.size(), QSize(90, 90));
    QCOMPARE(sign.pixel(1, 1), kWhite);
    QCOMPARE(sign.pixel(45, 45), kBlack);  // the face, all LEDs off
    // An empty square must be white in every pixel, so it is compared against a white image of the
    // same size and format.
    QImage white(empty.size(), empty.format());
    white.fill(kWhite);
    QCOMPARE(empty, white);
    QCOMPARE(chosen.pixel(1, 1), qRgb(78, 123, 112));
    QCOMPARE(chosen.pixel(45, 45), kBlack);
    QVERIFY(grid.Highlighted(2));
    QVERIFY(!grid.Highlighted(0));
    // Names for screen readers come from the players.
    QCOMPARE(grid.ThumbnailAt(3)->accessibleName(), QStringLiteral("Test 3"));
  }

  // The grid holds indexes 10 to 13; StepAndDraw asks the player only for even ones, and Reset
  // both redraws the blank picture and restarts the player.
  void StepsDrawOnlyPictures() {
    CountingPlayers players;
    ui::ThumbnailGrid grid(players, {10, 4, 4, 0}, std::chrono::milliseconds(10));
    grid.SetColours(platform::MakeColour(255, 0, 0), platform::MakeColour(255, 0, 0));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage before = Picture(grid.ThumbnailAt(10));
    grid.StepAndDraw(10, false);
    grid.StepAndDraw(11, false);  // empty: the player is never asked
    QVERIFY(Picture(grid.ThumbnailAt(10)) != before);
    QCOMPARE(players.steps, (std::map<int, int>{{10, 1}}));
    grid.Reset(10);
    QCOMPARE(Picture(grid.ThumbnailAt(10)), before);
    QCOMPARE(players.rows[10], 0);
    // 14 is one past the last index held.
    QVERIFY(!grid.Holds(14));
    // 9 lies below the first index, so no thumbnail is returned.
    QVERIFY(grid.ThumbnailAt(9) == nullptr);
  }

  // One row of four thumbnails, 90 pixels high, above a separate widget at y 120 that gives the
  // mouse somewhere off the grid.
  void OnlyAHoveredPicturePlays() {
    CountingPlayers players;
    QWidget window;
    auto* grid =
        new ui::ThumbnailGrid(players, {0, 4, 4, 0}, std::chrono::milliseconds(10), &window);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setGeometry(0, 120, 360, 60);
    grid->move(0, 0);
    window.resize(400, 200);
    QSignalSpy hovers(grid, &ui::ThumbnailGrid::HoverStarted);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(elsewhere);
    QVERIFY(!grid->Playing());

    QTest::mouseMove(grid->ThumbnailAt(1));  // empty: nothing to play
    QTRY_VERIFY(grid->ThumbnailAt(1)->underMouse());
    QVERIFY(!grid->Playing());
    QVERIFY(players.running.empty());

    QTest::mouseMove(grid->ThumbnailAt(2));
    QTRY_COMPARE(grid->Hovered(), 2);
    QVERIFY(grid->Playing());
    QCOMPARE(players.running, std::set<int>{2});
    // With a 10 ms interval the timer should step the hovered player at least three times before
    // the wait times out.
    QTRY_VERIFY(players.steps[2] >= 3);
    // Thumbnail 0 has a picture but is not hovered yet, so it is never stepped.
    QCOMPARE(players.steps.count(0), size_t{0});

    QTest::mouseMove(grid->ThumbnailAt(0));
    QTRY_COMPARE(grid->Hovered(), 0);
    QCOMPARE(players.running, std::set<int>{0});
    // Only thumbnails that play announce a hover (the empty one never does),
    // and the last one announced is the one under the mouse. The count is
    // not checked: the pointer may enter a thumbnail twice on its way.
    QVERIFY(hovers.count() >= 2);
    for (const QList<QVariant>& hover : hovers) QVERIFY(hover.at(0).toInt() != 1);
    QCOMPARE(hovers.last().at(0).toInt(), 0);

    QTest::mouseMove(elsewhere);
    QTRY_VERIFY(!grid->Playing());
    QVERIFY(players.running.empty());
    const auto stepsWhenLeft = players.steps;
    // Ten step intervals pass, and the step counts must not change.
    QTest::qWait(100);
    QCOMPARE(players.steps, stepsWhenLeft);
  }

  // Hiding the grid stops the play and every player even though the mouse never left the
  // thumbnail.
  void HidingStopsThePlay() {
    CountingPlayers players;
    ui::ThumbnailGrid grid(players, {0, 2, 2, 0}, std::chrono::milliseconds(10));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseMove(grid.ThumbnailAt(0));
    QTRY_VERIFY(grid.Playing());
    grid.hide();
    QVERIFY(!grid.Playing());
    QVERIFY(players.running.empty());
  }

  // Thumbnails 24 to 29 in three columns with a margin of 5; index 28 is offset 4, so row 4/3 = 1
  // and column 4%3 = 1, placing it at 5 + 90·1 on both axes.
  void ClickNamesTheThumbnail() {
    CountingPlayers players;
    ui::ThumbnailGrid grid(players, {24, 6, 3, 5}, std::chrono::milliseconds(100));
    QSignalSpy clicks(&grid, &ui::ThumbnailGrid::Clicked);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.ThumbnailAt(28), Qt::LeftButton);
    QTest::mouseClick(grid.ThumbnailAt(25), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(0).at(0).toInt(), 28);
    QCOMPARE(clicks.at(1).at(0).toInt(), 25);
    // Three columns with a margin of five: thumbnail 28 is second in row 2.
    QCOMPARE(grid.ThumbnailAt(28)->pos(), QPoint(5 + 90, 5 + 90));
  }
};

QTEST_MAIN(ThumbnailGridTest)
#include "thumbnail_grid_test.moc"
