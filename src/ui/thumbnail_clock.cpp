#include "ui/thumbnail_clock.h"

namespace ui {

ThumbnailClock::ThumbnailClock(platform::Clock& source)
    : source_(source), stoppedAt_(source.Milliseconds()) {}

uint32_t ThumbnailClock::Milliseconds() {
  return running_ ? source_.Milliseconds() - offset_ : stoppedAt_;
}

void ThumbnailClock::Start() {
  if (running_) return;
  // Unsigned arithmetic: the shown time goes on from stoppedAt_ even when
  // the source wrapped meanwhile.
  offset_ = source_.Milliseconds() - stoppedAt_;
  running_ = true;
}

void ThumbnailClock::Stop() {
  if (!running_) return;
  stoppedAt_ = Milliseconds();
  running_ = false;
}

}  // namespace ui
