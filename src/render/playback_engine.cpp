/*
 * Plays a dialog stored as a byte buffer on a simulated sign. When the timer is on and an item is
 * due, Tick re-reads the buffer from the start up to itemIndex to parse the current item. It then
 * runs an animation effect, or draws a text movement over the latest preceding effect, and paints
 * the frame only when it changed. Each item is a control character, a hex font digit, a two-digit
 * hex code and a two-digit hex time, followed by a NUL-terminated text or by two fixed bytes.
 * Pausing freezes item time by moving itemMark_ forward.
 */
#include "render/playback_engine.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "content/dialog_item.h"
#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "platform/messages.h"
#include "render/effect_table.h"
#include "render/sign_geometry.h"
#include "render/text_movements_table.h"
#include "settings/language_tables.h"
#include "settings/settings.h"

namespace render {

namespace {

constexpr int kHeaderBytes = 6;     // control, font digit, two code digits, two time digits
constexpr int kFixedTailBytes = 2;  // the character 0 and 0x00 of the 8-byte kinds
constexpr uint16_t kFirstTextCode = 0x40;
constexpr uint16_t kDarkSignCode = kFirstEffectCode;  // all LEDs off
constexpr uint32_t kTextHoldMs = 500;                 // keeps ItemDue quiet while a text plays
// This counts the codes 0x80 to 0xAE, since 0x80 + 46 = 0xAE.
constexpr uint32_t kRandomCodeCount = 47;

constexpr platform::Colour kFace = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kBackground = platform::MakeColour(255, 255, 255);

bool IsTextCode(uint16_t code) {
  return code >= kFirstTextCode && code <= content::kPauseCode;
}

// Codes the dialog format gives a meaning: the text movements of the
// effect-code table (0x47 and 0x4A have none and would never end), the
// pause, every animation effect and the random item.
bool IsPlayableCode(uint16_t code) {
  // A text code must both decode as an effect ID and have a movement row.
  if (IsTextCode(code)) {
    return content::DecodeEffectID(static_cast<uint8_t>(code)) >= 0 &&
           FindTextMovement(code) != nullptr;
  }
  return FindEffect(code) != nullptr || code == kRandomEffectCode;
}

}  // namespace

// A model outside 1 to 3 falls back to 1; the size comes from the caller rather than the settings.
SignLook SignLook::FromConfiguration(unsigned size) {
  const settings::Settings& config = settings::TheConfiguration();
  const int model = config.GetInt("ModelSelected");
  return {model >= 1 && model <= 3 ? model : 1, LedColour(config.GetInt("InternalLedSelected")),
          LedColour(config.GetInt("ExternalLedSelected")), size};
}

PlaybackEngine::PlaybackEngine(const SignLook& look, platform::Clock& clock)
    : clock_(&clock), look_(look) {
  BuildDrawingObjects();
}

PlaybackEngine::~PlaybackEngine() = default;

// All the drawing objects depend on the model, so they are rebuilt together. Texts and effects
// share the clock and random_, and the current pause state is reapplied so a rebuild during a
// pause stays paused.
void PlaybackEngine::BuildDrawingObjects() {
  leds_ =
      std::make_unique<SignPainter>(look_.size, look_.innerColour, look_.outerColour, look_.model);
  leds_->SetOffColour(kFace);
  texts_ = std::make_unique<TextMovements>(false, look_.model, *clock_, &random_);
  effects_ = std::make_unique<AnimationEffects>(look_.model, *clock_, &random_);
  shapes_ = std::make_unique<Shapes>(look_.model);
  texts_->SetPaused(paused_);
  effects_->SetPaused(paused_);
}

// Resetting readPos_ to 0 makes the next Tick re-read the current item for the new objects.
void PlaybackEngine::Rebuild() {
  look_ = SignLook::FromConfiguration(look_.size);
  BuildDrawingObjects();
  readPos_ = 0;
  if (surface_ != nullptr) PaintBackground(*surface_);
}

void PlaybackEngine::PaintBackground(platform::DrawSurface& surface) {
  leds_->PaintSignOnCanvas(surface, kFace, kBackground, surface.Width(), surface.Height());
  leds_->ShowFrameOnCanvas(frame_, surface, surface.Width(), surface.Height());
  // Only the engine's own surface updates the cache of what is shown; painting any other surface
  // leaves shown_ alone.
  if (&surface == surface_) {
    shown_ = frame_;
    shownValid_ = true;
  }
}

// Invalidating the cache forces the next ShowFrame to paint the new surface.
void PlaybackEngine::SetSurface(platform::DrawSurface* surface) {
  surface_ = surface;
  shownValid_ = false;
}

void PlaybackEngine::SetDataLength(int length) {
  dataLength_ = std::clamp(length, 0, static_cast<int>(kDataSize));
}

// Bytes beyond kDataSize are dropped; the return value is the number copied.
size_t PlaybackEngine::LoadData(std::span<const uint8_t> bytes) {
  const size_t count = std::min(bytes.size(), kDataSize);
  std::copy_n(bytes.begin(), count, data_.begin());
  SetDataLength(static_cast<int>(count));
  return count;
}

void PlaybackEngine::Start() {
  timerOn_ = true;
  readPos_ = 0;
  duration_ = 0;
  texts_->SetLastCode(0);
  texts_->SetPaused(false);
  effects_->SetPaused(false);
  paused_ = false;
}

void PlaybackEngine::Pause() {
  texts_->SetPaused(true);
  effects_->SetPaused(true);
  paused_ = true;
}

void PlaybackEngine::Resume(bool restartItem) {
  timerOn_ = true;
  paused_ = false;
  texts_->SetPaused(false);
  effects_->SetPaused(false);
  if (restartItem) {
    readPos_ = 0;
    texts_->SetLastCode(0);
  }
}

void PlaybackEngine::Stop() {
  timerOn_ = false;
  readPos_ = 0;
  itemIndex = 0;
  dialogIndex = 0;
  shapes_->ClearFrame(frame_);
  ShowFrame();
}

// While paused, itemMark_ moves forward by the paused time, so a pause never uses up an item's
// duration. For example, 3000 ms paused adds 3000 to the mark.
bool PlaybackEngine::ItemDue(uint32_t ms) {
  const uint32_t now = Now();
  if (paused_) {
    itemMark_ += now - pauseMark_;
    pauseMark_ = now;
    return false;
  }
  pauseMark_ = now;
  if (now - itemMark_ < ms) return false;
  itemMark_ = now;
  // A zero duration is due at once without counting an item; texts advance itemIndex in
  // PlayTextOrPause instead.
  if (ms != 0) ++itemIndex;
  return true;
}

bool PlaybackEngine::Report(const char* message) {
  platform::Messages& messages = platform::CurrentMessages();
  messages.Beep();
  messages.ShowError(settings::TheLanguage().Translate("xxError"), message);
  return false;
}

bool PlaybackEngine::ReadNextItem() {
  itemText_.clear();
  if (readPos_ < 0 || readPos_ >= dataLength_ || data_[readPos_] != content::kControlCharacter) {
    return Report(kControlCharacterNotFound);
  }
  if (readPos_ + kHeaderBytes > dataLength_) return Report(kInvalidItem);
  const char* header = reinterpret_cast<const char*>(&data_[readPos_]);
  const auto fontNumber = content::HexDigitValue(header[1]);
  if (!fontNumber) return Report(kInvalidFontNumber);
  const auto code = content::HexByteValue(header[2], header[3]);
  const auto time = content::HexByteValue(header[4], header[5]);
  // Code and time are each one hex byte; for example, a time of "0A" means 10.
  if (!code || !time || !IsPlayableCode(*code)) return Report(kInvalidItem);

  font_ = *fontNumber;
  texts_->SetFont(*fontNumber);
  effects_->code = *code;
  texts_->SetCode(*code);
  readPos_ += kHeaderBytes;
  if (IsTextCode(*code)) {
    texts_->SetSpeed(*time);
    const uint8_t* text = &data_[readPos_];
    // The search is bounded by the bytes left in the buffer, so a text without a NUL is rejected
    // rather than read past the data.
    const auto* end = static_cast<const uint8_t*>(std::memchr(text, 0, dataLength_ - readPos_));
    if (end == nullptr) return Report(kInvalidItem);
    itemText_ = variables_.ExpandVariables(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(end - text)));
    // The +1 steps over the terminating NUL, so readPos_ lands on the next item's control
    // character.
    readPos_ += static_cast<int>(end - text) + 1;
    return true;
  }
  // A fixed item's time is in seconds; for example, 5 gives 5000 ms.
  if (readPos_ + kFixedTailBytes > dataLength_) return Report(kInvalidItem);
  // An item of no seconds passes at once instead of holding the dialog.
  duration_ = std::max<uint32_t>(*time * 1000u, 1);
  readPos_ += kFixedTailBytes;
  return true;
}

