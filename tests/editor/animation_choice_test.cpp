/*
 * Checks how animation positions map to codes and pages, and how AnimationChoice tracks the picked
 * position and whether Accept may be enabled. Begin opens a showing with an item's current
 * position, ClickOn tries to pick a position, and TimeChanged marks an edit that needs no new
 * pick.
 */
#include "editor/animation_choice.h"

#include <gtest/gtest.h>

#include "render/effect_table.h"

namespace {

using editor::AnimationChoice;
using Click = editor::AnimationChoice::Click;

TEST(AnimationPositions, OnlyTheEffectEntriesCarryAnAnimation) {
  for (int position = -1; position <= editor::kAnimationPositions; ++position) {
    // Positions 0 to 37 and 48 to 53 carry animations; every other position, including -1 and
    // kAnimationPositions, does not.
    const bool expected = (position >= 0 && position <= 37) || (position >= 48 && position <= 53);
    EXPECT_EQ(editor::CarriesAnimation(position), expected) << position;
    // Every code offered is one the effect table plays.
    if (expected) {
      EXPECT_NE(render::FindEffect(*editor::AnimationCodeAt(position)), nullptr);
    }
  }
}

TEST(AnimationPositions, ThumbnailCodesAreTheStoredCodes) {
  // The four positions whose order the window could have shown reversed.
  EXPECT_EQ(editor::AnimationCodeAt(27), 0xA2);
  EXPECT_EQ(editor::AnimationCodeAt(28), 0xA1);
  EXPECT_EQ(editor::AnimationCodeAt(29), 0xA0);
  EXPECT_EQ(editor::AnimationCodeAt(30), 0x9F);
  EXPECT_EQ(editor::AnimationCodeAt(0), 0xA6);
  EXPECT_EQ(editor::AnimationCodeAt(53), 0x87);
  // Past the animations the table names movements, the pause and random.
  EXPECT_FALSE(editor::AnimationCodeAt(54).has_value());
  EXPECT_FALSE(editor::AnimationCodeAt(69).has_value());
}

TEST(AnimationPositions, PageOfAPosition) {
  // Pages hold 24 positions each: 0 to 23, 24 to 47 and 48 to 71. kNoAnimation and -1 fall on the
  // first page.
  for (auto [position, page] : {std::pair{0, 0},
                                {23, 0},
                                {24, 1},
                                {47, 1},
                                {48, 2},
                                {50, 2},
                                {71, 2},
                                {editor::kNoAnimation, 0},
                                {-1, 0}}) {
    EXPECT_EQ(editor::PageOf(position), page) << position;
  }
}

TEST(AnimationChoice, NewItemIsAcceptedOnlyAfterAClick) {
  AnimationChoice choice;
  choice.Begin(editor::kNoAnimation);
  EXPECT_FALSE(choice.HasSelection());
  choice.TimeChanged();  // a time without an animation is no choice
  EXPECT_FALSE(choice.AcceptEnabled());
  // Only a click on a position that carries an animation makes a selection and enables Accept.
  EXPECT_EQ(choice.ClickOn(3), Click::kSelected);
  EXPECT_TRUE(choice.AcceptEnabled());
  EXPECT_EQ(choice.Selected(), 3);
}

TEST(AnimationChoice, ClickingThePickedAnimationAgainChangesNothing) {
  AnimationChoice choice;
  choice.Begin(50);
  // Clicking the current pick again reports kSame and leaves Accept off; a time change on an item
  // that already has an animation does enable it.
  EXPECT_EQ(choice.ClickOn(50), Click::kSame);
  EXPECT_FALSE(choice.AcceptEnabled());
  choice.TimeChanged();
  EXPECT_TRUE(choice.AcceptEnabled());
}

TEST(AnimationChoice, EmptyPositionsAreRefused) {
  // Positions outside the carrying ranges are refused and the earlier pick stays.
  for (int empty : {38, 47, 54, 71}) {
    AnimationChoice choice;
    choice.Begin(10);
    EXPECT_EQ(choice.ClickOn(empty), Click::kRefused);
    EXPECT_EQ(choice.Selected(), 10);
    EXPECT_FALSE(choice.AcceptEnabled());
  }
}

TEST(AnimationChoice, EachShowingStartsWithAcceptDisabled) {
  AnimationChoice choice;
  choice.Begin(editor::kNoAnimation);
  choice.ClickOn(5);
  // Begin clears the enabled Accept left over from the previous showing.
  choice.Begin(5);
  EXPECT_FALSE(choice.AcceptEnabled());
  // An item whose position holds no animation opens with nothing picked.
  choice.Begin(40);
  EXPECT_FALSE(choice.HasSelection());
}

}  // namespace
