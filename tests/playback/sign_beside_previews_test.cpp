// The on-screen sign and the item windows' thumbnails play at the same time:
// a sign paused while thumbnails of every effect and movement run must
// resume exactly where it stood.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "playback_fixture.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"
#include "render/playback_engine.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"

namespace {

using playback_test::Animation;
using playback_test::RandomItem;
using playback_test::TextItem;
using render::LedFrame;

constexpr uint32_t kPreviewMs = 3000;
constexpr uint32_t kRunAfterResumeMs = 9000;

// Thumbnails as the animation and text item windows show them: one effect
// player per effect code and one text player (model 1, font 0, clearing on
// start) per movement, each with its own frame, all on the windows' clock.
class Thumbnails {
 public:
  explicit Thumbnails(uint16_t extraTextCode) {
    for (uint16_t code = render::kFirstEffectCode; code <= render::kLastEffectCode; ++code) {
      effects_.push_back(std::make_unique<render::AnimationEffects>(1, clock_));
      effects_.back()->code = code;
    }
    for (const render::TextMovementRow& row : render::TextMovementRows()) AddText(row.code);
    AddText(extraTextCode);
    frames_.resize(effects_.size() + texts_.size());
  }

  size_t Count() const { return frames_.size(); }

  // Plays every thumbnail once a millisecond for `ms`.
  void Run(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      clock_.Advance(1);
      size_t frame = 0;
      for (auto& effects : effects_) render::PlayEffect(*effects, frames_[frame++]);
      for (auto& texts : texts_) {
        render::PlayTextMovement(*texts, frames_[frame++], "Preview of a text");
      }
    }
  }

 private:
  void AddText(uint16_t code) {
    texts_.push_back(std::make_unique<render::TextMovements>(true, 1, clock_));
    texts_.back()->SetCode(code);
    texts_.back()->SetSpeed(1);
    texts_.back()->SetFont(0);
  }

  platform::FakeClock clock_{123456};
  std::vector<std::unique_ptr<render::AnimationEffects>> effects_;
  std::vector<std::unique_ptr<render::TextMovements>> texts_;
  std::vector<LedFrame> frames_;
};

struct SignCase {
  const char* name;
  std::string dialog;
  uint32_t pauseAt;
  // Whether a pause leaves no trace: the frames after the resume are those
  // of a run never paused, shifted by the pause. Not so when an effect was
  // due during the pause (it catches up at once) or when dots are seeded
  // from the clock.
  bool pauseLeavesNoTrace;
  uint16_t previewCode;  // the text window's thumbnail of the sign's movement
};

enum class Interruption { kNone, kPause, kPauseWithThumbnails };

// The sign's frame at every millisecond, on a fake clock of its own, paused
// at `pauseAt` for kPreviewMs when asked, with the thumbnails running
// meanwhile.
std::vector<LedFrame> PlaySign(const SignCase& test, Interruption interruption) {
  platform::FakeClock clock(0);
  render::SignLook look;
  look.model = 1;
  render::PlaybackEngine engine(look, clock);
  engine.LoadData({reinterpret_cast<const uint8_t*>(test.dialog.data()), test.dialog.size()});
  engine.Start();
  std::vector<LedFrame> frames;
  const uint32_t pauseFor = interruption == Interruption::kNone ? 0 : kPreviewMs;
  const uint32_t end = test.pauseAt + pauseFor + kRunAfterResumeMs;
  for (uint32_t ms = 0; ms < end; ++ms) {
    if (pauseFor > 0 && ms == test.pauseAt) {
      engine.Pause();
      if (interruption == Interruption::kPauseWithThumbnails) {
        Thumbnails thumbnails(test.previewCode);
        EXPECT_GE(thumbnails.Count(), 60u);
        thumbnails.Run(kPreviewMs);
      }
    }
    if (pauseFor > 0 && ms == test.pauseAt + pauseFor) engine.Resume(false);
    clock.Set(ms);
    engine.Tick();
    frames.push_back(engine.Frame());
  }
  return frames;
}

class SignBesidePreviewsTest : public ::testing::TestWithParam<SignCase> {};

TEST_P(SignBesidePreviewsTest, ResumesAsIfNoThumbnailHadPlayed) {
  const SignCase& test = GetParam();
  const std::vector<LedFrame> alone = PlaySign(test, Interruption::kPause);
  const std::vector<LedFrame> beside = PlaySign(test, Interruption::kPauseWithThumbnails);
  ASSERT_EQ(beside.size(), alone.size());
  size_t differing = 0;
  size_t firstDifference = 0;
  for (size_t ms = 0; ms < alone.size(); ++ms) {
    if (beside[ms] == alone[ms]) continue;
    if (differing++ == 0) firstDifference = ms;
  }
  EXPECT_EQ(differing, 0u) << "first at " << firstDifference << " ms";
  // The run shows something after the resume: a dark sign proves nothing.
  EXPECT_NE(alone.back(), LedFrame{});

  if (!test.pauseLeavesNoTrace) return;
  const std::vector<LedFrame> never = PlaySign(test, Interruption::kNone);
  size_t differingFromNever = 0;
  for (uint32_t ms = 0; ms < test.pauseAt + kRunAfterResumeMs; ++ms) {
    const uint32_t shifted = ms < test.pauseAt ? ms : ms + kPreviewMs;
    differingFromNever += beside[shifted] != never[ms];
  }
  EXPECT_EQ(differingFromNever, 0u);
}

// Model 1 signs paused mid-word in fonts whose height differs from the
// thumbnails' font 0, mid-scroll, mid-reveal, and during animations and a
// random item whose effects the thumbnails play too.
INSTANTIATE_TEST_SUITE_P(
    Signs, SignBesidePreviewsTest,
    ::testing::Values(
        SignCase{"RisingWordFont9", TextItem(0x44, 2, "Paused midword here", 9), 300, true, 0x44},
        SignCase{"FallingWordFont14", TextItem(0x45, 2, "Falling words", 14), 450, true, 0x45},
        SignCase{"ScrollFont5", TextItem(0x40, 2, "A line that scrolls along", 5), 700, true, 0x40},
        SignCase{"OpenFromCentreFont3", TextItem(0x46, 3, "Opening words", 3), 200, true, 0x46},
        SignCase{"DissolveFont1", TextItem(0x48, 2, "Dots dots", 1), 500, false, 0x48},
        SignCase{"SlideOverSpinningFrame", Animation(0x9F, 1) + TextItem(0x43, 2, "Slide", 0), 1500,
                 false, 0x43},
        SignCase{"RotatingPlusThenRandomThenTwinkle",
                 Animation(0x88, 6) + RandomItem(2) + Animation(0x9A, 2) + RandomItem(1), 2500,
                 false, 0x41}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
