/*
 * Answers the sine and cosine of whole degrees from one lazily built quarter-wave table, folding
 * every angle into 0 ... 90 by symmetry.
 */
#include "render/trig_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace render {
namespace {

// sin(0), sin(1), ... sin(90) degrees, held in single precision.
const std::array<float, 91>& QuarterTable() {
  static const std::array<float, 91> table = [] {
    std::array<float, 91> values{};
    for (int degree = 0; degree <= 90; ++degree) {
      values[degree] = static_cast<float>(std::sin(degree * std::numbers::pi / 180.0));
    }
    // Pinned to exactly 1 so the peak does not depend on rounding.
    values[90] = 1.0f;
    return values;
  }();
  return table;
}

}  // namespace

float TrigTables::Sin(int angle) {
  const int a = static_cast<uint16_t>(angle) % 360;
  const auto& table = QuarterTable();
  if (a <= 90) return table[a];
  // Mirrors the other quadrants, e.g. 135 reads table[45] and 200 reads -table[20].
  if (a <= 180) return table[180 - a];
  if (a <= 270) return -table[a - 180];
  return -table[360 - a];
}

float TrigTables::Cos(int angle) {
  // Cosine is the sine 90 degrees later.
  return Sin(static_cast<uint16_t>(angle + 90));
}

}  // namespace render
