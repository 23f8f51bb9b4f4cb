#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/recording_surface.h"
#include "playback_fixture.h"
#include "render/sign_geometry.h"
#include "render/sign_painter.h"
#include "settings/language_tables.h"

namespace {

using playback_test::Animation;
using playback_test::PauseItem;
using playback_test::PlaybackFixture;
using playback_test::RandomItem;
using playback_test::TextItem;
using playback_test::TextWindowPart;
using render::LedFrame;

class EngineTest : public ::testing::Test, public PlaybackFixture {};

struct LoopCase {
  uint16_t code;
  int model;
};

class AnimationLoopTest : public ::testing::TestWithParam<LoopCase>, public PlaybackFixture {};

// A dialog of one 5 s animation is read again every 5 s, and the effect's
// cycle goes on as if it had never been read again.
TEST_P(AnimationLoopTest, PlaysWithoutBreakAcrossRereads) {
  const auto [code, model] = GetParam();
  constexpr uint32_t kEnd = 16000;
  const std::vector<LedFrame> alone = EffectAlone(code, model, kEnd);
  StartDialog(Animation(code, 5), model);
  size_t differing = 0;
  RunUntil(kEnd, [&](uint32_t ms) { differing += engine->Frame() != alone[ms]; });
  EXPECT_EQ(differing, 0u);
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].ms, 5000 * i);
    EXPECT_EQ(shown[i].itemIndex, 0);
  }
  EXPECT_TRUE(messages.Recorded().empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, AnimationLoopTest,
                         ::testing::Values(LoopCase{0x88, 1}, LoopCase{0xA4, 2},
                                           LoopCase{0xA9, 3}));

struct TextCase {
  const char* name;
  bool animationFirst;
  uint16_t textCode;
  int speed;
  int model;
};

class TextOverBackgroundTest : public ::testing::TestWithParam<TextCase>, public PlaybackFixture {};

