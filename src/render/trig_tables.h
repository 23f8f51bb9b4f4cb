#pragma once

namespace render {

// Sine and cosine of whole degrees from a 91-entry table. The angle is taken
// as an unsigned 16-bit value before reducing it modulo 360, so -5 becomes
// 65531, which is 11 degrees.
class TrigTables {
 public:
  static float Sin(int angle);
  static float Cos(int angle);
};

}  // namespace render
