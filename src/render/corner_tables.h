#pragma once

namespace render {

// Corner angle and corner radius of a rectangle from its two half-sizes
// (half-height i, half-width j), as used to turn rectangles.
// AngleTable(i, j) = trunc(atan(i / j)) in degrees (90 when j is 0);
// RadiusTable(i, j) = 4 * sqrt(i^2 + j^2) to the nearest integer.
// Half-sizes 1..32 come from precomputed 32 x 32 tables; any other half-size
// is computed with the same formulas.
int AngleTable(int i, int j);
int RadiusTable(int i, int j);

}  // namespace render