// The text plays in the text window exactly as it would alone; around it
// the animation before it goes on, or the sign stays dark when the text
// comes first. The item after the text starts on the next tick.
TEST_P(TextOverBackgroundTest, TextInWindowBackgroundAround) {
  const TextCase& test = GetParam();
  constexpr uint16_t kEffect = 0x88;
  constexpr uint32_t kAnimationMs = 2000;
  constexpr uint32_t kEnd = 20000;
  const std::string text = "ONE TWO";
  const uint32_t textStart = test.animationFirst ? kAnimationMs : 0;
  const auto textAlone = TextAlone(test.textCode, test.speed, text, test.model, textStart, kEnd);
  ASSERT_GT(textAlone.finishedMs, textStart);
  const std::vector<LedFrame> effectAlone = EffectAlone(kEffect, test.model, kEnd);

  const std::string textItem = TextItem(test.textCode, test.speed, text);
  StartDialog(
      test.animationFirst ? Animation(kEffect, 2) + textItem : textItem + Animation(kEffect, 2),
      test.model);
  size_t windowDiffers = 0, aroundDiffers = 0, ticks = 0;
  RunUntil(textAlone.finishedMs, [&](uint32_t ms) {
    if (ms < textStart) return;
    ++ticks;
    const LedFrame& frame = engine->Frame();
    windowDiffers += TextWindowPart(frame, test.model, true) !=
                     TextWindowPart(textAlone.frames[ms - textStart], test.model, true);
    const LedFrame around =
        test.animationFirst ? TextWindowPart(effectAlone[ms], test.model, false) : LedFrame{};
    aroundDiffers += TextWindowPart(frame, test.model, false) != around;
  });
  EXPECT_GT(ticks, 0u);
  EXPECT_EQ(windowDiffers, 0u);
  EXPECT_EQ(aroundDiffers, 0u);
  RunUntil(textAlone.finishedMs + 2);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().ms, textAlone.finishedMs + 1);
  EXPECT_EQ(shown.back().itemIndex, test.animationFirst ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextOverBackgroundTest,
                         ::testing::Values(TextCase{"WordsAfterAnimation", true, 0x41, 5, 1},
                                           TextCase{"SlideAfterAnimationModel3", true, 0x43, 2, 3},
                                           TextCase{"WordsFirstOverDarkSign", false, 0x41, 5, 2},
                                           TextCase{"ScrollFirstOverDarkSign", false, 0x40, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pause after an animation darkens the text window for its seconds while
// the animation goes on around it.
TEST_F(EngineTest, PauseKeepsAnimationAroundDarkWindow) {
  constexpr uint16_t kEffect = 0x8C;
  constexpr int kModel = 1;
  const std::vector<LedFrame> effectAlone = EffectAlone(kEffect, kModel, 6000);
  StartDialog(Animation(kEffect, 2) + PauseItem(3), kModel);
  size_t windowLit = 0, aroundDiffers = 0;
  RunUntil(5000, [&](uint32_t ms) {
    if (ms < 2000) return;
    windowLit += TextWindowPart(engine->Frame(), kModel, true) != LedFrame{};
    aroundDiffers += TextWindowPart(engine->Frame(), kModel, false) !=
                     TextWindowPart(effectAlone[ms], kModel, false);
  });
  EXPECT_EQ(windowLit, 0u);
  EXPECT_EQ(aroundDiffers, 0u);
  RunUntil(5100);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].ms, 2000u);
  EXPECT_EQ(shown[1].itemIndex, 1);
  EXPECT_EQ(shown[2].itemIndex, 0);
  EXPECT_GE(shown[2].ms, 5000u);
  EXPECT_LE(shown[2].ms, 5001u);
}

struct PauseCase {
  uint32_t pauseAt;
  uint32_t pauseFor;
};

class PauseResumeTest : public ::testing::TestWithParam<PauseCase>, public PlaybackFixture {};

// Time spent paused does not count: the item runs its remaining time after
// the resume, and nothing moves while paused.
TEST_P(PauseResumeTest, ItemRunsItsRemainingTime) {
  const auto [pauseAt, pauseFor] = GetParam();
  StartDialog(Animation(0x88, 5) + Animation(0x9D, 5));
  RunUntil(pauseAt);
  engine->Pause();
  const LedFrame frozen = engine->Frame();
  size_t moved = 0;
  RunUntil(pauseAt + pauseFor, [&](uint32_t) { moved += engine->Frame() != frozen; });
  EXPECT_EQ(moved, 0u);
  EXPECT_EQ(shown.size(), 1u);
  engine->Resume(false);
  RunUntil(12000 + pauseFor);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1].itemIndex, 1);
  EXPECT_EQ(shown[1].ms, 5000 + pauseFor);
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseResumeTest,
                         ::testing::Values(PauseCase{2000, 10000}, PauseCase{4999, 300},
                                           PauseCase{1, 4000}));

// The generator's numbers, as the engine turns them into an effect code.
uint16_t ExpectedPick(uint32_t seed) {
  platform::Random random;
  random.Seed(seed);
  uint16_t code = 0x80;
  while (code == 0x80) code = static_cast<uint16_t>(random.Next() % 47 + 0x80);
  return code;
}

