/*
 * Checks ui::SignView against the renderer: after a run of frames, the view's image must equal the
 * sign drawn from nothing by render::SignPainter for the same look and the last frame, whichever
 * LEDs were repainted on the way. Frames come from a seeded std::mt19937, so every run sees the
 * same sequence: a fresh random frame on every tenth step and small flickers in between. Other
 * tests check that the face is centred, how many LEDs each frame stamps, the full redraw on a new
 * look, and how a look is read from the settings with fallbacks.
 */
#include <QScreen>
#include <QtTest>
#include <random>

#include "qt/image_surface.h"
#include "render/sign_geometry.h"
#include "render/sign_painter.h"
#include "support/test_app.h"
#include "ui/sign_view.h"

namespace {

constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);

// The whole sign drawn from nothing by the renderer, as the view must show it.
QImage DrawnFromScratch(const render::SignLook& look, QSize area, const render::LedFrame& frame) {
  // Paints the whole sign body first, then makes black the colour of unlit LEDs and draws every
  // LED of the frame over it, so the result depends on no earlier frame.
  qtseam::ImageSurface surface(area.width(), area.height());
  render::SignPainter painter(look.size, look.innerColour, look.outerColour, look.model);
  painter.PaintSign(surface, kBlack, kWhite);
  painter.SetOffColour(kBlack);
  painter.ShowFrameOnCanvas(frame, surface, area.width(), area.height());
  return surface.Image();
}

render::LedFrame RandomFrame(std::mt19937& random) {
  render::LedFrame frame;
  // Each word takes the low 16 bits of one draw of the generator.
  for (uint16_t& word : frame.words) word = static_cast<uint16_t>(random());
  return frame;
}

// A frame that differs from `frame` in a few LEDs only, as most frames do.
render::LedFrame Flicker(render::LedFrame frame, std::mt19937& random) {
  // Makes five toggles at random places. If the same LED is picked twice it ends as it started, so
  // up to five LEDs differ.
  for (int i = 0; i < 5; ++i) {
    const int column = static_cast<int>(random() % render::kFrameColumns);
    const int row = static_cast<int>(random() % render::kFrameRows);
    frame.Set(column, row, !frame.Lit(column, row));
  }
  return frame;
}

}  // namespace

// Needed so that SignLook can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(render::SignLook)

class SignViewTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsWhatTheRendererDrawsAfterManyFrames_data() {
    QTest::addColumn<render::SignLook>("look");
    QTest::addColumn<QSize>("area");
    const platform::Colour red = render::LedColour(2);
    const platform::Colour blue = render::LedColour(3);
    QTest::newRow("model 1, editor") << render::SignLook{1, red, blue, 350} << QSize(371, 371);
    QTest::newRow("model 2, wider than high")
        << render::SignLook{2, blue, red, 350} << QSize(420, 380);
    QTest::newRow("model 3, preview") << render::SignLook{3, red, red, 80} << QSize(90, 90);
    // Model 9 is not one of 1 to 3, so this row checks that the view and the renderer also agree
    // on an unknown model.
    QTest::newRow("unknown model") << render::SignLook{9, red, blue, 80} << QSize(100, 100);
  }

  void ShowsWhatTheRendererDrawsAfterManyFrames() {
    QFETCH(render::SignLook, look);
    QFETCH(QSize, area);
    ui::SignView view(look);
    view.resize(area);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    std::mt19937 random(7);
    render::LedFrame frame;
    // Forty steps bring fresh frames at steps 0, 10, 20 and 30 and flickers in between, so both
    // large and small changes pass through the view before the single comparison.
    for (int step = 0; step < 40; ++step) {
      frame = step % 10 == 0 ? RandomFrame(random) : Flicker(frame, random);
      view.SetFrame(frame);
    }
    // The scratch drawing uses the view's own image size, so only the pixels are compared, not how
    // the view chose its size.
    QCOMPARE(view.Image(), DrawnFromScratch(look, view.Image().size(), frame));
  }

  void FaceStandsInTheMiddleOfItsBackground_data() {
    QTest::addColumn<render::SignLook>("look");
    for (int model = 1; model <= 3; ++model) {
      for (unsigned size : {ui::SignView::kSignSize, ui::SignView::kThumbnailSize}) {
        QTest::addRow("model %d at %u", model, size)
            << render::SignLook{model, render::LedColour(2), render::LedColour(3), size};
      }
    }
  }

  void FaceStandsInTheMiddleOfItsBackground() {
    QFETCH(render::SignLook, look);
    ui::SignView view(look);
    view.resize(view.minimumSizeHint());
    render::LedFrame frame;
    frame.Fill();
    view.SetFrame(frame);
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.size(), view.minimumSizeHint());
    // Starts with an empty box, with left past the right edge and right at -1, and widens it to
    // every pixel that is not pure white, which bounds the drawn face.
    int left = shown.width(), right = -1, top = shown.height(), bottom = -1;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) == qRgb(255, 255, 255)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // The editor's sign has a margin all round; a preview fills its box.
    if (look.size == ui::SignView::kSignSize) QVERIFY(left > 0 && top > 0);
    // The left margin must match the right one within a pixel: in a width of 371 with left at 10,
    // right must be near 360, since 371 - 1 - 360 is 10.
    QVERIFY(std::abs(left - (shown.width() - 1 - right)) <= 1);
    QVERIFY(std::abs(top - (shown.height() - 1 - bottom)) <= 1);
  }

  // What reaches the screen after many frames, each repainting only the
  // changed rows' parts, is the whole drawing of the last frame.
  void ScreenShowsTheLastFrameAfterPartialRepaints() {
    const render::SignLook look{2, render::LedColour(4), render::LedColour(3), 350};
    ui::SignView view(look);
    view.resize(view.minimumSizeHint());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    std::mt19937 random(5);
    render::LedFrame frame;
    for (int step = 0; step < 30; ++step) {
      frame = step % 10 == 0 ? RandomFrame(random) : Flicker(frame, random);
      view.SetFrame(frame);
      // Events are processed after each frame so every partial repaint is painted before the next
      // frame changes the image.
      QCoreApplication::processEvents();
    }
    QTest::qWait(50);  // the last repaint reaches the X server
    const QImage onScreen = QGuiApplication::primaryScreen()
                                ->grabWindow(view.winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = DrawnFromScratch(look, view.Image().size(), frame);
    // Only the top-left part of the grab, the size of the drawing, is compared.
    QCOMPARE(onScreen.copy(drawn.rect()), drawn);
  }

  void StampsOnlyTheLedsThatChanged() {
    ui::SignView view(render::SignLook{1, render::LedColour(1), render::LedColour(4), 350});
    const render::SignGeometry& geometry = *render::GeometryOfModel(1);
    render::LedFrame frame;
    // LED (31, 32) exists in model 1, so lighting it stamps exactly one LED; showing the same
    // frame again stamps none.
    frame.Set(31, 32, true);
    QVERIFY(geometry.HasLed(31, 32));
    view.SetFrame(frame);
    QCOMPARE(view.LedsStampedLastFrame(), 1);
    view.SetFrame(frame);
    QCOMPARE(view.LedsStampedLastFrame(), 0);
    // A corner outside the plus has no LED to draw.
    QVERIFY(!geometry.HasLed(0, 0));
    frame.Set(0, 0, true);
    view.SetFrame(frame);
    // (0, 0) changed but has no LED, so nothing is stamped.
    QCOMPARE(view.LedsStampedLastFrame(), 0);
    frame.Fill();
    view.SetFrame(frame);
    int existing = 0;
    for (int column = 0; column < render::kFrameColumns; ++column) {
      for (int row = 0; row < render::kFrameRows; ++row) existing += geometry.HasLed(column, row);
    }
    // Filling lights every existing LED, but (31, 32) was already lit, so one fewer is stamped
    // than the model has LEDs.
    QCOMPARE(view.LedsStampedLastFrame(), existing - 1);
  }

  void NewLookRedrawsTheWholeSignWithTheFrameShown() {
    const render::SignLook first{1, render::LedColour(1), render::LedColour(1), 350};
    ui::SignView view(first);
    std::mt19937 random(11);
    const render::LedFrame frame = RandomFrame(random);
    view.SetFrame(frame);
    const render::SignLook second{2, render::LedColour(4), render::LedColour(2), 350};
    // The frame set under the first look must be kept and drawn in full with the new look.
    view.SetLook(second);
    QCOMPARE(view.Look().model, 2);
    QCOMPARE(view.Image(), DrawnFromScratch(second, view.Image().size(), frame));
    // SetSign changes the model and colours but keeps the size, so the image must match a look
    // with size 350.
    view.SetSign(3, render::LedColour(3), render::LedColour(3));
    const render::SignLook third{3, render::LedColour(3), render::LedColour(3), 350};
    QCOMPARE(view.Image(), DrawnFromScratch(third, view.Image().size(), frame));
  }

  void LookFollowsTheSettingsWithFallbacks_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("shownModel");
    QTest::addColumn<int>("shownInner");
    QTest::addColumn<int>("shownOuter");
    QTest::newRow("as set") << 2 << 3 << 4 << 2 << 3 << 4;
    // Model 4 falls back to 1, while the valid colours stay.
    QTest::newRow("model out of range") << 4 << 2 << 1 << 1 << 2 << 1;
    // Colours 0 and 5 both fall back to 1, while model 3 stays.
    QTest::newRow("colours out of range") << 3 << 0 << 5 << 3 << 1 << 1;
  }

  void LookFollowsTheSettingsWithFallbacks() {
    QFETCH(int, model);
    QFETCH(int, inner);
    QFETCH(int, outer);
    QFETCH(int, shownModel);
    QFETCH(int, shownInner);
    QFETCH(int, shownOuter);
    uitest::TestApp app;
    app.Settings().SetInt("ModelSelected", model);
    app.Settings().SetInt("InternalLedSelected", inner);
    app.Settings().SetInt("ExternalLedSelected", outer);
    const render::SignLook look = ui::SignView::LookFrom(app.Settings(), 80);
    QCOMPARE(look.model, shownModel);
    QCOMPARE(look.innerColour, render::LedColour(shownInner));
    QCOMPARE(look.outerColour, render::LedColour(shownOuter));
    // The size passed to LookFrom comes back unchanged.
    QCOMPARE(look.size, 80u);
  }
};

QTEST_MAIN(SignViewTest)
#include "sign_view_test.moc"
