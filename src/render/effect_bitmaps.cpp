/*
 * Holds the fixed bitmaps the effects draw, each an array of row masks paired with its width in
 * columns, and the goblet-and-snake animation. Each snake frame is assembled at compile time by
 * Compose from four bands of rows stacked top to bottom, and consecutive frames differ by one or
 * two swapped bands. GobletFrame hands out a frame by index, clamped to the eleven that exist, as
 * a 16-column, 30-row bitmap. The spans point into arrays of static storage, so a returned bitmap
 * stays valid for the life of the program.
 */
#include "render/effect_bitmaps.h"

#include <algorithm>
#include <array>

namespace render {
namespace {

constexpr std::array<uint16_t, 8> kChevron = {0x0010, 0x0008, 0x0004, 0x0002,
                                              0x0001, 0x0002, 0x0004, 0x0008};
constexpr std::array<uint16_t, 9> kZigzagA = {0x0010, 0x0010, 0x0008, 0x0008, 0x0004,
                                              0x0004, 0x0002, 0x0002, 0x0001};
constexpr std::array<uint16_t, 9> kZigzagB = {0x0018, 0x0004, 0x0002, 0x0004, 0x0008,
                                              0x0008, 0x0004, 0x0002, 0x0001};
constexpr std::array<uint16_t, 8> kBlock = {0x0000, 0x0000, 0x0006, 0x0006,
                                            0x0006, 0x0006, 0x0000, 0x0000};
constexpr std::array<uint16_t, 8> kSmallPlus = {0x0000, 0x0018, 0x0018, 0x007E,
                                                0x007E, 0x0018, 0x0018, 0x0000};
constexpr std::array<uint16_t, 16> kGoblet = {0x01E0, 0x0310, 0x0008, 0x3FE4, 0x1FC4, 0x0F88,
                                              0x0210, 0x0AE0, 0x1200, 0x0FE0, 0x0210, 0x0708,
                                              0x1FC8, 0x0010, 0x0FE0, 0x0000};
constexpr std::array<uint16_t, 16> kEmblem = {0x0000, 0x0FF0, 0x07E0, 0x07E0, 0x43C2, 0x73CE,
                                              0x7FFE, 0x7FFE, 0x7FFE, 0x7FFE, 0x73CE, 0x43C2,
                                              0x07E0, 0x07E0, 0x0FF0, 0x0000};
constexpr std::array<uint16_t, 16> kArrowDown = {0x0000, 0x0000, 0x0000, 0x1FF8, 0x1FF8, 0x0FF0,
                                                 0x0FF0, 0x07E0, 0x07E0, 0x07E0, 0x03C0, 0x03C0,
                                                 0x03C0, 0x03C0, 0x0180, 0x0180};
constexpr std::array<uint16_t, 16> kArrowUp = {0x0180, 0x0180, 0x03C0, 0x03C0, 0x03C0, 0x03C0,
                                               0x07E0, 0x07E0, 0x07E0, 0x0FF0, 0x0FF0, 0x1FF8,
                                               0x1FF8, 0x0000, 0x0000, 0x0000};
constexpr std::array<uint16_t, 16> kArrowLeft = {0x0000, 0x0000, 0x0000, 0x0018, 0x0078, 0x03F8,
                                                 0x3FF8, 0xFFF8, 0xFFF8, 0x3FF8, 0x03F8, 0x0078,
                                                 0x0018, 0x0000, 0x0000, 0x0000};
constexpr std::array<uint16_t, 16> kArrowRight = {0x0000, 0x0000, 0x0000, 0x1800, 0x1E00, 0x1FC0,
                                                  0x1FFC, 0x1FFF, 0x1FFF, 0x1FFC, 0x1FC0, 0x1E00,
                                                  0x1800, 0x0000, 0x0000, 0x0000};

// Six top, eight cup, six stem and ten foot rows stack to exactly this count.
constexpr int kGobletRows = 30;
using GobletRows = std::array<uint16_t, kGobletRows>;

// Each frame is built from three bands (rows 0-5, 6-13, 14-19, 20-29);
// the snake grows band by band.
using TopBand = std::array<uint16_t, 6>;
using CupBand = std::array<uint16_t, 8>;
using StemBand = std::array<uint16_t, 6>;
using FootBand = std::array<uint16_t, 10>;

// The frames use these top-band variants in the order declared as the snake rises.
constexpr TopBand kTopBare = {0, 0, 0, 0, 0, 0};
constexpr TopBand kTopTail = {0x0000, 0x000C, 0x000E, 0x0003, 0x0001, 0x0001};
constexpr TopBand kTopHead = {0x00E0, 0x03FC, 0x007E, 0x0003, 0x0001, 0x0001};
constexpr TopBand kTopRaised = {0x00E0, 0x03FC, 0x03FE, 0x0383, 0x0101, 0x0001};

constexpr CupBand kCupBare = {0xFFFC, 0x7FF8, 0x3FF0, 0x3FF0, 0x3FF0, 0x0FC0, 0x0780, 0x0300};
constexpr CupBand kCupWound = {0xFFFD, 0x7FF9, 0x3FF1, 0x3FF1, 0x3FF1, 0x0FC3, 0x0786, 0x030C};
constexpr CupBand kCupHalfWound = {0xFFFC, 0x7FF8, 0x3FF1, 0x3FF1, 0x3FF1, 0x0FC3, 0x0786, 0x030C};

// The frames use the stem variants, like the foot variants below, in the order declared.
constexpr StemBand kStemBare = {0x0300, 0x0300, 0x0300, 0x0300, 0x0300, 0x0300};
constexpr StemBand kStemBend = {0x0300, 0x0300, 0x0300, 0x0000, 0x03E0, 0x03F0};
constexpr StemBand kStemLoop = {0x0300, 0x4300, 0x4300, 0x6000, 0x3FE0, 0x1FF0};
constexpr StemBand kStemCoil = {0x3B70, 0x7B70, 0x4300, 0x6000, 0x3FE0, 0x1FF0};
constexpr StemBand kStemClosed = {0x3B78, 0x7B70, 0x4300, 0x6000, 0x3FE0, 0x1FF0};

constexpr FootBand kFootBare = {0x0300, 0x0300, 0x0300, 0x0780, 0x1FE0,
                                0x1FE0, 0x0000, 0x0000, 0x0000, 0x0000};
constexpr FootBand kFootTail = {0x0300, 0x0300, 0x0300, 0x0780, 0x1FE0,
                                0x1FE0, 0x0000, 0xFC00, 0x7C00, 0x0000};
constexpr FootBand kFootLong = {0x0300, 0x0300, 0x0300, 0x0780, 0x1FE0,
                                0x1FE0, 0x0000, 0xFFF0, 0x7FE0, 0x0000};
constexpr FootBand kFootTurn = {0x0300, 0x0308, 0x0304, 0x0784, 0x1FE4,
                                0x1FE8, 0x0018, 0xFFF0, 0x7FE0, 0x0000};
constexpr FootBand kFootRising = {0x0018, 0x0308, 0x0304, 0x0784, 0x1FE4,
                                  0x1FE8, 0x0018, 0xFFF0, 0x7FE0, 0x0000};

// Copies the bands one after another into a zero-initialized array. Because it is constexpr, every
// frame is built at compile time.
constexpr GobletRows Compose(const TopBand& top, const CupBand& cup, const StemBand& stem,
                             const FootBand& foot) {
  GobletRows rows{};
  auto out = rows.begin();
  for (uint16_t row : top) *out++ = row;
  for (uint16_t row : cup) *out++ = row;
  for (uint16_t row : stem) *out++ = row;
  for (uint16_t row : foot) *out++ = row;
  return rows;
}

// Consecutive frames swap one band, or two at frames 4, 7 and 8; GobletSnake plays them 0..10 and
// back.
constexpr std::array<GobletRows, kGobletFrameCount> kGobletFrames = {
    Compose(kTopBare, kCupBare, kStemBare, kFootBare),
    Compose(kTopBare, kCupBare, kStemBare, kFootTail),
    Compose(kTopBare, kCupBare, kStemBare, kFootLong),
    Compose(kTopBare, kCupBare, kStemBare, kFootTurn),
    Compose(kTopBare, kCupBare, kStemBend, kFootRising),
    Compose(kTopBare, kCupBare, kStemLoop, kFootRising),
    Compose(kTopBare, kCupBare, kStemCoil, kFootRising),
    Compose(kTopBare, kCupHalfWound, kStemClosed, kFootRising),
    Compose(kTopTail, kCupWound, kStemClosed, kFootRising),
    Compose(kTopHead, kCupWound, kStemClosed, kFootRising),
    Compose(kTopRaised, kCupWound, kStemClosed, kFootRising),
};

}  // namespace

// The number is the width in columns, and each array's size gives the row count. For example,
// these are 8 rows of 5 columns, the blocks 8 of 4, the zigzags 9 of 5, and the goblet, emblem and
// arrows 16 of 16.
const EffectBitmap kChevronBitmap{kChevron, 5};
const EffectBitmap kZigzagABitmap{kZigzagA, 5};
const EffectBitmap kZigzagBBitmap{kZigzagB, 5};
const EffectBitmap kBlockBitmap{kBlock, 4};
const EffectBitmap kSmallPlusBitmap{kSmallPlus, 8};
const EffectBitmap kGobletBitmap{kGoblet, 16};
const EffectBitmap kEmblemBitmap{kEmblem, 16};
const EffectBitmap kArrowDownBitmap{kArrowDown, 16};
const EffectBitmap kArrowUpBitmap{kArrowUp, 16};
const EffectBitmap kArrowLeftBitmap{kArrowLeft, 16};
const EffectBitmap kArrowRightBitmap{kArrowRight, 16};

// Example: GobletFrame(-1) returns frame 0, and GobletFrame(11) returns frame 10.
EffectBitmap GobletFrame(int index) {
  return {kGobletFrames[std::clamp(index, 0, kGobletFrameCount - 1)], 16};
}

}  // namespace render
