#include "app/sequence_player.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
// About one refresh of a 60 Hz screen: nothing shown faster could be seen.
constexpr int kBatchIntervalMs = 16;
// After a long stall (a modal box) the missed time is skipped, not replayed.
constexpr uint32_t kLongestBatch = 1000;
}  // namespace

SequencePlayer::SequencePlayer(const std::filesystem::path& startDirectory,
                               std::vector<std::string> dialogs, ui::SignView* sign,
                               QObject* parent)
    : QObject(parent), dialogs_(std::move(dialogs)), sign_(sign) {
  linker_.SetRootFolder(startDirectory);
  engine_.NextDialog = [this] { LoadDialog(); };
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SequencePlayer::Tick);
}

SequencePlayer::~SequencePlayer() = default;

void SequencePlayer::Start() {
  if (dialogs_.empty()) return;
  engine_.dialogIndex = 0;
  LoadDialog();
  tickedUpTo_ = clock_.SystemMilliseconds() - 1;
  engine_.Start();
  timer_.start(kBatchIntervalMs);
}

void SequencePlayer::LoadDialog() {
  const size_t dialog = engine_.DialogInSequence(dialogs_.size());
  const size_t length = linker_.LinkDialog(dialogs_[dialog], engine_.Data(), false);
  engine_.SetDataLength(static_cast<int>(length));
}

void SequencePlayer::Tick() {
  const uint32_t now = clock_.SystemMilliseconds();
  const uint32_t missed = now - tickedUpTo_;
  uint32_t ms = now - std::min(missed, kLongestBatch);
  while (ms != now && engine_.Timer1Enabled()) {
    ++ms;
    clock_.Hold(ms);
    engine_.Timer1Timer();
  }
  clock_.Release();
  tickedUpTo_ = now;
  sign_->SetFrame(engine_.Frame());
  // A read fault has been shown and stopped the engine.
  if (!engine_.Timer1Enabled()) timer_.stop();
}

}  // namespace app
