/*
 * Helpers that measure and reshape an LedFrame inside a model's text window. They take sign
 * coordinates x and y and map them to frame column and row through ColumnOfX and RowOfY. The tests
 * use them to count lit LEDs, find the outermost lit columns, compare frames by set inclusion and
 * build the expected frame for a word moved sideways.
 */
#include "text_player.h"

#include <algorithm>

namespace texts_test {

namespace {

bool LitAt(const render::LedFrame& frame, int x, int y) {
  return frame.Lit(render::ColumnOfX(x), render::RowOfY(y));
}

bool Inside(const render::SignWindow& window, int x, int y) {
  return x >= window.xmin && x <= window.xmax && y >= window.ymin && y <= window.ymax;
}

}  // namespace

int LitInWindow(const render::LedFrame& frame, const render::SignWindow& window) {
  int count = 0;
  for (int x = window.xmin; x <= window.xmax; ++x) {
    for (int y = window.ymin; y <= window.ymax; ++y) count += LitAt(frame, x, y) ? 1 : 0;
  }
  return count;
}

int LitOutsideWindow(const render::LedFrame& frame, const render::SignWindow& window) {
  int count = 0;
  // Scans the 64 by 64 square from -31 to 32 on both axes and counts only the points outside the
  // window.
  for (int x = -31; x <= 32; ++x) {
    for (int y = -31; y <= 32; ++y) count += !Inside(window, x, y) && LitAt(frame, x, y) ? 1 : 0;
  }
  return count;
}

int RightmostLitX(const render::LedFrame& frame, const render::SignWindow& window) {
  for (int x = window.xmax; x >= window.xmin; --x) {
    for (int y = window.ymin; y <= window.ymax; ++y) {
      if (LitAt(frame, x, y)) return x;
    }
  }
  return -1000;
}

int LeftmostLitX(const render::LedFrame& frame, const render::SignWindow& window) {
  for (int x = window.xmin; x <= window.xmax; ++x) {
    for (int y = window.ymin; y <= window.ymax; ++y) {
      if (LitAt(frame, x, y)) return x;
    }
  }
  return -1000;
}

bool IsSubset(const render::LedFrame& part, const render::LedFrame& whole) {
  for (size_t i = 0; i < part.words.size(); ++i) {
    // A bit lit in part but dark in whole survives the mask: part 0b0110 against whole 0b0100
    // leaves 0b0010, so the result is false.
    if ((part.words[i] & ~whole.words[i]) != 0) return false;
  }
  return true;
}

render::LedFrame ShiftedInWindow(const render::LedFrame& frame, const render::SignWindow& window,
                                 int dx) {
  // Starting from a copy keeps every LED outside the window as it was; only points inside the
  // window are rewritten.
  render::LedFrame shifted = frame;
  for (int x = window.xmin; x <= window.xmax; ++x) {
    for (int y = window.ymin; y <= window.ymax; ++y) {
      // Each target x reads from x - dx. With dx = 1, x = 5 reads x = 4, and xmin reads xmin - 1,
      // which lies outside the window and so comes out dark.
      const int from = x - dx;
      const bool lit = from >= window.xmin && from <= window.xmax && LitAt(frame, from, y);
      shifted.Set(render::ColumnOfX(x), render::RowOfY(y), lit);
    }
  }
  return shifted;
}

}  // namespace texts_test
