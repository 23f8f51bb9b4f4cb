#pragma once

#include <cstdint>
#include <span>

#include "content/effect_codes.h"
#include "render/animation_effects.h"
#include "render/led_frame.h"

namespace render {

// One animation effect: its code, its operation's name and the call of that
// operation with the effect's fixed parameters.
struct EffectRow {
  uint16_t code;
  const char* name;
  int (*play)(AnimationEffects& effects, LedFrame& frame);
};

constexpr uint16_t kFirstEffectCode = 0x80;
constexpr uint16_t kLastEffectCode = 0xAD;
// The random item: the engine picks an effect for it; no effect of its own.
constexpr uint16_t kRandomEffectCode = content::kRandomCode;

// Every effect code 0x80..0xAD, in code order.
std::span<const EffectRow> EffectRows();

// The row of `code`, or nullptr when the code names no effect (0xAE among them).
const EffectRow* FindEffect(uint16_t code);

// Runs the effect named by effects.code on the frame. A code without an
// effect leaves the frame unchanged and answers 0.
int PlayEffect(AnimationEffects& effects, LedFrame& frame);

}  // namespace render
