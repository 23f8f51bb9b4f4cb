#pragma once

#include <array>
#include <cstdint>

namespace render {

constexpr int kFrameColumns = 64;
constexpr int kFrameRows = 64;
constexpr int kFrameWords = 256;
constexpr int kFrameBytes = 512;

// One picture of the sign: 64 rows of four 16-bit words. The LED at
// (column, row) is bit 0x8000 >> (column & 15) of word row * 4 + column / 16;
// row 0 is the top, column 0 the left edge.
struct LedFrame {
  std::array<uint16_t, kFrameWords> words{};

  static constexpr int WordIndex(int column, int row) { return row * 4 + column / 16; }
  static constexpr uint16_t BitOf(int column) {
    return static_cast<uint16_t>(0x8000u >> (column & 15));
  }

  bool Lit(int column, int row) const {
    return (words[WordIndex(column, row)] & BitOf(column)) != 0;
  }
  void Set(int column, int row, bool on) {
    uint16_t& word = words[WordIndex(column, row)];
    word = on ? static_cast<uint16_t>(word | BitOf(column))
              : static_cast<uint16_t>(word & ~BitOf(column));
  }
  void Clear() { words.fill(0); }
  void Fill() { words.fill(0xFFFF); }

  friend bool operator==(const LedFrame&, const LedFrame&) = default;
};

// Sign coordinates: x = column - 31 grows to the right, y = 32 - row grows
// upward; both are signed 8-bit in the drawing code.
constexpr int ColumnOfX(int x) {
  return x + 31;
}
constexpr int RowOfY(int y) {
  return 32 - y;
}

}  // namespace render
