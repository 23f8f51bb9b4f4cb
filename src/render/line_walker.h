#pragma once

#include <cstdlib>

#include "render/shape_types.h"

namespace render {

// Walks the points of a Bresenham line one at a time: the major axis is x
// when |dx| > |dy|, else y; the minor coordinate moves when the error term is
// not negative. Every line primitive follows these exact steps.
class LineWalker {
 public:
  LineWalker(Point from, Point to) : here_(from) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    xMajor_ = adx > ady;
    major_ = xMajor_ ? adx : ady;
    minor_ = xMajor_ ? ady : adx;
    majorStep_ = xMajor_ ? Point{sx, 0} : Point{0, sy};
    minorStep_ = xMajor_ ? Point{0, sy} : Point{sx, 0};
    error_ = 2 * minor_ - major_;
  }

  Point Here() const { return here_; }
  int PointCount() const { return major_ + 1; }
  bool MinorMovesNext() const { return error_ >= 0; }
  Point MajorStep() const { return majorStep_; }

  // The offset that Advance() will add to the position.
  Point NextMove() const { return MinorMovesNext() ? majorStep_ + minorStep_ : majorStep_; }

  void Advance() {
    here_ = here_ + NextMove();
    if (error_ >= 0) error_ -= 2 * major_;
    error_ += 2 * minor_;
  }

  // Moves to the first point of the path in column x (the path must reach it).
  void AdvanceToColumn(int x) {
    for (int guard = 0; here_.x != x && guard < PointCount(); ++guard) Advance();
  }

 private:
  Point here_;
  bool xMajor_ = true;
  int major_ = 0;
  int minor_ = 0;
  Point majorStep_;
  Point minorStep_;
  int error_ = 0;
};

}  // namespace render