// Each time the random item is reached it draws a new effect from the
// engine's generator; the text after it keeps that effect running behind it.
TEST_F(EngineTest, RandomItemPicksEachTimeAndStaysBehindText) {
  StartDialog(RandomItem(1) + TextItem(0x41, 1, "HI"));
  uint32_t lap = 0;
  std::vector<uint16_t> expected;
  engine->ShowItem = [&] {
    shown.push_back({Now(), engine->itemIndex, engine->dialogIndex});
    if (engine->itemIndex != 0) return;
    engine->RandomNumbers().Seed(1000 + lap);
    expected.push_back(ExpectedPick(1000 + lap));
    ++lap;
  };
  size_t wrongPick = 0, wrongBackground = 0;
  RunUntil(12000, [&](uint32_t) {
    if (expected.empty()) return;
    wrongPick += engine->LastRandom() != expected.back();
    if (engine->itemIndex == 1) {
      wrongBackground += engine->Effects().code != expected.back();
      wrongBackground += engine->Effects().backgroundCode != expected.back();
    }
  });
  ASSERT_GE(expected.size(), 4u);
  EXPECT_EQ(wrongPick, 0u);
  EXPECT_EQ(wrongBackground, 0u);
  EXPECT_GT(std::set<uint16_t>(expected.begin(), expected.end()).size(), 1u);
  for (uint16_t code : expected) {
    EXPECT_GE(code, 0x81);
    EXPECT_LE(code, 0xAE);
  }
}

struct FaultCase {
  const char* name;
  std::string dialog;
  const char* message;
};

class ReadFaultTest : public ::testing::TestWithParam<FaultCase>, public PlaybackFixture {};

// A fault is shown once, captioned "xxError" as translated, after a beep,
// and playback stops instead of showing it on every tick.
TEST_P(ReadFaultTest, ShownOnceAndPlaybackStops) {
  const FaultCase& test = GetParam();
  StartDialog(test.dialog);
  RunUntil(30000);
  ASSERT_EQ(messages.Recorded().size(), 2u);
  EXPECT_EQ(messages.Recorded()[0].kind, platform::RecordedMessage::Kind::Beep);
  EXPECT_EQ(messages.Recorded()[1].kind, platform::RecordedMessage::Kind::Error);
  EXPECT_EQ(messages.Recorded()[1].caption, settings::TheLanguage().Translate("xxError"));
  EXPECT_EQ(messages.Recorded()[1].text, test.message);
  EXPECT_FALSE(engine->Playing());
}

const std::string kGood = Animation(0x88, 1);

