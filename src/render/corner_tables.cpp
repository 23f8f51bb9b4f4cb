/*
 * Builds two 32 x 32 byte tables of corner angles and radii on first use and answers half-sizes
 * 1..32 from them, computing any other half-size directly.
 */
#include "render/corner_tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace render {
namespace {

constexpr int kTableSide = 32;
using ByteTable = std::array<std::array<uint8_t, kTableSide>, kTableSide>;

int AngleFormula(int i, int j) {
  if (j == 0) return 90;
  // Example: i = j = 1 gives 45; the cast truncates toward zero.
  return static_cast<int>(std::atan(static_cast<double>(i) / j) * 180.0 / std::numbers::pi);
}

int RadiusFormula(int i, int j) {
  // Example: i = 3, j = 4 gives 4 * 5 = 20. The largest table entry, 4 * sqrt(2048), rounds to 181
  // and fits a byte.
  return static_cast<int>(std::lround(4.0 * std::sqrt(static_cast<double>(i * i + j * j))));
}

template <int (*Formula)(int, int)>
ByteTable BuildTable() {
  ByteTable table{};
  for (int i = 1; i <= kTableSide; ++i) {
    for (int j = 1; j <= kTableSide; ++j) {
      table[i - 1][j - 1] = static_cast<uint8_t>(Formula(i, j));
    }
  }
  return table;
}

bool InTable(int i, int j) {
  return i >= 1 && i <= kTableSide && j >= 1 && j <= kTableSide;
}

}  // namespace

int AngleTable(int i, int j) {
  static const ByteTable table = BuildTable<AngleFormula>();
  return InTable(i, j) ? table[i - 1][j - 1] : AngleFormula(i, j);
}

int RadiusTable(int i, int j) {
  static const ByteTable table = BuildTable<RadiusFormula>();
  return InTable(i, j) ? table[i - 1][j - 1] : RadiusFormula(i, j);
}

}  // namespace render
