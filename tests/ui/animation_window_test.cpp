/*
 * Drives the animation chooser, a tabbed grid of effect thumbnails with a time spin box. Its Edit
 * call hands back the chosen effect index and time, or nullopt. Each test queues a callback that
 * the dialog stub runs when the window shows; the callback inspects or clicks widgets, presses OK
 * or Cancel, and saves what it saw into locals that are checked after Edit returns. Thumbnails are
 * found by their Index, and a thumbnail's tab (position/24) must be made current before it is
 * grabbed or clicked. Reference pictures are drawn separately through the render library so they
 * can be compared pixel for pixel.
 */
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "content/effect_codes.h"
#include "item_window_checks.h"
#include "qt/image_surface.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"
#include "render/sign_geometry.h"
#include "render/sign_painter.h"
#include "settings/settings.h"
#include "support/test_app.h"
#include "ui/animation_window.h"
#include "ui/thumbnail_grid.h"

namespace {

// Background colour of the highlighted thumbnail; the tests expect kWhite on every other one.
constexpr QRgb kSelected = qRgb(78, 123, 112);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Searches the thumbnails on all pages for the one whose Index equals position, and returns
// nullptr when none matches.
ui::Thumbnail* ThumbnailOf(QDialog& d, int position) {
  for (auto* thumbnail : d.findChildren<ui::Thumbnail*>()) {
    if (thumbnail->Index() == position) return thumbnail;
  }
  return nullptr;
}

QImage Picture(ui::Thumbnail* thumbnail) {
  return thumbnail->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixel (1,1) serves as the background sample: the tests expect kSelected there for the chosen
// thumbnail and kWhite for the others.
QRgb Corner(ui::Thumbnail* thumbnail) {
  return Picture(thumbnail).pixel(1, 1);
}

// The first picture of `code` on a thumbnail, drawn straight from the
// effect table with the sign's configured colours.
QImage FirstPicture(uitest::TestApp& app, uint8_t code) {
  // A fresh player on the shared clock, played once, gives the code's first frame. The painter
  // then draws the sign at thumbnail size with the configured lit colours and lays the frame onto
  // a thumbnail-sized surface.
  render::AnimationEffects effects(1, app.Clock());
  render::LedFrame frame;
  effects.code = code;
  render::PlayEffect(effects, frame);
  qtseam::ImageSurface surface(ui::Thumbnail::kSide, ui::Thumbnail::kSide);
  render::SignPainter painter(ui::Thumbnail::kSignSize,
                              render::LedColour(app.Settings().GetInt("InternalLedSelected")),
                              render::LedColour(app.Settings().GetInt("ExternalLedSelected")), 1);
  painter.PaintSign(surface, platform::MakeColour(0, 0, 0), platform::MakeColour(255, 255, 255));
  painter.ShowFrameOnCanvas(frame, surface, surface.Width(), surface.Height());
  return surface.Image().convertToFormat(QImage::Format_RGB32);
}

// The defaults (time 0, page -1, accept enabled) differ from what the dialog should show, so the
// checks fail if a callback never ran.
struct Seen {
  int time = 0;
  bool acceptEnabled = true;
  int page = -1;
};

Seen Look(QDialog& d) {
  return {d.findChild<QSpinBox*>()->value(),
          uitest::Named<QPushButton>(d, QStringLiteral("OK"))->isEnabled(),
          d.findChild<QTabWidget*>()->currentIndex()};
}

// Each tab holds 24 thumbnails, so position 50 is on page 2; that page is made current first so
// the clicked thumbnail is visible.
void Click(QDialog& d, int position) {
  auto* pages = d.findChild<QTabWidget*>();
  pages->setCurrentIndex(position / 24);
  QTest::mouseClick(ThumbnailOf(d, position), Qt::LeftButton);
}

}  // namespace

class AnimationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void NewItemShowsTenAndWaitsForAClick() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    Seen opened, afterTime, afterClick;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      opened = Look(d);
      // With no effect chosen yet, a time change must leave OK disabled; the time starts at 10,
      // and one Up step makes the 15 that Edit returns.
      QTest::keyClick(d.findChild<QSpinBox*>(), Qt::Key_Up);  // no animation yet
      afterTime = Look(d);
      Click(d, 3);
      afterClick = Look(d);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    // Effect 255 opens the dialog on page 0 with time 10, not the item's 99, and with OK disabled
    // until a thumbnail is clicked.
    const auto value = window.Edit({255, 99});
    QCOMPARE(opened.time, 10);
    QVERIFY(!opened.acceptEnabled);
    QCOMPARE(opened.page, 0);
    QVERIFY(!afterTime.acceptEnabled);
    QVERIFY(afterClick.acceptEnabled);
    QVERIFY(value.has_value());
    QCOMPARE(value->effectIndex, 3);
    QCOMPARE(value->time, 15);
  }

  void ExistingItemOpensOnItsPageHighlighted() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    Seen opened, afterSameClick, afterTime;
    QRgb chosen = 0, other = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      opened = Look(d);
      chosen = Corner(ThumbnailOf(d, 50));
      other = Corner(ThumbnailOf(d, 49));
      // Clicking the thumbnail that is already chosen is no change, so OK stays disabled; the Down
      // step from 20 to 15 is what enables it.
      Click(d, 50);
      afterSameClick = Look(d);
      QTest::keyClick(d.findChild<QSpinBox*>(), Qt::Key_Down);
      afterTime = Look(d);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    // Effect 50 lies on page 50/24 = 2, and the dialog opens on that page.
    const auto value = window.Edit({50, 20});
    QCOMPARE(opened.page, 2);
    QCOMPARE(opened.time, 20);
    QVERIFY(!opened.acceptEnabled);
    QCOMPARE(chosen, kSelected);
    QCOMPARE(other, kWhite);
    QVERIFY(!afterSameClick.acceptEnabled);
    QVERIFY(afterTime.acceptEnabled);
    QVERIFY(value.has_value());
    QCOMPARE(value->effectIndex, 50);
    QCOMPARE(value->time, 15);
  }

  void ChoosingMovesTheHighlight() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    QRgb before = 0, after = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      // Thumbnail 30 is on page 1 and the old choice 2 is on page 0, so the highlight moves across
      // pages.
      Click(d, 30);
      before = Corner(ThumbnailOf(d, 2));
      after = Corner(ThumbnailOf(d, 30));
      return uitest::Press(d, QStringLiteral("OK"));
    });
    const auto value = window.Edit({2, 10});
    QCOMPARE(before, kWhite);
    QCOMPARE(after, kSelected);
    QCOMPARE(value->effectIndex, 30);
  }

  void EmptySquaresCannotBeChosen() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    Seen afterClick;
    QRgb emptyCorner = 0, chosenCorner = 0;
    bool emptyAllWhite = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      // Position 40 is an empty square. Clicking it must select nothing: OK stays disabled, the
      // square stays plain white and the old choice 10 keeps its highlight.
      Click(d, 40);
      afterClick = Look(d);
      emptyCorner = Corner(ThumbnailOf(d, 40));
      const QImage empty = Picture(ThumbnailOf(d, 40));
      QImage white(empty.size(), empty.format());
      white.fill(kWhite);
      emptyAllWhite = empty == white;
      d.findChild<QTabWidget*>()->setCurrentIndex(0);
      chosenCorner = Corner(ThumbnailOf(d, 10));
      return uitest::Press(d, QStringLiteral("OK"));
    });
    // Nothing new was chosen, so Edit hands back nullopt even though OK was pressed; the stub logs
    // one beep during the showing.
    QCOMPARE(window.Edit({10, 5}), std::nullopt);
    QCOMPARE(app.Dialogs().Shown(),
             (QStringList{QStringLiteral("exec:ui::AnimationWindow"), QStringLiteral("beep")}));
    QVERIFY(!afterClick.acceptEnabled);
    QCOMPARE(emptyCorner, kWhite);
    QVERIFY(emptyAllWhite);
    QCOMPARE(chosenCorner, kSelected);
  }

  // Each row gives the item's starting time, the keys applied to the spin box and the value it
  // must show. Steps are 5, the field keeps to 1..255, an emptied field reads 1, and an item time
  // above 255 is shown as 255.
  void TimeFieldLimits_data() {
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("keys");  // "U" up, "D" down, "E" empty and leave
    QTest::addColumn<int>("shown");
    QTest::newRow("steps of five") << 10 << "UU" << 20;
    QTest::newRow("not above 255") << 253 << "U" << 255;
    QTest::newRow("not below 1") << 3 << "D" << 1;
    QTest::newRow("emptied gives 1") << 40 << "E" << 1;
    QTest::newRow("item's time beyond 255") << 300 << "" << 255;
  }

  void TimeFieldLimits() {
    QFETCH(int, time);
    QFETCH(QString, keys);
    QFETCH(int, shown);
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    int value = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      auto* field = d.findChild<QSpinBox*>();
      for (const QChar key : keys) {
        if (key == 'U') QTest::keyClick(field, Qt::Key_Up);
        if (key == 'D') QTest::keyClick(field, Qt::Key_Down);
        if (key == 'E') {
          field->setFocus();
          field->selectAll();
          // Deleting the selected text and tabbing away commits the empty field, which the
          // 'emptied gives 1' row expects to read back as 1.
          QTest::keyClick(field, Qt::Key_Delete);
          QTest::keyClick(field, Qt::Key_Tab);
        }
      }
      value = field->value();
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    window.Edit({1, time});
    QCOMPARE(value, shown);
  }

  // Thumbnails 27-30 show exactly the codes stored for them, and every
  // other one the first picture of its own code.
  void ThumbnailsShowTheStoredCodes() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    QList<int> wrong;
    bool reversedWouldDiffer = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      // Positions 0..53 cover three pages, and positions with no effect code are empty squares, so
      // they are skipped.
      for (int position = 0; position < 54; ++position) {
        const auto code = content::EffectCodeAt(static_cast<size_t>(position));
        if (!code) continue;
        d.findChild<QTabWidget*>()->setCurrentIndex(position / 24);
        if (Picture(ThumbnailOf(d, position)) != FirstPicture(app, *code)) wrong << position;
      }
      d.findChild<QTabWidget*>()->setCurrentIndex(1);
      // Comparing thumbnail 27 with a different code's picture shows that the pictures depend on
      // the code, so the loop above cannot pass without checking anything.
      reversedWouldDiffer = Picture(ThumbnailOf(d, 27)) != FirstPicture(app, 0x9F);
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    window.Edit({255, 10});
    QCOMPARE(wrong, QList<int>());
    QVERIFY(reversedWouldDiffer);
  }

  void OnlyTheHoveredThumbnailPlays() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    bool idlePlaying = true, hoveredPlaying = false, changed = false, neighbourSame = false,
         stoppedAfterLeaving = false, stillAfterLeaving = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      ui::ThumbnailGrid* grid = window.Page(0);
      uitest::MoveMouseOnto(d.findChild<QSpinBox*>());
      idlePlaying = grid->Playing();
      ui::Thumbnail* plus = ThumbnailOf(d, 10);  // turning plus, a step every 80 ms
      const QImage first = Picture(plus);
      const QImage neighbour = Picture(ThumbnailOf(d, 11));
      uitest::MoveMouseOnto(plus);
      hoveredPlaying = grid->Playing() && grid->Hovered() == 10;
      // Advancing the test clock by 100 ms passes one 80 ms step, and qWaitFor then lets events
      // run until the picture differs.
      app.Clock().Advance(100);
      changed = QTest::qWaitFor([&] { return Picture(plus) != first; });
      neighbourSame = Picture(ThumbnailOf(d, 11)) == neighbour;
      uitest::MoveMouseOnto(d.findChild<QSpinBox*>());
      stoppedAfterLeaving = QTest::qWaitFor([&] { return !grid->Playing(); });
      const QImage left = Picture(plus);
      // Once the mouse has left, another second of test clock and 250 ms of real events must not
      // change the frozen picture.
      app.Clock().Advance(1000);
      QTest::qWait(250);
      stillAfterLeaving = Picture(plus) == left;
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    window.Edit({255, 10});
    QVERIFY(!idlePlaying);
    QVERIFY(hoveredPlaying);
    QVERIFY(changed);
    QVERIFY(neighbourSame);
    QVERIFY(stoppedAfterLeaving);
    QVERIFY(stillAfterLeaving);
  }

  // A thumbnail playing the effect that the sign behind the window plays
  // does not change a single picture of the sign's.
  void PreviewLeavesTheSignAlone() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    // Two players of the same code on the same clock: sign stands for the sign behind the window
    // and alone is a reference. Any frame difference would mean the preview's playing disturbed
    // the sign's effect.
    render::AnimationEffects sign(1, app.Clock()), alone(1, app.Clock());
    render::LedFrame signFrame, aloneFrame;
    sign.code = alone.code = 0x88;
    int mismatches = 0;
    bool previewMoved = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      ui::Thumbnail* plus = ThumbnailOf(d, 10);  // the same turning plus
      const QImage first = Picture(plus);
      uitest::MoveMouseOnto(plus);
      for (int i = 0; i < 12; ++i) {
        app.Clock().Advance(90);
        render::PlayEffect(sign, signFrame);
        render::PlayEffect(alone, aloneFrame);
        // The real-time wait lets the hovered thumbnail step between sign frames, so preview steps
        // are interleaved with the sign's.
        QTest::qWait(120);  // the thumbnail steps meanwhile
        mismatches += signFrame == aloneFrame ? 0 : 1;
      }
      previewMoved = Picture(plus) != first;
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    window.Edit({255, 10});
    QVERIFY(previewMoved);
    QCOMPARE(mismatches, 0);
  }

  // The program may end while the window is shown and a thumbnail plays.
  void ClosedWhilePlaying() {
    uitest::TestApp app;
    // Built on the heap so that reset can destroy it while a hovered thumbnail is playing; the
    // test passes if destruction completes.
    auto window = std::make_unique<ui::AnimationWindow>(app.Context());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(uitest::MoveMouseOnto(window->Page(0)->ThumbnailAt(10)));
    QVERIFY(window->Page(0)->Playing());
    window.reset();
  }

  void EveryCaptionTranslatedAndNamed() {
    uitest::TestApp app;
    ui::AnimationWindow window(app.Context());
    QStringList raw, unnamed, tabs;
    for (int language : {1, 2, 3}) {
      app.Language().SetLanguage(language);
      // The window is built only once, so the LanguageChanged event must retranslate it before
      // each showing.
      emit app.Events().LanguageChanged();
      app.Dialogs().QueueWindow([&](QDialog& d) {
        uitest::ShowForUser(d);
        raw << uitest::RawKeys(d);
        unnamed << uitest::Unnamed(d);
        tabs << d.findChild<QTabWidget*>()->tabText(2);
        d.reject();
        return QDialog::Rejected;
      });
      window.Edit({255, 10});
    }
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(tabs, (QStringList{"Figures", "Figuras", "Figures"}));
  }
};

QTEST_MAIN(AnimationWindowTest)
#include "animation_window_test.moc"
