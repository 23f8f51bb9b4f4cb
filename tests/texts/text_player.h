#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "render/led_frame.h"
#include "render/shapes.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"

namespace texts_test {

// One TextMovements on a fake clock of its own that starts at 0 ms, playing
// one item. Any number of players may run at once.
struct TextPlayer {
  TextPlayer(uint16_t code, int model = 1, uint8_t speed = 1, uint8_t font = 0)
      : texts(true, model, clock), shapes(model) {
    texts.SetCode(code);
    texts.SetSpeed(speed);
    texts.SetFont(font);
  }

  uint8_t CallAt(uint32_t ms, std::string_view text) {
    clock.Set(ms);
    return render::PlayTextMovement(texts, frame, text);
  }

  platform::FakeClock clock{0};
  render::TextMovements texts;
  render::Shapes shapes;
  render::LedFrame frame;
};

// Lit LEDs inside and outside the model's text window.
int LitInWindow(const render::LedFrame& frame, const render::SignWindow& window);
int LitOutsideWindow(const render::LedFrame& frame, const render::SignWindow& window);
// Leftmost and rightmost lit x in the text window; -1000 when it is dark.
int RightmostLitX(const render::LedFrame& frame, const render::SignWindow& window);
int LeftmostLitX(const render::LedFrame& frame, const render::SignWindow& window);
// Every LED lit in `part` is lit in `whole`.
bool IsSubset(const render::LedFrame& part, const render::LedFrame& whole);
// The text window's content moved `dx` columns (right for positive dx).
render::LedFrame ShiftedInWindow(const render::LedFrame& frame, const render::SignWindow& window,
                                 int dx);

}  // namespace texts_test
