/*
 * Draws into an LedFrame in sign coordinates. Every primitive turns its points into frame cells
 * through FrameColumn and FrameRow and writes them with SetLed, which drops points off the 64 by
 * 64 grid, so shapes may run past its edges. The constructor copies the model's window table once;
 * the drawing methods are const and keep no state between calls. SaveRect, RestoreRect and
 * CopyWindow move a rectangle of LEDs between a frame and a store or another frame.
 */
#include "render/shapes.h"

#include <algorithm>
#include <array>

#include "render/line_walker.h"

namespace render {
namespace {

using ModelWindows = Shapes::Windows;

// Per model: whole grid, text window, upper, lower, right and left arm
// squares, centre square, and the fonts' copy of the text window.
constexpr ModelWindows kModel1{{{-31, -31, 32, 32, 0, 0},
                                {-17, -4, 18, 5, 0, 0},
                                {-7, 9, 8, 24, 0, 15},
                                {-7, -23, 8, -8, 0, -15},
                                {9, -7, 24, 8, 15, 0},
                                {-23, -7, -8, 8, -15, 0},
                                {-7, -7, 8, 8, 0, 0},
                                {-17, -4, 18, 5, 0, 0}}};
constexpr ModelWindows kModel2{{{-31, -31, 32, 32, 0, 0},
                                {-23, -7, 24, 8, 0, 0},
                                {-10, 12, 11, 27, 0, 16},
                                {-10, -26, 11, -11, 0, -16},
                                {12, -10, 27, 11, 16, 0},
                                {-26, -10, -11, 11, -16, 0},
                                {-10, -10, 11, 11, 0, 0},
                                {-23, -7, 24, 8, 0, 0}}};
constexpr ModelWindows kModel3{{{-31, -31, 32, 32, 0, 0},
                                {-27, -11, 28, 12, 0, 0},
                                {-15, 17, 16, 32, 0, 23},
                                {-15, -31, 16, -16, 0, -23},
                                {17, -15, 32, 16, 23, 0},
                                {-31, -15, -16, 16, -23, 0},
                                {-15, -15, 16, 16, 0, 0},
                                {-27, -11, 28, 12, 0, 0}}};

// Any number but 2 or 3, including 0 and negatives, takes model 1's windows.
const ModelWindows& WindowsOfModel(int model) {
  switch (model) {
    case 2:
      return kModel2;
    case 3:
      return kModel3;
    default:
      return kModel1;
  }
}

}  // namespace

Shapes::Shapes(int model) : windows_(WindowsOfModel(model)) {}

// column and row are written even off the grid, as -1 cast to Coord, so callers use them only when
// the answer is true.
bool Shapes::FrameCell(Coord x, Coord y, Coord& column, Coord& row) const {
  const int frameColumn = FrameColumn(x);
  const int frameRow = FrameRow(y);
  column = static_cast<Coord>(frameColumn);
  row = static_cast<Coord>(frameRow);
  return frameColumn >= 0 && frameRow >= 0;
}

int Shapes::FrameColumn(Coord x) const {
  const SignWindow& grid = windows_[kWholeGrid];
  // xmin is -31 in every model, so x = -31 gives column 0 and x = 32 gives 63. x = 33 gives 64,
  // which fails the bound 2 * xmax. Sums past 127 wrap to negatives, so no far x lands back on the
  // grid.
  const Coord column = WrapCoord(x - grid.xmin);
  return column >= 0 && column < 2 * grid.xmax ? column : -1;
}

int Shapes::FrameRow(Coord y) const {
  const SignWindow& grid = windows_[kWholeGrid];
  // Rows count downward from the top: y = 32 gives row 0 and y = -31 gives row 63.
  const Coord row = WrapCoord(grid.ymax - y);
  return row >= 0 && row < 2 * grid.ymax ? row : -1;
}

void Shapes::SetLed(LedFrame& frame, Coord x, Coord y, bool value) const {
  Coord column = 0;
  Coord row = 0;
  if (FrameCell(x, y, column, row)) frame.Set(column, row, value);
}

bool Shapes::GetLed(const LedFrame& frame, Coord x, Coord y) const {
  Coord column = 0;
  Coord row = 0;
  return FrameCell(x, y, column, row) && frame.Lit(column, row);
}

void Shapes::FillWindow(LedFrame& frame, bool value) const {
  const SignWindow& text = windows_[kTextWindow];
  for (int x = text.xmin; x <= text.xmax; ++x) {
    for (int y = text.ymin; y <= text.ymax; ++y) SetLed(frame, WrapCoord(x), WrapCoord(y), value);
  }
}

// True only when both ends lie beyond the same edge, where the line cannot touch the grid. A line
// crossing the grid is walked in full and clipped LED by LED in SetLed.
bool Shapes::BothOutside(Point p1, Point p2) const {
  const SignWindow& grid = windows_[kWholeGrid];
  return (p1.x < grid.xmin && p2.x < grid.xmin) || (p1.x > grid.xmax && p2.x > grid.xmax) ||
         (p1.y < grid.ymin && p2.y < grid.ymin) || (p1.y > grid.ymax && p2.y > grid.ymax);
}

void Shapes::DrawLine(LedFrame& frame, Point p1, Point p2, bool value) const {
  if (BothOutside(p1, p2)) return;
  LineWalker walker(p1, p2);
  for (int i = 0; i < walker.PointCount(); ++i) {
    SetLed(frame, walker.Here().x, walker.Here().y, value);
    walker.Advance();
  }
}

void Shapes::FillParallelogram(LedFrame& frame, Point a, Point b, Point c, bool value) const {
  LineWalker walker(a, b);
  // a walks the edge a to b, and c moves by the same steps, so the parallel lines a to c stack up
  // and fill the shape.
  for (int i = 0; i < walker.PointCount(); ++i) {
    DrawLine(frame, a, c, value);
    if (walker.MinorMovesNext()) {
      // A diagonal step would leave a gap between the two lines.
      DrawLine(frame, a + walker.MajorStep(), c + walker.MajorStep(), value);
    }
    const Point move = walker.NextMove();
    a = a + move;
    c = c + move;
    walker.Advance();
  }
}

void Shapes::DrawCircle(LedFrame& frame, Point centre, uint8_t radius, bool value,
                        bool filled) const {
  const int cx = centre.x;
  const int cy = centre.y;
  int x = 0;
  int y = radius;
  // Midpoint circle: the sign of d picks between stepping x alone and stepping x with y down, and
  // plot mirrors each point into all eight octants. Radius 2 plots (0,2) with d = -1, then (1,2)
  // with d = 2, then (2,1) with d = 5, and stops since x is no longer below y.
  int d = 1 - y;
  auto plot = [&] {
    // A filled circle joins each mirrored pair with a horizontal line; sums are formed in int and
    // wrapped back to Coord by Point.
    if (filled) {
      DrawLine(frame, {cx + x, cy + y}, {cx - x, cy + y}, value);
      DrawLine(frame, {cx + x, cy - y}, {cx - x, cy - y}, value);
      DrawLine(frame, {cx + y, cy + x}, {cx - y, cy + x}, value);
      DrawLine(frame, {cx + y, cy - x}, {cx - y, cy - x}, value);
      return;
    }
    for (const Point p : {Point{cx + x, cy + y}, Point{cx - x, cy + y}, Point{cx + x, cy - y},
                          Point{cx - x, cy - y}, Point{cx + y, cy + x}, Point{cx - y, cy + x},
                          Point{cx + y, cy - x}, Point{cx - y, cy - x}}) {
      SetLed(frame, p.x, p.y, value);
    }
  };
  plot();
  while (x < y) {
    if (d < 0) {
      ++x;
      d += 2 * x + 1;
    } else {
      ++x;
      --y;
      d += 2 * (x - y) + 1;
    }
    plot();
  }
}

void Shapes::DrawBitmap(LedFrame& frame, Point centre, std::span<const uint16_t> rows,
                        uint8_t bitWidth, bool value) const {
  // With width 5 and 7 rows around (0,0), left = -2 and top = 3, so columns -2..2 and rows 3..-3
  // are covered, and column 0 reads bit 4. An even width 4 gives left = -1, with the extra column
  // on the right.
  const int width = std::min<int>(bitWidth, 16);
  const int left = centre.x - (width - 1) / 2;
  const int top = centre.y + static_cast<int>(rows.size()) / 2;
  for (size_t k = 0; k < rows.size(); ++k) {
    const int y = top - static_cast<int>(k);
    for (int column = 0; column < width; ++column) {
      if ((rows[k] >> (width - 1 - column)) & 1) {
        SetLed(frame, WrapCoord(left + column), WrapCoord(y), value);
      }
    }
  }
}

namespace {

// 32 rows, so each stored column fits one uint32_t.
constexpr int kStoreRows = 32;

int StoredColumns(Point lowerLeft, Point upperRight, size_t storeSize) {
  // A rectangle whose upperRight lies left of lowerLeft gives no columns, and nothing is saved or
  // restored.
  return std::min<int>(upperRight.x - lowerLeft.x + 1, static_cast<int>(storeSize));
}

int StoredRows(Point lowerLeft, Point upperRight) {
  return std::min(upperRight.y - lowerLeft.y + 1, kStoreRows);
}

// The frame row of each of the rectangle's `rows` rows (-1 off the grid).
template <typename FrameRowOf>
std::array<int, kStoreRows> RowsOfRect(Point lowerLeft, int rows, FrameRowOf frameRowOf) {
  std::array<int, kStoreRows> frameRows{};
  for (int i = 0; i < rows; ++i) frameRows[i] = frameRowOf(WrapCoord(lowerLeft.y + i));
  return frameRows;
}

}  // namespace

// The text window is saved and restored at every step of a text, so the
// frame rows of the rectangle are worked out once, not once per LED.
void Shapes::SaveRect(const LedFrame& frame, Point lowerLeft, Point upperRight,
                      std::span<uint32_t> store) const {
  // Model 1's text window, -17..18 by -4..5, needs a store of 36 words and uses 10 bits of each.
  const int columns = StoredColumns(lowerLeft, upperRight, store.size());
  const int rows = StoredRows(lowerLeft, upperRight);
  const auto frameRows = RowsOfRect(lowerLeft, rows, [this](Coord y) { return FrameRow(y); });
  for (int j = 0; j < columns; ++j) {
    const int column = FrameColumn(WrapCoord(lowerLeft.x + j));
    uint32_t word = 0;
    // An off-grid column stores 0, and off-grid rows leave their bit clear.
    for (int i = 0; column >= 0 && i < rows; ++i) {
      if (frameRows[i] >= 0 && frame.Lit(column, frameRows[i])) word |= 1u << i;
    }
    store[j] = word;
  }
}

void Shapes::RestoreRect(LedFrame& frame, Point lowerLeft, Point upperRight,
                         std::span<const uint32_t> store) const {
  const int columns = StoredColumns(lowerLeft, upperRight, store.size());
  const int rows = StoredRows(lowerLeft, upperRight);
  const auto frameRows = RowsOfRect(lowerLeft, rows, [this](Coord y) { return FrameRow(y); });
  for (int j = 0; j < columns; ++j) {
    const int column = FrameColumn(WrapCoord(lowerLeft.x + j));
    for (int i = 0; column >= 0 && i < rows; ++i) {
      // Every stored LED is written, lit or dark, so the rectangle goes back exactly to its saved
      // state.
      if (frameRows[i] >= 0) frame.Set(column, frameRows[i], ((store[j] >> i) & 1) != 0);
    }
  }
}

void Shapes::CopyWindow(const LedFrame& saved, LedFrame& frame, const SignWindow& window) const {
  // One mask per 16-column word of a frame row is built once from the window's columns and reused
  // on every row.
  std::array<uint16_t, 4> mask{};
  for (int x = window.xmin; x <= window.xmax; ++x) {
    const int column = FrameColumn(WrapCoord(x));
    if (column >= 0) mask[column / 16] |= LedFrame::BitOf(column);
  }
  for (int y = window.ymin; y <= window.ymax; ++y) {
    const int row = FrameRow(WrapCoord(y));
    if (row < 0) continue;
    for (int word = 0; word < 4; ++word) {
      const int index = LedFrame::WordIndex(word * 16, row);
      // Bits under the mask come from saved; the rest of the word keeps frame's own bits.
      frame.words[index] = static_cast<uint16_t>((frame.words[index] & ~mask[word]) |
                                                 (saved.words[index] & mask[word]));
    }
  }
}

}  // namespace render
