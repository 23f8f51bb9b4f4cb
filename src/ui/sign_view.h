#pragma once

#include <QWidget>
#include <memory>

#include "platform/draw_surface.h"
#include "qt/image_surface.h"
#include "render/led_frame.h"
#include "render/sign_painter.h"

namespace ui {

// The on-screen sign: the plus-shaped face, black on white, showing one LED
// frame at a time. It draws into an image of its own size and copies that
// image to the screen when painted.
class SignView : public QWidget {
  Q_OBJECT

 public:
  // Scale of the on-screen sign in pixels.
  static constexpr unsigned kSignSize = 350;

  SignView(int model, platform::Colour innerColour, platform::Colour outerColour,
           QWidget* parent = nullptr);

  // Shows `frame`; nothing is redrawn when it is the frame already shown.
  void SetFrame(const render::LedFrame& frame);
  const render::LedFrame& Frame() const { return frame_; }

  // Another model or other LED colours: a new renderer, and the whole sign
  // drawn again. Nothing happens when they are the ones in use.
  void SetSign(int model, platform::Colour innerColour, platform::Colour outerColour);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawWholeSign();

  int model_;
  platform::Colour innerColour_;
  platform::Colour outerColour_;
  std::unique_ptr<render::SignPainter> leds_;
  std::unique_ptr<qtseam::ImageSurface> surface_;
  render::LedFrame frame_;
};

}  // namespace ui
