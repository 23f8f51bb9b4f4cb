#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/replay_clock.h"
#include "image/image_linker.h"
#include "render/playback_engine.h"
#include "ui/sign_view.h"

namespace app {

// Plays the dialogs of one sequence, one after another, on the on-screen
// sign. The engine is ticked once for every millisecond, exactly as a 1 ms
// timer would tick it, but the ticks run in batches from a 16 ms timer (each
// tick seeing its own millisecond on the clock), since waking a thousand
// times a second costs more than everything else. The sign shows the
// engine's frame after each batch and repaints the screen only when the
// frame changed.
class SequencePlayer : public QObject {
  Q_OBJECT

 public:
  // `startDirectory` holds the Dialogs folder the sequence's names refer to.
  // The engine reads the player's own clock; the process clock is left alone.
  SequencePlayer(const std::filesystem::path& startDirectory, std::vector<std::string> dialogs,
                 ui::SignView* sign, QObject* parent = nullptr);
  ~SequencePlayer() override;

  void Start();
  bool Playing() const { return engine_.Timer1Enabled(); }

 private:
  void Tick();
  void LoadDialog();

  ReplayClock clock_;
  devicelink::ImageLinker linker_;
  std::vector<std::string> dialogs_;
  render::PlaybackEngine engine_{clock_};
  ui::SignView* sign_;
  QTimer timer_;
  uint32_t tickedUpTo_ = 0;  // the last millisecond the engine has ticked
};

}  // namespace app
