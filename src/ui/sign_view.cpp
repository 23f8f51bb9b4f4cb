#include "ui/sign_view.h"

#include <QPainter>

namespace ui {

namespace {

constexpr platform::Colour kFace = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kBackground = platform::MakeColour(255, 255, 255);

// The smallest square that holds every LED of `model` at the sign's scale.
int SmallestSide(int model) {
  int side = static_cast<int>(SignView::kSignSize);
  while (!render::SignPainter::Fits(model, SignView::kSignSize, side, side)) ++side;
  return side;
}

}  // namespace

SignView::SignView(int model, platform::Colour innerColour, platform::Colour outerColour,
                   QWidget* parent)
    : QWidget(parent),
      model_(model),
      innerColour_(innerColour),
      outerColour_(outerColour),
      leds_(std::make_unique<render::SignPainter>(kSignSize, innerColour, outerColour, model)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  DrawWholeSign();
}

void SignView::SetFrame(const render::LedFrame& frame) {
  if (frame == frame_) return;
  frame_ = frame;
  leds_->ShowFrameOnCanvas(frame_, *surface_, surface_->Width(), surface_->Height());
  update();
}

void SignView::SetSign(int model, platform::Colour innerColour, platform::Colour outerColour) {
  if (model == model_ && innerColour == innerColour_ && outerColour == outerColour_) return;
  model_ = model;
  innerColour_ = innerColour;
  outerColour_ = outerColour;
  leds_ = std::make_unique<render::SignPainter>(kSignSize, innerColour, outerColour, model);
  updateGeometry();
  DrawWholeSign();
}

void SignView::DrawWholeSign() {
  const QSize area = size().expandedTo(minimumSizeHint());
  if (!surface_ || surface_->Width() != area.width() || surface_->Height() != area.height()) {
    surface_ = std::make_unique<qtseam::ImageSurface>(area.width(), area.height());
  }
  leds_->PaintSign(*surface_, kFace, kBackground);
  leds_->SetOffColour(kFace);
  leds_->ShowFrameOnCanvas(frame_, *surface_, surface_->Width(), surface_->Height());
  update();
}

QSize SignView::minimumSizeHint() const {
  const int side = SmallestSide(leds_->Model());
  return {side, side};
}

QSize SignView::sizeHint() const {
  return minimumSizeHint();
}

void SignView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_->Image());
}

void SignView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DrawWholeSign();
}

}  // namespace ui
