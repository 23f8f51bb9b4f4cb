#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace ui {

// The clock of one thumbnail's player: it follows the window's clock while
// the thumbnail plays and stands still otherwise, so a thumbnail hovered
// again goes on where it stopped instead of catching up on every step it
// missed meanwhile.
class ThumbnailClock final : public platform::Clock {
 public:
  // Stopped until Start. `source` must outlive the clock.
  explicit ThumbnailClock(platform::Clock& source);

  uint32_t Milliseconds() override;
  uint32_t TickCount() override { return Milliseconds(); }
  void Sleep(uint32_t ms) override { source_.Sleep(ms); }

  void Start();
  void Stop();
  bool Running() const { return running_; }

 private:
  platform::Clock& source_;
  bool running_ = false;
  // Time shown = source time - offset_ while running, stoppedAt_ otherwise.
  uint32_t offset_ = 0;
  uint32_t stoppedAt_ = 0;
};

}  // namespace ui
