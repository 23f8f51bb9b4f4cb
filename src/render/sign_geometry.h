#pragma once

#include "platform/draw_surface.h"

namespace render {

// The plus shape of a sign model: the level bar spans columns
// longFirst..longLast and rows shortFirst..shortLast, the upright bar the
// transposed ranges; `border` is the width of the outer ring.
struct SignGeometry {
  int longFirst;
  int longLast;
  int shortFirst;
  int shortLast;
  int border;

  bool HasLed(int column, int row) const;
  bool IsInner(int column, int row) const;  // inner field (not the outer ring)
};

// Geometry of model 1, 2 or 3; nullptr for any other number.
const SignGeometry* GeometryOfModel(int model);

// LED colour number 1 green, 2 red, 3 blue, 4 yellow; any other number gives
// green, the first colour, so a broken setting still shows a sign.
platform::Colour LedColour(int number);

}  // namespace render
