#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/messages.h"
#include "render/led_frame.h"
#include "render/playback_engine.h"

namespace playback_test {

// The bytes of one dialog item: 0x19, font digit, code and time in
// hexadecimal, the text (or "0") and 0x00.
std::string Item(int font, int code, int time, const std::string& text = "0");
std::string Animation(int code, int seconds);
std::string PauseItem(int seconds);
std::string RandomItem(int seconds);
std::string TextItem(int code, int speed, const std::string& text, int font = 0);

// Whether the LED at (column, row) lies in the text window of `model`.
bool InTextWindow(int model, int column, int row);
// The frame with the LEDs inside (or outside) the text window only.
render::LedFrame TextWindowPart(const render::LedFrame& frame, int model, bool inside);

// Each time an item became current.
struct ShownItem {
  uint32_t ms;
  int itemIndex;
  int dialogIndex;
};

// An engine on a fake clock of its own that starts at 0 ms and moves 1 ms per
// tick, with messages recorded.
class PlaybackFixture {
 public:
  PlaybackFixture();
  ~PlaybackFixture();

  // A new engine for `model` holding `dialog`, started.
  void StartDialog(const std::string& dialog, int model = 1);
  // Ticks at every ms from now up to (not including) `endMs`; `afterTick`
  // sees each tick's time.
  void RunUntil(uint32_t endMs, const std::function<void(uint32_t)>& afterTick = {});
  uint32_t Now() const { return now_; }
  void SetNow(uint32_t ms);

  // Frames an effect draws alone from its start at the current time, one
  // per ms, until `endMs`; the clock is set back afterwards.
  std::vector<render::LedFrame> EffectAlone(uint16_t code, int model, uint32_t endMs);
  // Frames of a text movement alone on a dark frame, started at `startMs`.
  struct TextRun {
    std::vector<render::LedFrame> frames;  // one per ms from startMs
    uint32_t finishedMs = 0;               // time of the call that answered "finished"
  };
  TextRun TextAlone(uint16_t code, int speed, const std::string& text, int model, uint32_t startMs,
                    uint32_t endMs);

  platform::FakeClock clock{0};
  platform::RecordingMessages messages;
  std::unique_ptr<render::PlaybackEngine> engine;
  std::vector<ShownItem> shown;

 private:
  platform::ScopedMessages useMessages_{messages};
  uint32_t now_ = 0;
};

}  // namespace playback_test
