#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "render/led_frame.h"
#include "render/text_movements.h"

namespace render {

// One row per effect code that TextMovements plays: the fourteen text movements,
// the two text codes without a movement (they draw nothing) and the pause.
struct TextMovementRow {
  uint8_t code;
  const char* name;
  uint8_t (*play)(TextMovements& texts, LedFrame& frame, std::string_view text);
};

std::span<const TextMovementRow> TextMovementRows();
// The row of `code`, or nullptr when TextMovements does not play that code.
const TextMovementRow* FindTextMovement(uint16_t code);

// Runs the movement of texts.Code() once; a code without a row draws nothing
// and answers kTextUnchanged.
uint8_t PlayTextMovement(TextMovements& texts, LedFrame& frame, std::string_view text);

}  // namespace render
