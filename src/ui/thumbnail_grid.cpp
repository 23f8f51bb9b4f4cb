/*
 * Draws a grid of square button thumbnails, each showing a small LED sign that a ThumbnailPlayers
 * object fills frame by frame. A Thumbnail paints its own image surface and reports mouse entry
 * and exit by player index. The grid keeps one cell per thumbnail, holding the frame being built,
 * the frame last drawn and the highlight. One SignPainter shared by all cells turns frames into
 * pixels. Entering a thumbnail with a picture starts its player's clock and a timer whose ticks
 * step and redraw only that thumbnail; leaving it, leaving the grid or hiding the grid stops both.
 */
#include "ui/thumbnail_grid.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QPainter>

namespace ui {

namespace {

constexpr platform::Colour kFace = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);
// Every thumbnail shows a sign of the smallest model.
constexpr int kThumbnailModel = 1;

}  // namespace

Thumbnail::Thumbnail(int index, QWidget* parent)
    : QAbstractButton(parent), index_(index), surface_(kSide, kSide) {
  setFixedSize(kSide, kSide);
  // Clicking a thumbnail leaves the keyboard where the user was typing.
  setFocusPolicy(Qt::NoFocus);
  // The image covers every pixel, so Qt need not clear the background before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Thumbnail::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_.Image());
}

void Thumbnail::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  emit Entered(index_);
}

void Thumbnail::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  emit Left(index_);
}

ThumbnailGrid::ThumbnailGrid(ThumbnailPlayers& players, const Shape& shape,
                             std::chrono::milliseconds hoverInterval, QWidget* parent)
    : QWidget(parent), players_(players), shape_(shape) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(shape.margin, shape.margin, shape.margin, shape.margin);
  layout->setSpacing(0);
  cells_.reserve(static_cast<size_t>(shape.count));
  for (int i = 0; i < shape.count; ++i) {
    const int index = shape.firstIndex + i;
    auto* thumbnail = new Thumbnail(index, this);
    thumbnail->setAccessibleName(players_.Name(index));
    // Cells fill row by row: with 7 columns, cell 9 goes to row 1, column 2.
    layout->addWidget(thumbnail, i / shape.columns, i % shape.columns);
    // The lambda captures the player index, so Clicked carries the index offset by firstIndex, not
    // the cell position.
    connect(thumbnail, &Thumbnail::clicked, this, [this, index] { emit Clicked(index); });
    connect(thumbnail, &Thumbnail::Entered, this, &ThumbnailGrid::Enter);
    connect(thumbnail, &Thumbnail::Left, this, &ThumbnailGrid::Leave);
    cells_.push_back({thumbnail, {}, {}, false});
  }
  timer_.setInterval(hoverInterval);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &ThumbnailGrid::Tick);
  // White LEDs paint every square once, so each thumbnail has a picture before any colours arrive
  // from settings.
  SetColours(kWhite, kWhite);
}

ThumbnailGrid::~ThumbnailGrid() = default;

void ThumbnailGrid::SetColours(platform::Colour innerColour, platform::Colour outerColour) {
  // A new painter is made for each colour change, and every cell is repainted with its square and
  // its current frame.
  painter_ = std::make_unique<render::SignPainter>(Thumbnail::kSignSize, innerColour, outerColour,
                                                   kThumbnailModel);
  painter_->SetOffColour(kFace);
  for (Cell& cell : cells_) {
    PaintSquare(cell);
    DrawLeds(cell);
  }
}

bool ThumbnailGrid::Holds(int index) const {
  return index >= shape_.firstIndex && index < shape_.firstIndex + shape_.count;
}

Thumbnail* ThumbnailGrid::ThumbnailAt(int index) const {
  return Holds(index) ? CellOf(index).widget : nullptr;
}

ThumbnailGrid::Cell& ThumbnailGrid::CellOf(int index) {
  // Callers check Holds first; the player index minus firstIndex gives the position in cells_.
  return cells_[static_cast<size_t>(index - shape_.firstIndex)];
}

const ThumbnailGrid::Cell& ThumbnailGrid::CellOf(int index) const {
  return cells_[static_cast<size_t>(index - shape_.firstIndex)];
}

void ThumbnailGrid::Reset(int index) {
  if (!Holds(index)) return;
  Cell& cell = CellOf(index);
  players_.Restart(index);
  // The frame is cleared so the next step builds on an empty sign.
  cell.frame.Clear();
  PaintSquare(cell);
  DrawLeds(cell);
}

void ThumbnailGrid::StepAndDraw(int index, bool force) {
  if (!Holds(index) || !players_.HasPicture(index)) return;
  Cell& cell = CellOf(index);
  // DrawLeds runs only when the player reports a change and the frame differs from the one shown,
  // so a step that changes nothing costs no repaint.
  if (players_.Step(index, cell.frame, force) && cell.frame != cell.shown) DrawLeds(cell);
}

void ThumbnailGrid::SetHighlighted(int index, bool highlighted) {
  if (!Holds(index)) return;
  Cell& cell = CellOf(index);
  // Setting the same state again does nothing, which avoids a repaint.
  if (cell.highlighted == highlighted) return;
  cell.highlighted = highlighted;
  PaintSquare(cell);
  DrawLeds(cell);
}

bool ThumbnailGrid::Highlighted(int index) const {
  return Holds(index) && CellOf(index).highlighted;
}

void ThumbnailGrid::PaintSquare(Cell& cell) {
  qtseam::ImageSurface& surface = cell.widget->Surface();
  if (!players_.HasPicture(cell.widget->Index())) {
    // Empty positions are white on white: no sign at all.
    surface.FillRectangle(0, 0, surface.Width(), surface.Height(), kWhite);
  } else {
    painter_->PaintSign(surface, kFace, cell.highlighted ? kSelectedBackground : kWhite);
  }
  cell.widget->update();
}

void ThumbnailGrid::DrawLeds(Cell& cell) {
  // shown is updated even for empty squares, so StepAndDraw compares against what was last handed
  // to the square.
  cell.shown = cell.frame;
  if (!players_.HasPicture(cell.widget->Index())) return;
  qtseam::ImageSurface& surface = cell.widget->Surface();
  painter_->ShowFrameOnCanvas(cell.frame, surface, surface.Width(), surface.Height());
  cell.widget->update();
}

void ThumbnailGrid::Enter(int index) {
  // Entering the thumbnail that is already playing keeps it going. Otherwise the old one is
  // stopped first, so this grid plays one player at a time.
  if (index == hovered_ && timer_.isActive()) return;
  StopPlaying();
  // An empty square leaves hovered_ at -1 and the timer off.
  if (!players_.HasPicture(index)) return;
  hovered_ = index;
  players_.SetRunning(index, true);
  timer_.start();
  emit HoverStarted(index);
}

void ThumbnailGrid::Leave(int index) {
  // Leaving a thumbnail other than the one playing changes nothing.
  if (index == hovered_) StopPlaying();
}

void ThumbnailGrid::Tick() {
  // StepAndDraw rejects -1 through Holds, so a tick after StopPlaying does nothing.
  StepAndDraw(hovered_, false);
}

void ThumbnailGrid::StopPlaying() {
  timer_.stop();
  // The player's clock is stopped along with the timer, so the preview resumes from the same point
  // on the next hover.
  if (hovered_ >= 0) players_.SetRunning(hovered_, false);
  hovered_ = -1;
}

void ThumbnailGrid::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  StopPlaying();
}

void ThumbnailGrid::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  StopPlaying();
}

}  // namespace ui
