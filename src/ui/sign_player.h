#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/dialog_item.h"
#include "editor/editor_session.h"
#include "image/image_linker.h"
#include "platform/clock.h"
#include "render/playback_engine.h"

namespace ui {

struct AppContext;
class SignView;

// The engine's clock: the application's clock, whose milliseconds can be
// held at a chosen time while the engine catches up on the milliseconds it
// has not yet ticked through.
class HeldClock final : public platform::Clock {
 public:
  explicit HeldClock(platform::Clock& base) : base_(base) {}
  uint32_t Milliseconds() override { return held_ ? now_ : base_.Milliseconds(); }
  uint32_t TickCount() override { return base_.TickCount(); }
  void Sleep(uint32_t ms) override { base_.Sleep(ms); }

  uint32_t BaseMilliseconds() { return base_.Milliseconds(); }
  void Hold(uint32_t ms) {
    now_ = ms;
    held_ = true;
  }
  void Release() { held_ = false; }

 private:
  platform::Clock& base_;
  uint32_t now_ = 0;
  bool held_ = false;
};

// Plays the editor's dialog, or a sequence's dialogs one after another, on
// the on-screen sign. What is played is written to "Temp.dlg" in the Dialogs
// folder and loaded from there, as the sign would get it; the file is
// removed at Stop. The engine is ticked once for every millisecond, but in
// batches from a 16 ms timer (each tick seeing its own millisecond on the
// clock), since waking a thousand times a second costs more than everything
// else; the sign shows the engine's frame after each batch.
class SignPlayer : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kPlayFileName = editor::EditorSession::kPlayFileName;

  SignPlayer(AppContext& context, SignView& sign, QObject* parent = nullptr);
  ~SignPlayer() override;

  std::filesystem::path PlayFile() const;

  // Writes `items` as the play file and loads it; false (shown) when it
  // could not be written. Plays the same dialog again after its last item.
  bool LoadDialog(const std::vector<content::DialogItem>& items);
  // Reads the sequence's dialog at DialogIndex() (the first one when past
  // the last), writes it as the play file and loads it; after its last item
  // the next dialog of `names` follows. False when nothing could be read
  // (the reading faults have been shown).
  bool LoadSequenceDialog(const std::vector<std::string>& names);

  // From the current item.
  void Start();
  void Pause();
  // With `restartItem` the current item starts again from its beginning.
  void Resume(bool restartItem);
  // Removes the play file; dark sign, first item and dialog.
  void Stop();

  // Playing or paused.
  bool Running() const { return engine_->Playing(); }
  int ItemIndex() const { return engine_->itemIndex; }
  void SetItemIndex(int item) { engine_->itemIndex = item; }
  int DialogIndex() const { return engine_->dialogIndex; }
  void SetDialogIndex(int dialog) { engine_->dialogIndex = dialog; }

  // The sign's model and colours from the settings again; what is being
  // played goes on from the current item.
  void ApplySignLook();

 signals:
  // Item `item` of the dialog became the one shown.
  void ItemShown(int item);
  // A sequence went on to its dialog `dialog`.
  void DialogShown(int dialog);
  // Playing stopped by itself on a read fault, which has been shown.
  void Faulted(int item, int dialog);

 private:
  void MakeEngine();
  void Tick();
  void GoToNextDialog();
  bool LoadPlayFile();
  void RemovePlayFile();
  void ShowFault();

  AppContext& context_;
  SignView& sign_;
  HeldClock clock_;
  devicelink::ImageLinker linker_;
  std::unique_ptr<render::PlaybackEngine> engine_;
  std::vector<std::string> sequence_;  // empty while a single dialog plays
  QTimer timer_;
  uint32_t tickedUpTo_ = 0;     // the last millisecond the engine has ticked
  bool ticking_ = false;        // a box shown during a tick runs the event loop
  bool sequenceFault_ = false;  // the next dialog of the sequence could not be read
};

}  // namespace ui
