/*
 * Draws the day as kBandCount coloured bands on one bar, lets the user press a band or drag the
 * limit between two bands, and turns both mouse and keyboard into the same signals. The widget
 * never changes the layout itself: it reads limits from the shared `layout_` reference, emits
 * Pressed, BandPressed or EdgeDragged and Released, and relies on the owner to change the layout
 * and call Refresh. Pixel positions come from BarRect, LimitX and UnitsAt, so painting, hit tests
 * and label placement all agree on the same scale. The hour labels under the bar sit in two
 * alternating rows, placed again on every resize and refresh.
 */
#include "ui/band_bar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

constexpr int kUnits = content::PanelBands::kUnitsPerDay;
constexpr int kMargin = 24;  // room for the end labels, centred on the ends
constexpr int kBarTop = 4;
constexpr int kBarHeight = 40;
constexpr int kLabelGap = 4;
constexpr int kReach = 3;  // pixels either side of a limit that grab it
constexpr int kPageUnits = 10;
constexpr double kPreferredScale = 1.5;

// Turns units of the day into minutes (units * 1440 / kUnits, truncated) before formatting, so
// limit 0 gives the start of the day and limit kUnits gives 1440 minutes.
QString HoursText(int units) {
  return QString::fromStdString(content::FormatHours(units * 1440 / kUnits));
}

QColor ColourFor(editor::BandRole role) {
  const editor::BandColour colour = editor::ColourOf(role);
  return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

BandBar::BandBar(const editor::BandLayout& layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
  // Every band starts Free until SetRoles gives the real roles.
  roles_.fill(editor::BandRole::Free);
  // Keyboard focus is needed for the arrow, page and Enter keys. Mouse tracking makes
  // mouseMoveEvent run without a button held, so the cursor can change over a limit.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // One label per limit, 0 to kBandCount, so there is one more label than there are bands.
  for (int limit = 0; limit <= content::kBandCount; ++limit) {
    labels_[limit] = new QLabel(this);
    labels_[limit]->setAlignment(Qt::AlignCenter);
  }
  // The ends never move: midnight and the end of the day.
  labels_.front()->setText(QStringLiteral("00:00"));
  labels_.back()->setText(QStringLiteral("24:00"));
  Refresh();
}

void BandBar::SetRoles(const std::array<editor::BandRole, content::kBandCount>& roles) {
  roles_ = roles;
  update();
}

void BandBar::Refresh() {
  QStringList bands;
  // Only the inner limits are relabelled. The two ends keep the fixed texts set in the
  // constructor.
  for (int limit = 1; limit < content::kBandCount; ++limit) {
    labels_[limit]->setText(HoursText(layout_.LimitUnits(limit)));
  }
  for (int band = 0; band < content::kBandCount; ++band) {
    // Band numbers start at 1 in this text, for example "1: 00:00-06:00".
    bands << QStringLiteral("%1: %2-%3")
                 .arg(band + 1)
                 .arg(HoursText(layout_.LimitUnits(band)), HoursText(layout_.LimitUnits(band + 1)));
  }
  setAccessibleDescription(bands.join(QStringLiteral(", ")));
  // Labels are placed again because their limits may have moved.
  PlaceLabels();
  update();
}

QRect BandBar::BarRect() const {
  // The width is kept at least 1 so that UnitsAt never divides by zero when the widget is narrower
  // than its margins.
  return QRect(kMargin, kBarTop, std::max(width() - 2 * kMargin, 1), kBarHeight);
}

int BandBar::LimitX(int limit) const {
  const QRect bar = BarRect();
  // Integer division truncates, so a limit always lands on the pixel at or left of its exact
  // position.
  return bar.left() + layout_.LimitUnits(limit) * bar.width() / kUnits;
}

int BandBar::UnitsAt(int x) const {
  const QRect bar = BarRect();
  // There is no clamp here. An x left of the bar gives negative units, and an x right of it gives
  // more than kUnits.
  const double units = double(x - bar.left()) * kUnits / bar.width();
  // Rounds half away from zero: 2.4 gives 2, 2.5 gives 3 and -2.6 gives -3.
  return static_cast<int>(units + (units < 0 ? -0.5 : 0.5));
}

int BandBar::BandAt(int x) const {
  // Returns the first band whose right limit lies right of x. An x left of the bar gives band 0,
  // and an x right of the last inner limit gives the last band.
  for (int band = 0; band < content::kBandCount - 1; ++band) {
    if (x < LimitX(band + 1)) return band;
  }
  return content::kBandCount - 1;
}

std::optional<int> BandBar::LimitNear(int x) const {
  std::optional<int> nearest;
  // Starting at kReach + 1 means only limits at most kReach pixels away qualify.
  int best = kReach + 1;
  // Limit 0 is never grabbed, but limit kBandCount, the right end, is. Because the comparison is
  // strict, a tie goes to the lower limit.
  for (int limit = 1; limit <= content::kBandCount; ++limit) {
    const int distance = std::abs(x - LimitX(limit));
    if (distance < best) {
      best = distance;
      nearest = limit;
    }
  }
  return nearest;
}

QSize BandBar::sizeHint() const {
  const int labelHeight = labels_[0]->sizeHint().height();
  // The preferred width is 1.5 pixels a unit plus the margins. The height holds the bar and two
  // label rows, each with its gap.
  return QSize(static_cast<int>(kUnits * kPreferredScale) + 2 * kMargin,
               kBarTop + kBarHeight + 2 * (labelHeight + kLabelGap));
}

QSize BandBar::minimumSizeHint() const {
  const QSize preferred = sizeHint();
  // The minimum allows one pixel per unit, at the preferred height.
  return QSize(kUnits + 2 * kMargin, preferred.height());
}

void BandBar::PlaceLabels() {
  // Neighbouring limits can stand ten units apart: their hours go in two
  // rows so that they do not cover each other.
  const int labelWidth = labels_[0]->fontMetrics().horizontalAdvance(QStringLiteral("24:00")) + 8;
  const int labelHeight = labels_[0]->sizeHint().height();
  const int firstRow = kBarTop + kBarHeight + kLabelGap;
  for (int limit = 0; limit <= content::kBandCount; ++limit) {
    // Even limits go in the lower row and odd ones in the upper row, so neighbours always
    // alternate rows.
    const bool lowerRow = limit % 2 == 0;
    const int y = lowerRow ? firstRow + labelHeight : firstRow;
    // Each label is centred on its limit and clamped inside the widget, which pulls the end labels
    // in at 0 and width - labelWidth.
    const int x = std::clamp(LimitX(limit) - labelWidth / 2, 0, std::max(width() - labelWidth, 0));
    labels_[limit]->setGeometry(x, y, labelWidth, labelHeight);
  }
}

void BandBar::PaintBand(QPainter& painter, int band) const {
  const QRect bar = BarRect();
  const QRect area(QPoint(LimitX(band), bar.top()), QPoint(LimitX(band + 1), bar.bottom()));
  // A band held down with the mouse shows the Pressed colour instead of its role.
  QColor colour = ColourFor(pressedBand_ == band ? editor::BandRole::Pressed : roles_[band]);
  if (!isEnabled()) colour = colour.lighter(125);
  painter.fillRect(area, colour);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  if (hasFocus() && band == focusedBand_) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
    // The focus mark is a dashed rectangle inset 3 pixels, drawn only while the widget has focus.
    painter.drawRect(area.adjusted(3, 3, -4, -4));
  }
}

void BandBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Bands are filled first, so the heavy limit lines drawn afterwards lie on top of their
  // outlines.
  for (int band = 0; band < content::kBandCount; ++band) PaintBand(painter, band);
  // The inner limits are what can be dragged: drawn heavier.
  const QRect bar = BarRect();
  painter.setPen(QPen(palette().color(QPalette::WindowText), 3));
  for (int limit = 1; limit < content::kBandCount; ++limit) {
    painter.drawLine(LimitX(limit), bar.top(), LimitX(limit), bar.bottom());
  }
}

void BandBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int x = static_cast<int>(event->position().x());
  // Pressed is emitted before any hit test, so it fires even for a click outside the bar. Release
  // always follows with Released.
  emit Pressed();
  if (const auto limit = LimitNear(x)) {
    // Limit n is the right edge of band n - 1, so grabbing limit 3 drags band 2. A limit can be
    // grabbed at any height because LimitNear looks only at x, and grabbing takes precedence over
    // pressing a band.
    draggedBand_ = *limit - 1;
    return;
  }
  // A band is pressed only inside the bar rectangle.
  if (!BarRect().contains(event->position().toPoint())) return;
  pressedBand_ = BandAt(x);
  // A click also moves the keyboard focus to the pressed band.
  focusedBand_ = *pressedBand_;
  emit BandPressed(*pressedBand_);
  update();
}

void BandBar::mouseMoveEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  if (draggedBand_) {
    // The width is measured from the dragged band's left limit. For a band starting at unit 100
    // with the mouse at unit 130, the width is 30. This is emitted on every move, and the receiver
    // decides what to accept.
    emit EdgeDragged(*draggedBand_, UnitsAt(x) - layout_.LimitUnits(*draggedBand_));
    return;
  }
  // When not dragging, the cursor only shows whether a limit is within reach.
  setCursor(LimitNear(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void BandBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Both states are cleared together, so whichever one a press set ends here.
  pressedBand_.reset();
  draggedBand_.reset();
  emit Released();
  update();
}

void BandBar::MoveFocusedLimit(int units) {
  // Builds on the focused band's current width. A band from 100 to 140 is 40 wide, so Shift+Right
  // asks for 41.
  const int width = layout_.LimitUnits(focusedBand_ + 1) - layout_.LimitUnits(focusedBand_);
  // Wrapped in Pressed and Released so listeners see the same sequence as a mouse drag.
  emit Pressed();
  emit EdgeDragged(focusedBand_, width + units);
  emit Released();
}

void BandBar::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int step = event->key() == Qt::Key_Left ? -1 : 1;
      if (shift) {
        MoveFocusedLimit(step);
      } else {
        // The focus stays within bands 0 to kBandCount - 1 and does not wrap.
        focusedBand_ = std::clamp(focusedBand_ + step, 0, content::kBandCount - 1);
        update();
      }
      return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Page Up widens the focused band by kPageUnits and Page Down narrows it by the same amount.
      MoveFocusedLimit(event->key() == Qt::Key_PageUp ? kPageUnits : -kPageUnits);
      return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit Pressed();
      emit BandPressed(focusedBand_);
      emit Released();
      return;
    default:
      // Other keys go to QWidget, so Tab and the rest keep working.
      QWidget::keyPressEvent(event);
  }
}

void BandBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Label positions depend on the width, so they are placed again after the resize itself.
  PlaceLabels();
}

}  // namespace ui
