#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/draw_surface.h"
#include "qt/image_surface.h"
#include "render/led_frame.h"
#include "render/sign_painter.h"

namespace ui {

// What the thumbnails of a grid play: one player per thumbnail, owned by
// the window, so that no preview disturbs another or the sign behind the
// window.
class ThumbnailPlayers {
 public:
  virtual ~ThumbnailPlayers() = default;
  // False for an empty square (no sign, nothing to play).
  virtual bool HasPicture(int index) const = 0;
  // The next step starts the thumbnail's animation from its beginning.
  virtual void Restart(int index) = 0;
  // One step into `frame`; `force` draws even when the step is not due yet.
  // True when the frame may have changed.
  virtual bool Step(int index, render::LedFrame& frame, bool force) = 0;
  // The player's time runs only while its thumbnail is hovered.
  virtual void SetRunning(int index, bool running) = 0;
  // Plain English name for screen readers.
  virtual QString Name(int index) const = 0;
};

// One thumbnail: a small sign on a 90 x 90 square, pressed like a button.
class Thumbnail final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSide = 90;
  // The scale at which the sign is drawn inside the square.
  static constexpr unsigned kSignSize = 80;

  Thumbnail(int index, QWidget* parent);
  int Index() const { return index_; }
  qtseam::ImageSurface& Surface() { return surface_; }
  QSize sizeHint() const override { return {kSide, kSide}; }

 signals:
  void Entered(int index);
  void Left(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int index_;
  qtseam::ImageSurface surface_;
};

// A grid of animated thumbnails. Each shows the picture its player last
// drew; the thumbnail under the mouse plays on a timer, and no timer runs
// while the mouse is elsewhere, so an idle window costs nothing.
class ThumbnailGrid final : public QWidget {
  Q_OBJECT

 public:
  // The sign's face is black; the square is white, or this colour behind
  // the chosen thumbnail.
  static constexpr platform::Colour kSelectedBackground = platform::MakeColour(78, 123, 112);

  struct Shape {
    int firstIndex;  // player index of the first thumbnail
    int count;
    int columns;
    int margin;  // pixels around the thumbnails
  };

  ThumbnailGrid(ThumbnailPlayers& players, const Shape& shape,
                std::chrono::milliseconds hoverInterval, QWidget* parent = nullptr);
  ~ThumbnailGrid() override;

  // The LED colours of the sign; every thumbnail is drawn again.
  void SetColours(platform::Colour innerColour, platform::Colour outerColour);
  bool Holds(int index) const;
  Thumbnail* ThumbnailAt(int index) const;

  // An empty sign on its square; the player starts afresh.
  void Reset(int index);
  // One step of the player, drawn when the frame changed.
  void StepAndDraw(int index, bool force);
  // Square colour behind thumbnail `index`; the sign is drawn again on it.
  void SetHighlighted(int index, bool highlighted);
  bool Highlighted(int index) const;

  // The thumbnail being played; -1 when none.
  int Hovered() const { return hovered_; }
  bool Playing() const { return timer_.isActive(); }
  // Stops the hover animation (the thumbnail keeps its last picture).
  void StopPlaying();

 signals:
  void Clicked(int index);
  // The mouse came onto a thumbnail with a picture, which now plays.
  void HoverStarted(int index);

 protected:
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Cell {
    Thumbnail* widget;
    render::LedFrame frame;
    render::LedFrame shown;  // what the square shows now
    bool highlighted = false;
  };

  Cell& CellOf(int index);
  const Cell& CellOf(int index) const;
  void Enter(int index);
  void Leave(int index);
  void Tick();
  void PaintSquare(Cell& cell);
  void DrawLeds(Cell& cell);

  ThumbnailPlayers& players_;
  Shape shape_;
  std::vector<Cell> cells_;
  std::unique_ptr<render::SignPainter> painter_;
  QTimer timer_;
  int hovered_ = -1;
};

}  // namespace ui
