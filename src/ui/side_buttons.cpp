/*
 * Draws the four kind buttons and gives them their three looks from plain mouse events rather than
 * from QAbstractButton's own press handling. Each SideButton reports moves, presses and releases
 * as signals, and SideButtons connects these per kind and decides which button shows which look,
 * keeping the current kind's button selected. A left release, or a click from the keyboard or a
 * screen reader, emits KindChosen. While the pointer hovers, a repeating timer polls the cursor
 * and puts the normal looks back once it is outside the panel.
 */
#include "ui/side_buttons.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// The width the button asks for; a wider panel stretches the bar part of the picture.
constexpr int kPictureWidth = 273;
// Pixels at the left of each picture that are drawn unscaled.
constexpr int kSymbolWidth = 45;

// buttons_ is indexed by the enum's value, so every kind in kContentKinds has to lie in 0..3.
size_t IndexOf(content::ContentKind kind) {
  return static_cast<size_t>(kind);
}

}  // namespace

SideButton::SideButton(QWidget* parent) : QAbstractButton(parent) {
  // Without tracking, mouseMoveEvent would arrive only while a mouse button is held, and Hovered
  // would not fire on a plain hover.
  setMouseTracking(true);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::TabFocus);
}

void SideButton::SetPictures(Pictures pictures) {
  pictures_ = std::move(pictures);
  update();
}

void SideButton::ShowLook(Look look) {
  // Hover calls this on every mouse move, so an unchanged look skips the repaint.
  if (look == look_) return;
  look_ = look;
  update();
}

QSize SideButton::sizeHint() const {
  return {kPictureWidth, kHeight};
}

const QPixmap& SideButton::Picture() const {
  switch (look_) {
    case Look::Selected:
      return pictures_.selected;
    case Look::Pressed:
      return pictures_.pressed;
    case Look::Normal:
      break;
  }
  return pictures_.normal;
}

void SideButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = Picture();
  // With no picture set, the plain button background stands in.
  if (picture.isNull()) {
    painter.fillRect(rect(), palette().button());
  } else {
    // The symbol at the picture's left keeps its size; the bar stretches
    // with the panel.
    const int symbol = std::min(kSymbolWidth, picture.width());
    painter.drawPixmap(QRect(0, 0, symbol, height()), picture,
                       QRect(0, 0, symbol, picture.height()));
    painter.drawPixmap(QRect(symbol, 0, width() - symbol, height()), picture,
                       QRect(symbol, 0, picture.width() - symbol, picture.height()));
  }
  // The pictures are light when normal and dark blue otherwise.
  painter.setPen(look_ == Look::Normal || picture.isNull() ? palette().buttonText().color()
                                                           : QColor(Qt::white));
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
    // Inset so that the dotted frame lies wholly inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void SideButton::mouseMoveEvent(QMouseEvent*) {
  emit Hovered();
}

// The base handler is not called, so a mouse click never makes the button emit clicked; only the
// signals here report it.
void SideButton::mousePressEvent(QMouseEvent* event) {
  emit MousePressed(event->button() == Qt::LeftButton);
}

void SideButton::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseReleased(event->button() == Qt::LeftButton);
}

SideButtons::SideButtons(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // No margins or spacing, so the 45-pixel pictures stack flush.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (content::ContentKind kind : content::kContentKinds) {
    auto* button = new SideButton(this);
    buttons_[IndexOf(kind)] = button;
    layout->addWidget(button);
    connect(button, &SideButton::Hovered, this, [this, kind] { Hover(kind); });
    connect(button, &SideButton::MousePressed, this,
            [this, kind](bool left) { Press(kind, left); });
    connect(button, &SideButton::MouseReleased, this,
            [this, kind](bool left) { Release(kind, left); });
    // Space, or a screen reader's press.
    connect(button, &QAbstractButton::clicked, this, [this, kind] { emit KindChosen(kind); });
  }
  hover_.setInterval(kHoverIntervalMs);
  connect(&hover_, &QTimer::timeout, this, &SideButtons::CheckPointer);
}

SideButton& SideButtons::Button(content::ContentKind kind) {
  return *buttons_[IndexOf(kind)];
}

void SideButtons::SetPictures(content::ContentKind kind, SideButton::Pictures pictures) {
  Button(kind).SetPictures(std::move(pictures));
}

void SideButtons::ShowCurrent(content::ContentKind kind) {
  current_ = kind;
  for (content::ContentKind each : content::kContentKinds) {
    Button(each).ShowLook(each == kind ? SideButton::Look::Selected : SideButton::Look::Normal);
  }
}

void SideButtons::Hover(content::ContentKind kind) {
  // While a button is held, moves do not replace its pressed look.
  if (held_) return;
  // Restarting on each move keeps the poll running only while the pointer is on the buttons or has
  // just left them.
  hover_.start();
  for (content::ContentKind each : content::kContentKinds) {
    if (each == kind) {
      Button(each).ShowLook(SideButton::Look::Selected);
    } else if (each != current_) {
      Button(each).ShowLook(SideButton::Look::Normal);
    }
  }
}

void SideButtons::Press(content::ContentKind kind, bool left) {
  if (!left) return;
  Button(kind).ShowLook(SideButton::Look::Pressed);
  held_ = true;
}

void SideButtons::Release(content::ContentKind kind, bool left) {
  // Qt sends the release to the button that got the press, so a left release chooses that kind
  // even after the pointer has moved off it.
  if (left) emit KindChosen(kind);
  held_ = false;
  // This stays selected even if the kind isn't current; CheckPointer resets it once the pointer
  // leaves.
  Button(kind).ShowLook(SideButton::Look::Selected);
}

void SideButtons::CheckPointer() {
  // The cursor's global position is mapped into the panel; while it is inside, the timer keeps
  // running.
  if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
  hover_.stop();
  for (content::ContentKind each : content::kContentKinds) {
    if (each != current_) Button(each).ShowLook(SideButton::Look::Normal);
  }
}

}  // namespace ui
