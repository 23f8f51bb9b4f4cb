#pragma once

#include <cstdint>
#include <span>

namespace render {

// A small picture for Shapes::DrawBitmap: rows from top to bottom, bit
// width - 1 of each row is its leftmost column.
struct EffectBitmap {
  std::span<const uint16_t> rows;
  uint8_t width;
};

extern const EffectBitmap kChevronBitmap;
extern const EffectBitmap kZigzagABitmap;
extern const EffectBitmap kZigzagBBitmap;
extern const EffectBitmap kBlockBitmap;
extern const EffectBitmap kSmallPlusBitmap;
extern const EffectBitmap kGobletBitmap;
extern const EffectBitmap kEmblemBitmap;
extern const EffectBitmap kArrowDownBitmap;
extern const EffectBitmap kArrowUpBitmap;
extern const EffectBitmap kArrowLeftBitmap;
extern const EffectBitmap kArrowRightBitmap;

// The goblet with a snake winding up around it: frame 0 is the bare goblet,
// each later frame adds a piece of the snake. 16 columns, 30 rows.
constexpr int kGobletFrameCount = 11;
EffectBitmap GobletFrame(int index);  // index clamped to 0 .. 10

}  // namespace render