INSTANTIATE_TEST_SUITE_P(
    Faults, ReadFaultTest,
    ::testing::Values(
        FaultCase{"FirstByteNotControl", "X" + kGood, render::kControlCharacterNotFound},
        FaultCase{"EmptyDialog", "", render::kControlCharacterNotFound},
        FaultCase{"FontNotHex", "\x19G41050Hi" + std::string(1, '\0'), render::kInvalidFontNumber},
        FaultCase{"SecondItemBadFont", kGood + "\x19Z88030" + std::string(1, '\0'),
                  render::kInvalidFontNumber},
        FaultCase{"HeaderCut",
                  kGood + "\x19"
                          "088",
                  render::kInvalidItem},
        FaultCase{"TextWithoutEnd",
                  "\x19"
                  "04105Hello",
                  render::kInvalidItem},
        FaultCase{"CodeNotHex",
                  "\x19"
                  "0Q1050" +
                      std::string(1, '\0'),
                  render::kInvalidItem},
        FaultCase{"CodeWithoutMovement", TextItem(0x47, 1, "Hi"), render::kInvalidItem},
        FaultCase{"CodeOfNothing", Animation(0x30, 1), render::kInvalidItem},
        FaultCase{"GarbageBetweenItems", kGood + "??" + kGood, render::kControlCharacterNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// A variable mark with an unknown code is stepped over: the text plays and
// ends, and the dialog goes on.
TEST_F(EngineTest, UnknownVariableMarkIsSteppedOver) {
  const std::vector<std::string> texts = {"A\x19ZZB",
                                          "A\x19"
                                          "7F",
                                          "AB\x19"};
  for (const std::string& text : texts) {
    shown.clear();
    StartDialog(TextItem(0x41, 1, text) + Animation(0x88, 1));
    RunUntil(Now() + 3000);
    EXPECT_TRUE(messages.Recorded().empty()) << text;
    ASSERT_GE(shown.size(), 2u) << text;
    EXPECT_EQ(shown[1].itemIndex, 1) << text;
    EXPECT_EQ(engine->ItemText().find('\x19'), std::string::npos) << text;
  }
}

// At the end of the dialog the owner's NextDialog runs with dialogIndex
// moved on; what it loads is played next.
TEST_F(EngineTest, NextDialogPlaysWhatTheOwnerLoads) {
  const std::vector<std::string> dialogs = {Animation(0x88, 1) + Animation(0x8C, 1),
                                            Animation(0x9D, 2)};
  StartDialog(dialogs[0]);
  engine->NextDialog = [&] {
    if (engine->dialogIndex >= static_cast<int>(dialogs.size())) engine->dialogIndex = 0;
    const std::string& next = dialogs[engine->dialogIndex];
    engine->LoadData({reinterpret_cast<const uint8_t*>(next.data()), next.size()});
  };
  std::vector<std::pair<int, uint16_t>> played;
  engine->ShowItem = [&] { played.emplace_back(engine->dialogIndex, engine->Effects().code); };
  RunUntil(8000);
  const std::vector<std::pair<int, uint16_t>> expected = {{0, 0x88}, {0, 0x8C}, {1, 0x9D},
                                                          {0, 0x88}, {0, 0x8C}, {1, 0x9D}};
  EXPECT_EQ(played, expected);
}

// Stop darkens the sign and goes back to the first item; a resume with
// restart reads the item the owner chose.
TEST_F(EngineTest, StopAndRestartFromChosenItem) {
  StartDialog(Animation(0x81, 2) + Animation(0x88, 2) + Animation(0x8C, 2));
  RunUntil(2500);
  EXPECT_NE(engine->Frame(), LedFrame{});
  engine->Stop();
  EXPECT_EQ(engine->Frame(), LedFrame{});
  EXPECT_FALSE(engine->Playing());
  EXPECT_EQ(engine->itemIndex, 0);
  const size_t before = shown.size();
  RunUntil(3000);
  EXPECT_EQ(shown.size(), before);
  engine->itemIndex = 2;
  engine->Resume(true);
  RunUntil(3001);
  ASSERT_EQ(shown.size(), before + 1);
  EXPECT_EQ(shown.back().itemIndex, 2);
  EXPECT_EQ(engine->Effects().code, 0x8C);
}

// The surface always shows the current frame, but an unchanged frame draws
// nothing.
TEST_F(EngineTest, SurfaceRedrawnOnlyWhenTheFrameChanges) {
  StartDialog(Animation(0x88, 1) + TextItem(0x41, 2, "GO") + PauseItem(1));
  platform::RecordingSurface surface(360, 360);
  engine->SetSurface(&surface);
  engine->PaintBackground(surface);
  render::SignPainter leds(350, render::LedColour(2), render::LedColour(1), 1);
  size_t quietTicks = 0, drawingWhenQuiet = 0, wrongPictures = 0;
  LedFrame previous = engine->Frame();
  RunUntil(4000, [&](uint32_t ms) {
    const bool changed = engine->Frame() != previous;
    previous = engine->Frame();
    if (!changed) {
      ++quietTicks;
      drawingWhenQuiet += !surface.Calls().empty();
    }
    surface.ClearCalls();
    if (ms % 97 != 0) return;
    platform::RecordingSurface redrawn(360, 360);
    leds.PaintSignOnCanvas(redrawn, 0, 0xFFFFFF, 360, 360);
    leds.ShowFrameOnCanvas(engine->Frame(), redrawn, 360, 360);
    for (int y = 0; y < 360; y += 3) {
      for (int x = 0; x < 360; x += 3)
        wrongPictures += surface.PixelAt(x, y) != redrawn.PixelAt(x, y);
    }
  });
  EXPECT_GT(quietTicks, 1000u);
  EXPECT_EQ(drawingWhenQuiet, 0u);
  EXPECT_EQ(wrongPictures, 0u);
}

}  // namespace
