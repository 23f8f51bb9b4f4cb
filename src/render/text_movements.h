#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/random.h"
#include "render/led_fonts.h"
#include "render/led_frame.h"
#include "render/shapes.h"
#include "render/text_tokens.h"

namespace render {

// What a movement call did to the frame.
enum TextResult : uint8_t {
  kTextUnchanged = 0,
  kTextDrawn = 1,
  kTextFinished = 2,  // the item is over; the next call plays it again
};

enum class TextState : uint16_t {
  kMoving,      // a token is in transition
  kTokenShown,  // the token's transition is complete and it is being held
  kTextDone,    // the text is exhausted and the last hold is running
};

enum class VerticalDirection { kUp, kDown };

// Plays one text item (or a pause item) on an LedFrame: cuts the item's text
// into tokens, draws them inside the model's text window and moves, reveals
// or hides them step by step. Driven by repeated calls; all pacing comes
// from the player's clock, so late calls catch up on the steps they missed.
//
// A player owns everything a movement keeps between calls (the line, the
// scroll position, the step counters, the column cursor of a reveal, a
// random generator), so any number of players run side by side without
// touching each other. A window drives one per thumbnail:
//
//   TextMovements thumbnail(true, model, clock);  // the clock outlives it
//   LedFrame frame;                               // the thumbnail's own frame
//   thumbnail.SetCode(0x40); thumbnail.SetSpeed(speed); thumbnail.SetFont(font);
//   // on every timer tick (the clock tells `now`):
//   switch (PlayTextMovement(thumbnail, frame, text)) {
//     case kTextDrawn: /* repaint from `frame` */ break;
//     case kTextFinished: /* the next call plays the item again */ break;
//   }
class TextMovements {
 public:
  static constexpr uint16_t kNoCode = 255;

  // `clock` must outlive the player. Random numbers come from the player's
  // own generator, or from `sharedRandom` when its owner hands one in (the
  // playback engine shares one generator with its two players).
  explicit TextMovements(bool clearOnStart, int model = 1,
                         platform::Clock& clock = platform::ProcessClock(),
                         platform::Random* sharedRandom = nullptr);

