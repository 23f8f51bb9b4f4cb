/*
 * Describes each sign model's plus-shaped LED layout on the frame grid, and maps colour numbers to
 * colours. HasLed and IsInner test the same two-bar plus, with IsInner moving every bound in by
 * the border.
 */
#include "render/sign_geometry.h"

#include <array>

namespace render {

namespace {

bool InRange(int value, int first, int last) {
  return value >= first && value <= last;
}

// Either bar of a plus whose long extent is [longFirst, longLast] and whose
// width is [shortFirst, shortLast] holds (column, row).
bool InPlus(int column, int row, int longFirst, int longLast, int shortFirst, int shortLast) {
  const bool levelBar = InRange(column, longFirst, longLast) && InRange(row, shortFirst, shortLast);
  const bool uprightBar =
      InRange(column, shortFirst, shortLast) && InRange(row, longFirst, longLast);
  return levelBar || uprightBar;
}

// Model 1 has LEDs in columns 11..52 by rows 24..39 and in the transposed bar. Its inner field is
// 14..49 by 27..36, so cell (11, 24) is in the outer ring.
constexpr std::array<SignGeometry, 3> kModels{{
    {11, 52, 24, 39, 3},
    {5, 58, 21, 42, 3},
    {0, 63, 16, 47, 4},
}};

constexpr std::array<platform::Colour, 4> kLedColours{
    platform::MakeColour(0, 128, 0),    // green
    platform::MakeColour(255, 0, 0),    // red
    platform::MakeColour(0, 0, 255),    // blue
    platform::MakeColour(255, 255, 0),  // yellow
};

}  // namespace

bool SignGeometry::HasLed(int column, int row) const {
  return InPlus(column, row, longFirst, longLast, shortFirst, shortLast);
}

bool SignGeometry::IsInner(int column, int row) const {
  return InPlus(column, row, longFirst + border, longLast - border, shortFirst + border,
                shortLast - border);
}

const SignGeometry* GeometryOfModel(int model) {
  if (model < 1 || model > static_cast<int>(kModels.size())) return nullptr;
  return &kModels[static_cast<size_t>(model - 1)];
}

platform::Colour LedColour(int number) {
  if (number < 1 || number > static_cast<int>(kLedColours.size())) return kLedColours[0];
  return kLedColours[static_cast<size_t>(number - 1)];
}

}  // namespace render