bool PlaybackEngine::ReadCurrentItem() {
  advance_ = false;
  // Reaching the end of the buffer starts the next dialog from its first item, and the NextDialog
  // callback runs before the re-read from position 0.
  if (readPos_ == dataLength_) {
    itemIndex = 0;
    ++dialogIndex;
    if (NextDialog) NextDialog();
  }
  readPos_ = 0;
  itemIndex = std::max(itemIndex, 0);
  effects_->backgroundCode = kDarkSignCode;
  // Items 0 to itemIndex are parsed again each time, and each effect item updates backgroundCode.
  // A text therefore plays over the latest effect before it, or over a dark sign if none precedes
  // it.
  for (int i = 0; i <= itemIndex; ++i) {
    if (!ReadNextItem()) {
      // Shown once: the timer stops, and a resume reads from the start.
      timerOn_ = false;
      readPos_ = 0;
      return false;
    }
    if (effects_->code >= kFirstEffectCode) effects_->backgroundCode = effects_->code;
  }
  itemMark_ = Now();
  if (ShowItem) ShowItem();
  return true;
}

void PlaybackEngine::Tick() {
  if (!timerOn_) return;
  // The item is read when its time is up, at the start (readPos_ 0), or after a text has finished.
  if (ItemDue(duration_) || readPos_ == 0 || advance_) {
    if (!ReadCurrentItem()) return;
  }
  if (texts_->Code() >= kFirstEffectCode) {
    PlayAnimation();
  } else {
    PlayTextOrPause();
  }
  ShowFrame();
}

