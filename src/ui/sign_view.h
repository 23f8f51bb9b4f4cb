#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/draw_surface.h"
#include "render/led_frame.h"
#include "render/playback_engine.h"

namespace settings {
class Settings;
}

namespace ui {

// The on-screen sign: the plus-shaped face, black on white, showing one LED
// frame at a time, at any scale (the editor's 350 pixels, the previews' 80).
// The whole sign is drawn once per size and look; after that a new frame
// stamps only the LEDs whose state changed since the frame before, in
// colours converted once, and only their area goes to the screen.
class SignView : public QWidget {
  Q_OBJECT

 public:
  // Scales in pixels: the editor's sign and the item windows' previews.
  static constexpr unsigned kSignSize = 350;
  static constexpr unsigned kThumbnailSize = 80;

  // A sign of `look.model` in `look`'s colours, `look.size` pixels across.
  explicit SignView(const render::SignLook& look, QWidget* parent = nullptr);
  // The same at the editor's scale.
  SignView(int model, platform::Colour innerColour, platform::Colour outerColour,
           QWidget* parent = nullptr);

  // The look the settings describe ("ModelSelected", "InternalLedSelected",
  // "ExternalLedSelected"), with model 1 and the first colour standing in
  // for a missing or unknown value, so a broken setting still shows a sign.
  static render::SignLook LookFrom(const settings::Settings& settings, unsigned size = kSignSize);

  // Shows `frame`; nothing is drawn when it is the frame already shown.
  void SetFrame(const render::LedFrame& frame);
  const render::LedFrame& Frame() const { return frame_; }

  // Another model or other colours (or scale): the whole sign is drawn
  // again with the current frame. Nothing happens for the look in use.
  void SetLook(const render::SignLook& look);
  void SetSign(int model, platform::Colour innerColour, platform::Colour outerColour);
  const render::SignLook& Look() const { return look_; }

  // The sign as drawn so far: the widget less the margins the view adds
  // right of and below it.
  const QImage& Image() const { return image_; }
  // How many LEDs the last SetFrame stamped (the changed ones).
  int LedsStampedLastFrame() const { return ledsStamped_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One LED position of the frame: the pixels it shows (those of its circle
  // that no LED drawn after it covers, since small LEDs overlap), its box
  // and its lit colour.
  struct Led {
    bool exists = false;
    uint32_t firstPixel = 0;
    uint32_t pixelCount = 0;
    QRect box;
    QRgb lit = 0;
  };

  QSize DrawingArea() const;
  void DrawWholeSign();
  void LocateLeds(int width, int height);
  // Pixels of a circle of `diameter`, as offsets from its box's top-left.
  static std::vector<QPoint> CirclePixels(int diameter);
  // Draws one LED in `colour` and widens `dirty` by its box.
  void StampLed(const Led& led, QRgb colour, QRect& dirty);

  render::SignLook look_;
  QImage image_;
  std::array<Led, render::kFrameColumns * render::kFrameRows> leds_{};
  // Every LED's pixels, as indexes of 32-bit words into the image.
  std::vector<uint32_t> pixels_;
  QRgb offColour_ = 0;
  render::LedFrame frame_;
  int ledsStamped_ = 0;
};

}  // namespace ui
