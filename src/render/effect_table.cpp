/*
 * Maps each animation effect code from 0x80 to 0xAD to a row holding the operation's name and a
 * captureless lambda. Each lambda calls the matching AnimationEffects member with the fixed
 * arguments that code stands for, so neighbouring codes often share one operation and differ only
 * in a flag or a number. Compile-time checks tie the table's size to the code range and each row's
 * position to its code, so FindEffect can index the array directly instead of searching it.
 * PlayEffect reads the code stored on the AnimationEffects object, finds its row and runs it on
 * the frame.
 */
#include "render/effect_table.h"

#include <array>

#include "render/effect_bitmaps.h"

namespace render {
namespace {

using M = AnimationEffects;
using F = LedFrame;

// One row per code; a code never changes meaning.
constexpr std::array<EffectRow, 46> kEffects = {{
    {0x80, "AllLeds", [](M& m, F& f) { return m.AllLeds(f, false); }},
    {0x81, "AllLeds", [](M& m, F& f) { return m.AllLeds(f, true); }},
    {0x82, "FiveEmblems", [](M& m, F& f) { return m.FiveEmblems(f, true); }},
    {0x83, "FiveEmblems", [](M& m, F& f) { return m.FiveEmblems(f, false); }},
    {0x84, "FivePluses", [](M& m, F& f) { return m.FivePluses(f, true); }},
    {0x85, "FivePluses", [](M& m, F& f) { return m.FivePluses(f, false); }},
    {0x86, "FiveGoblets", [](M& m, F& f) { return m.FiveGoblets(f, true); }},
    {0x87, "FiveGoblets", [](M& m, F& f) { return m.FiveGoblets(f, false); }},
    {0x88, "RotatingPlus", [](M& m, F& f) { return m.RotatingPlus(f, true); }},
    {0x89, "RotatingPlus", [](M& m, F& f) { return m.RotatingPlus(f, false); }},
    {0x8A, "RotatingPluses", [](M& m, F& f) { return m.RotatingPluses(f, true); }},
    {0x8B, "RotatingPluses", [](M& m, F& f) { return m.RotatingPluses(f, false); }},
    {0x8C, "Ripples", [](M& m, F& f) { return m.Ripples(f); }},
    {0x8D, "RandomArms", [](M& m, F& f) { return m.RandomArms(f); }},
    {0x8E, "PulsingBars", [](M& m, F& f) { return m.PulsingBars(f, true); }},
    {0x8F, "PulsingBars", [](M& m, F& f) { return m.PulsingBars(f, false); }},
    {0x90, "GrowingPlus", [](M& m, F& f) { return m.GrowingPlus(f, true, false); }},
    {0x91, "GrowingPlus", [](M& m, F& f) { return m.GrowingPlus(f, false, false); }},
    {0x92, "GrowingPlus", [](M& m, F& f) { return m.GrowingPlus(f, true, true); }},
    {0x93, "GrowingPlus", [](M& m, F& f) { return m.GrowingPlus(f, false, true); }},
    {0x94, "Arrows", [](M& m, F& f) { return m.Arrows(f, true); }},
    {0x95, "Arrows", [](M& m, F& f) { return m.Arrows(f, false); }},
    {0x96, "GobletSnake", [](M& m, F& f) { return m.GobletSnake(f, true); }},
    {0x97, "GobletSnake", [](M& m, F& f) { return m.GobletSnake(f, false); }},
    {0x98, "RotatingSquare", [](M& m, F& f) { return m.RotatingSquare(f, true); }},
    {0x99, "RotatingSquare", [](M& m, F& f) { return m.RotatingSquare(f, false); }},
    {0x9A, "Twinkle", [](M& m, F& f) { return m.Twinkle(f); }},
    {0x9B, "FallingPluses", [](M& m, F& f) { return m.FallingPluses(f, true); }},
    {0x9C, "FallingPluses", [](M& m, F& f) { return m.FallingPluses(f, false); }},
    {0x9D, "SquareTunnel", [](M& m, F& f) { return m.SquareTunnel(f, 45, 4); }},
    {0x9E, "SquareTunnel", [](M& m, F& f) { return m.SquareTunnel(f, 0, 0); }},
    {0x9F, "SpinningFrame", [](M& m, F& f) { return m.SpinningFrame(f, true); }},
    {0xA0, "SpinningFrame", [](M& m, F& f) { return m.SpinningFrame(f, false); }},
    {0xA1, "UnfoldingSquares", [](M& m, F& f) { return m.UnfoldingSquares(f, true); }},
    {0xA2, "UnfoldingSquares", [](M& m, F& f) { return m.UnfoldingSquares(f, false); }},
    {0xA3, "FallingBlocks", [](M& m, F& f) { return m.FallingBlocks(f); }},
    {0xA4, "Rain", [](M& m, F& f) { return m.Rain(f, true); }},
    {0xA5, "Rain", [](M& m, F& f) { return m.Rain(f, false); }},
    {0xA6, "Beams", [](M& m, F& f) { return m.Beams(f, 1); }},
    {0xA7, "Beams", [](M& m, F& f) { return m.Beams(f, 2); }},
    {0xA8, "Beams", [](M& m, F& f) { return m.Beams(f, 3); }},
    {0xA9, "MorphingStar", [](M& m, F& f) { return m.MorphingStar(f); }},
    {0xAA, "StarBurst", [](M& m, F& f) { return m.StarBurst(f); }},
    {0xAB, "FallingZigzags", [](M& m, F& f) { return m.FallingZigzags(f, kZigzagABitmap); }},
    {0xAC, "FallingZigzags", [](M& m, F& f) { return m.FallingZigzags(f, kZigzagBBitmap); }},
    {0xAD, "WobblingPlus", [](M& m, F& f) { return m.WobblingPlus(f); }},
}};

// With 0x80 to 0xAD this requires 0xAD - 0x80 + 1 = 46 rows, so a new code needs both a row at the
// end and a raised kLastEffectCode.
static_assert(kEffects.size() == kLastEffectCode - kFirstEffectCode + 1);

// Being constexpr, this runs inside the static_assert below. It compares each row's code with the
// first code plus the row's index; for example, row 12 must hold 0x8C.
constexpr bool RowsInCodeOrder() {
  for (size_t i = 0; i < kEffects.size(); ++i) {
    if (kEffects[i].code != kFirstEffectCode + i) return false;
  }
  return true;
}
static_assert(RowsInCodeOrder(), "the row of code c must sit at index c - 0x80");

}  // namespace

// The span views the static table itself, so it stays valid for the whole program.
std::span<const EffectRow> EffectRows() {
  return kEffects;
}

// The range check comes before indexing, so an out-of-range code never reaches the array. For
// example, 0x9D gives index 29, the SquareTunnel row called with 45 and 4.
const EffectRow* FindEffect(uint16_t code) {
  if (code < kFirstEffectCode || code > kLastEffectCode) return nullptr;
  return &kEffects[code - kFirstEffectCode];
}

// The result is whatever the chosen operation returns; any code below 0x80 or above 0xAD plays
// nothing and yields 0.
int PlayEffect(AnimationEffects& effects, LedFrame& frame) {
  const EffectRow* row = FindEffect(effects.code);
  return row != nullptr ? row->play(effects, frame) : 0;
}

}  // namespace render