// An effect code 0x81 ... 0xAE.
uint16_t PlaybackEngine::PickRandomCode() {
  uint16_t code = kFirstEffectCode;
  // The modulo gives 0 to 46, so codes 0x80 to 0xAE; 0x80, the dark sign, is drawn again.
  while (code == kFirstEffectCode) {
    code = static_cast<uint16_t>(random_.Next() % kRandomCodeCount + kFirstEffectCode);
  }
  return code;
}

void PlaybackEngine::PlayAnimation() {
  // The concrete code replaces the random one and is kept in lastRandom_, so a following text can
  // use it as its background.
  if (effects_->code == kRandomEffectCode) {
    effects_->code = PickRandomCode();
    lastRandom_ = effects_->code;
  }
  effectResult_ = PlayEffect(*effects_, frame_);
  effects_->backgroundCode = effects_->code;
}

void PlaybackEngine::PlayTextOrPause() {
  const SignWindow& window = shapes_->TextWindow();
  // Keeps the frame as it was before this tick's drawing, so the text window can be put back when
  // no text is drawn.
  windowSaved_ = frame_;
  ShowFrame();
  if (effects_->backgroundCode == kRandomEffectCode) {
    // A text reached without its random item having played picks now.
    if (lastRandom_ <= kFirstEffectCode) lastRandom_ = PickRandomCode();
    effects_->backgroundCode = lastRandom_;
  }
  effects_->code = effects_->backgroundCode;
  effectResult_ = PlayEffect(*effects_, frame_);
  textResult_ = PlayTextMovement(*texts_, frame_, itemText_);
  // When the movement drew nothing this tick, the window area returns to the saved frame, undoing
  // the background effect's changes inside it.
  if (textResult_ != kTextDrawn) shapes_->CopyWindow(windowSaved_, frame_, window);
  if (textResult_ == kTextFinished) {
    advance_ = true;
    texts_->SetLastCode(0);
    ++itemIndex;
  } else {
    // Restarting itemMark_ on every tick keeps the 500 ms from ever running out while the text
    // plays.
    duration_ = kTextHoldMs;
    itemMark_ = Now();
  }
}

void PlaybackEngine::ShowFrame() {
  // Repainting is skipped when there is no surface or the frame matches what is already shown.
  if (surface_ == nullptr || (shownValid_ && shown_ == frame_)) return;
  leds_->ShowFrameOnCanvas(frame_, *surface_, surface_->Width(), surface_->Height());
  shown_ = frame_;
  shownValid_ = true;
}

size_t PlaybackEngine::DialogInSequence(size_t count) {
  // An index out of range wraps to 0, so a sequence of dialogs loops.
  if (dialogIndex < 0 || static_cast<size_t>(dialogIndex) >= count) dialogIndex = 0;
  return static_cast<size_t>(dialogIndex);
}

}  // namespace render
