#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/clock.h"
#include "platform/draw_surface.h"
#include "platform/random.h"
#include "render/animation_effects.h"
#include "render/led_frame.h"
#include "render/shapes.h"
#include "render/sign_painter.h"
#include "render/text_movements.h"
#include "render/text_tokens.h"

namespace render {

// Faults met while reading the dialog's items; shown untranslated.
inline constexpr const char* kControlCharacterNotFound =
    "Bad data read. Control character not found";
inline constexpr const char* kInvalidFontNumber = "Bad data read. Invalid font number";
inline constexpr const char* kInvalidItem =
    "Bad data read. The item is incomplete or names no effect";

// How the engine draws the sign: model 1 to 3, LED colours and the scale of
// the drawing in pixels.
struct SignLook {
  int model = 1;
  platform::Colour innerColour = 0;
  platform::Colour outerColour = 0;
  unsigned size = 350;

  // Model and colours from the process-wide configuration (model 1 and the
  // first colour where a setting is missing or out of range).
  static SignLook FromConfiguration(unsigned size = 350);
};

// The playback engine: plays the dialog whose bytes it holds, item after
// item, on the on-screen sign. Texts and pauses run in the text window while
// the last animation before them goes on around it. The owner drives it by
// calling Tick as often as it can (every millisecond in the program)
// while Playing(); all pacing comes from the engine's clock, which it
// hands on to its effect and text players together with its one random
// generator (a random item's pick and the effects' numbers come in one
// sequence). Nothing of an engine is shared with another engine or player.
class PlaybackEngine {
 public:
  static constexpr size_t kDataSize = 32768;
  static constexpr unsigned kSignSize = 350;

  // The sign as the configuration describes it, at the on-screen scale.
  // `clock` must outlive the engine.
  explicit PlaybackEngine(platform::Clock& clock = platform::ProcessClock())
      : PlaybackEngine(SignLook::FromConfiguration(kSignSize), clock) {}
  explicit PlaybackEngine(const SignLook& look, platform::Clock& clock = platform::ProcessClock());
  ~PlaybackEngine();
  PlaybackEngine(const PlaybackEngine&) = delete;
  PlaybackEngine& operator=(const PlaybackEngine&) = delete;

  // Builds the drawing objects again from the configuration (after the model
  // or a colour changed), at the same scale; repaints the surface and reads the current item
  // again from its start.
  void Rebuild();
  // The empty sign, black on white, at the surface's size, with the current
  // frame on it.
  void PaintBackground(platform::DrawSurface& surface);
  // Where the frame is drawn; nullptr draws nowhere. The surface is not owned.
  void SetSurface(platform::DrawSurface* surface);

  // The dialog's bytes: the owner writes them into Data() (or hands them to
  // LoadData) and then gives their count, bounded by kDataSize.
  std::span<uint8_t> Data() { return data_; }
  void SetDataLength(int length);
  int DataLength() const { return dataLength_; }
  // Copies at most kDataSize bytes into Data(), sets the length and answers it.
  size_t LoadData(std::span<const uint8_t> bytes);

  void Start();
  void Pause();
  // Goes on after Pause, or after a read fault stopped the timer; with
  // `restartItem` the current item is read again from its start.
  void Resume(bool restartItem);
  // Timer off, indexes back to the first item and dialog, dark sign.
  void Stop();

  bool Playing() const { return timerOn_; }
  bool Paused() const { return paused_; }

  // One tick of the timer.
  void Tick();
  // Whether the current item's `ms` are over (paused time not counted); when
  // they are, the next item (for ms > 0) becomes current.
  bool ItemDue(uint32_t ms);
  // Reads the item at the read position. A fault beeps, shows its message
  // once and answers false.
  bool ReadNextItem();

  const LedFrame& Frame() const { return frame_; }
  const AnimationEffects& Effects() const { return *effects_; }
  const TextMovements& Texts() const { return *texts_; }
  const Shapes& Drawing() const { return *shapes_; }
  const SignLook& Look() const { return look_; }
  const std::string& ItemText() const { return itemText_; }
  uint32_t Duration() const { return duration_; }
  int Font() const { return font_; }
  uint16_t LastRandom() const { return lastRandom_; }
  int EffectResult() const { return effectResult_; }
  int TextResult() const { return textResult_; }
  // The generator of the random item's picks and of the players' numbers.
  platform::Random& RandomNumbers() { return random_; }

  // Set by the owner: the item to play (next, previous, a click in the
  // dialog list) and the dialog of a sequence; then Resume(true).
  int itemIndex = 0;
  int dialogIndex = 0;

  // The dialog of a sequence of `count` dialogs to load next: dialogIndex,
  // wrapped to the first dialog once it has passed the last one.
  size_t DialogInSequence(size_t count);

  // Called when the last item of the dialog has finished, after dialogIndex
  // moved on: the owner may load the next dialog of a sequence (and wrap
  // dialogIndex); when it loads nothing the same dialog plays again.
  std::function<void()> NextDialog;
  // Called each time item itemIndex becomes current.
  std::function<void()> ShowItem;

 private:
  void BuildDrawingObjects();
  bool ReadCurrentItem();
  void PlayAnimation();
  void PlayTextOrPause();
  void ShowFrame();
  bool Report(const char* message);
  uint16_t PickRandomCode();
  uint32_t Now() const { return clock_->Milliseconds(); }

  platform::Clock* clock_;
  platform::Random random_;
  std::unique_ptr<SignPainter> leds_;
  std::unique_ptr<AnimationEffects> effects_;
  std::unique_ptr<TextMovements> texts_;
  std::unique_ptr<Shapes> shapes_;
  TextTokens variables_;
  SignLook look_;
  bool timerOn_ = false;
  LedFrame frame_;
  std::string itemText_;
  uint32_t duration_ = 0;
  int font_ = 0;
  int readPos_ = 0;
  platform::DrawSurface* surface_ = nullptr;
  int dataLength_ = 0;
  int effectResult_ = 0;
  int textResult_ = 0;
  // The frame before a text step: its text window is put back when the
  // step draws no text.
  LedFrame windowSaved_;
  bool advance_ = false;
  uint16_t lastRandom_ = 0;
  uint32_t pauseMark_ = 0;
  bool paused_ = false;
  std::array<uint8_t, kDataSize> data_{};
  uint32_t itemMark_ = 0;
  // The frame last drawn on the surface, so an unchanged frame costs nothing.
  LedFrame shown_;
  bool shownValid_ = false;
};

}  // namespace render