  // The item being played. A call whose code differs from LastCode() starts
  // the item afresh.
  void SetCode(uint16_t code) { code_ = code; }
  uint16_t Code() const { return code_; }
  void SetLastCode(uint16_t code) { lastCode_ = code; }
  uint16_t LastCode() const { return lastCode_; }
  // The item's time field: the speed of a text (1 fastest) or the seconds of
  // a pause. 0 counts as 1.
  void SetSpeed(uint8_t speed) { speed_ = speed; }
  uint8_t Speed() const { return speed_; }
  // Font number 0 ... 15; any other number draws in font 0.
  void SetFont(uint8_t font) { font_ = font < kFontCount ? font : 0; }
  uint8_t Font() const { return font_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  TextState State() const { return state_; }
  platform::Random& RandomNumbers() { return sharedRandom_ != nullptr ? *sharedRandom_ : random_; }
  // The current token, or for ScrollText the line being scrolled.
  std::string_view Line() const;

  // The movements. `text` is the item's text, plain or holding variable
  // marks; it is read when the item starts and need not outlive the call.
  uint8_t ScrollText(LedFrame& frame, std::string_view text);
  uint8_t ShowWords(LedFrame& frame, std::string_view text);
  uint8_t SlideWordLeft(LedFrame& frame, std::string_view text);
  uint8_t SlideWordRight(LedFrame& frame, std::string_view text);
  uint8_t MoveWordVertically(LedFrame& frame, std::string_view text, VerticalDirection direction);
  uint8_t FlyInLetters(LedFrame& frame, std::string_view text);
  uint8_t OpenWordFromCentre(LedFrame& frame, std::string_view text);
  uint8_t DissolveInWord(LedFrame& frame, std::string_view text);
  uint8_t WipeWordDown(LedFrame& frame, std::string_view text);
  uint8_t CurtainWord(LedFrame& frame, std::string_view text);
  uint8_t GapThroughWord(LedFrame& frame, std::string_view text);
  uint8_t BlindsWord(LedFrame& frame, std::string_view text);
  uint8_t StripesWord(LedFrame& frame, std::string_view text);
  uint8_t PauseText(LedFrame& frame);

 private:
  // Intervals of a word movement in ms per unit of speed; `end` is taken as
  // it stands when `fixedEnd` is set.
  struct Pacing {
    uint32_t step;
    uint32_t hold;
    uint32_t end;
    bool fixedEnd = false;
  };
  enum class StepEnd { kGoOn, kReturnNow };
  using TransitionStep = StepEnd (TextMovements::*)(LedFrame&);
  // A word movement: its pacing, its transition step, and what happens to
  // its counters when a token begins (`starting` for the item's first).
  struct WordMovement {
    Pacing pacing;
    TransitionStep step;
    void (TextMovements::*newToken)(bool starting) = nullptr;
    bool keepsEmptyToken = false;  // an empty token still runs its steps
  };

  // Timers.
  uint32_t Now() const { return clock_->Milliseconds(); }
  bool StepDue(uint32_t ms);
  bool StepDue2(uint32_t ms);
  uint32_t Scaled(uint32_t msPerSpeed) const;
  uint32_t StepsDue(uint32_t interval) const;

  // The frame shared by the word movements.
  uint8_t PlayWordMovement(LedFrame& frame, std::string_view text, const WordMovement& movement);
  void StartItem(LedFrame& frame, std::string_view text);
  void BeginToken(const WordMovement& movement, bool starting);
  void ResetVerticalStep(bool starting);
  uint8_t RunSteps(LedFrame& frame, uint32_t interval, TransitionStep step);
  using FinalStep = bool (TextMovements::*)(LedFrame&);  // true when the text has gone
  uint8_t RunStepsUntilGone(LedFrame& frame, uint32_t interval, FinalStep step);
  bool FetchToken();  // false when the text has no more tokens
  bool TextExhausted() const { return TextTokens::AtEnd(plain_, cursor_); }
  void HoldToken();  // the token is complete: hold it, or end the text

  // Drawing through the fonts, clipped to the text window.
  int LineTop() const;
  int TokenWidth() const;
  // Where a token starts so that it stands centred on the sign's middle.
  int CentredTokenX() const { return -(TokenWidth() / 2); }
  int Advance(char ch) const;       // GlyphWidth + gap
  int DrawnAdvance(char ch) const;  // how far DrawChar moves on: at most 15
  int Gap() const;
  int FontHeight() const;
  int VerticalOffset() const;
  int DrawCharAt(LedFrame& frame, int x, int y, char ch) const;
  void DrawColumnsUpToCentre(LedFrame& frame, int x, int y, char ch);
  // Draws `text` from x until a character not above 32 (a token) or below
  // 32 (a scroll line, `withSpaces`), or until nothing more can be seen;
  // returns where the next character would go.
  int DrawText(LedFrame& frame, int x, int y, std::string_view text, bool withSpaces) const;
  // Clears the text window and draws the token from x on the line top.
  void RedrawToken(LedFrame& frame, int x);
  void ClearRows(LedFrame& frame, int firstY, int lastY) const;
  void ClearCentredBlock(LedFrame& frame, int centreX, int width) const;
  void LightBar(LedFrame& frame, int y, int fromX) const;

  // One transition step of each word movement.
  StepEnd SlideWordRightStep(LedFrame& frame);
  StepEnd SlideWordLeftStep(LedFrame& frame);
  StepEnd MoveWordVerticallyStep(LedFrame& frame);
  StepEnd FlyInLettersStep(LedFrame& frame);
  StepEnd OpenWordFromCentreStep(LedFrame& frame);
  StepEnd DissolveInWordStep(LedFrame& frame);
  StepEnd WipeWordDownStep(LedFrame& frame);
  StepEnd CurtainWordStep(LedFrame& frame);
  StepEnd BlindsWordStep(LedFrame& frame);
  StepEnd StripesWordStep(LedFrame& frame);
  void DrawOpeningLeftHalf(LedFrame& frame, int y);
  void ShowNextWord(LedFrame& frame);
  bool GapStep(LedFrame& frame);     // true when the last word has had its time
  bool ScrollStep(LedFrame& frame);  // true when the text has left the window
  void StartScroll(LedFrame& frame, std::string_view text);
  void AppendNextToken();
  size_t ScrollPad() const;

  int Span() const { return window_.xmax - window_.xmin; }
  int Width() const { return Span() + 1; }
  int Height() const { return window_.ymax - window_.ymin + 1; }

  std::array<char, kLineCapacity> line_{};
  std::string_view plain_;
  size_t cursor_ = 0;
  TextState state_ = TextState::kMoving;
  int stepA_ = 0;  // per-movement counters
  int stepB_ = 0;
  uint32_t mark_ = 0;
  uint32_t mark2_ = 0;
  Shapes shapes_;
  LedFonts fonts_;
  TextTokens tokens_;
  bool clearOnStart_;
  bool paused_ = false;
  uint32_t pauseMark_ = 0;
  SignWindow window_;
  uint32_t stepMark_ = 0;
  uint16_t code_ = 0;
  uint16_t lastCode_ = kNoCode;
  uint8_t speed_ = 1;
  uint8_t font_ = 0;
  bool drewInRun_ = false;
  VerticalDirection direction_ = VerticalDirection::kUp;
  uint8_t scrollPosition_ = 0;  // ScrollText: columns the first character has moved
  int verticalStep_ = 0;        // MoveWordVertically: rows moved, and the font
  int verticalFontHeight_ = 0;  // height taken when the item started
  ColumnCursor columnCursor_;   // OpenWordFromCentre: the character being revealed
  platform::Clock* clock_;
  platform::Random random_;
  platform::Random* sharedRandom_;  // nullptr: random_ is used
};

}  // namespace render
