/*
 * Builds the bytes of dialog items, splits frames by the model's text window, and drives a
 * PlaybackEngine on a fake clock one millisecond per Tick while recording each item it shows.
 * EffectAlone and TextAlone play a single effect or text movement on that same clock, keep one
 * frame per millisecond, and set the clock back to now_ when they finish.
 */
#include "playback_fixture.h"

#include <cstdio>

#include "render/animation_effects.h"
#include "render/effect_table.h"
#include "render/shapes.h"
#include "render/sign_geometry.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"

namespace playback_test {

std::string Item(int font, int code, int time, const std::string& text) {
  char header[8];
  // Font takes one hex digit, code and time two each: Item(9, 0x44, 2, "Hi") gives 0x19 "9" "44"
  // "02" "Hi" 0x00. A font above 15 or a code or time above 255 needs more than the 8-byte buffer,
  // and snprintf cuts it off.
  std::snprintf(header, sizeof header, "\x19%X%02X%02X", font, code, time);
  return std::string(header) + text + std::string(1, '\0');
}

std::string Animation(int code, int seconds) {
  return Item(0, code, seconds);
}

std::string PauseItem(int seconds) {
  return Item(0, 0x50, seconds);
}

std::string RandomItem(int seconds) {
  return Item(0, 0xAE, seconds);
}

std::string TextItem(int code, int speed, const std::string& text, int font) {
  return Item(font, code, speed, text);
}

bool InTextWindow(int model, int column, int row) {
  const render::SignWindow window = render::Shapes(model).TextWindow();
  // Moves frame coordinates to window coordinates, with y growing upward: column 40, row 10
  // becomes x 9, y 22.
  const int x = column - 31;
  const int y = 32 - row;
  return x >= window.xmin && x <= window.xmax && y >= window.ymin && y <= window.ymax;
}

render::LedFrame TextWindowPart(const render::LedFrame& frame, int model, bool inside) {
  render::LedFrame part;
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      // LEDs on the other side of the window are never set, so they stay dark in part.
      if (InTextWindow(model, column, row) == inside) part.Set(column, row, frame.Lit(column, row));
    }
  }
  return part;
}

PlaybackFixture::PlaybackFixture() = default;
PlaybackFixture::~PlaybackFixture() = default;

void PlaybackFixture::SetNow(uint32_t ms) {
  now_ = ms;
  clock.Set(ms);
}

void PlaybackFixture::StartDialog(const std::string& dialog, int model) {
  render::SignLook look;
  look.model = model;
  look.innerColour = render::LedColour(2);
  look.outerColour = render::LedColour(1);
  engine = std::make_unique<render::PlaybackEngine>(look, clock);
  engine->LoadData(
      {reinterpret_cast<const uint8_t*>(dialog.data()), static_cast<size_t>(dialog.size())});
  // Set before Start, so the item that Start makes current is recorded too, at now_.
  engine->ShowItem = [this] { shown.push_back({now_, engine->itemIndex, engine->dialogIndex}); };
  engine->Start();
}

void PlaybackFixture::RunUntil(uint32_t endMs, const std::function<void(uint32_t)>& afterTick) {
  // The clock is set before each Tick so the engine reads now_. If now_ is already at or past
  // endMs, nothing ticks.
  for (; now_ < endMs; ++now_) {
    clock.Set(now_);
    engine->Tick();
    if (afterTick) afterTick(now_);
  }
  clock.Set(now_);
}

std::vector<render::LedFrame> PlaybackFixture::EffectAlone(uint16_t code, int model,
                                                           uint32_t endMs) {
  render::AnimationEffects effects(model, clock);
  effects.code = code;
  render::LedFrame frame;
  std::vector<render::LedFrame> frames;
  // The frame is reused from one millisecond to the next, so each call draws over what the
  // previous call left.
  for (uint32_t ms = now_; ms < endMs; ++ms) {
    clock.Set(ms);
    render::PlayEffect(effects, frame);
    frames.push_back(frame);
  }
  clock.Set(now_);
  return frames;
}

PlaybackFixture::TextRun PlaybackFixture::TextAlone(uint16_t code, int speed,
                                                    const std::string& text, int model,
                                                    uint32_t startMs, uint32_t endMs) {
  render::TextMovements texts(false, model, clock);
  texts.SetCode(code);
  texts.SetSpeed(static_cast<uint8_t>(speed));
  texts.SetFont(0);
  render::LedFrame frame;
  TextRun run;
  for (uint32_t ms = startMs; ms < endMs; ++ms) {
    clock.Set(ms);
    if (render::PlayTextMovement(texts, frame, text) == render::kTextFinished &&
        run.finishedMs == 0) {
      run.finishedMs = ms;
    }
    run.frames.push_back(frame);
  }
  // Restoring now_ keeps the engine's next RunUntil on its own time.
  clock.Set(now_);
  return run;
}

}  // namespace playback_test
