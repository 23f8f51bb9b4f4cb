#pragma once

#include <cstdint>
#include <optional>

namespace editor {

// The animation window's positions: three pages of 24 thumbnails. Only the
// positions whose effect-code entry holds a code carry an animation (0-37
// and 48-53); the others are empty squares.
inline constexpr int kAnimationPositions = 72;
inline constexpr int kPositionsPerPage = 24;
inline constexpr int kNoAnimation = 255;

bool CarriesAnimation(int position);
// The code the editor stores for `position`, which is also the code its
// thumbnail plays, so that what the user picks is what the sign shows.
std::optional<uint8_t> AnimationCodeAt(int position);
// The page (0-2) that shows `position`; the first page for none.
int PageOf(int position);

// The choice of one showing of the animation window. Accept becomes
// possible only once the user picked another animation or changed the time
// with an animation picked; an empty position cannot be picked at all.
class AnimationChoice {
 public:
  // A new showing: `position` is the item's (kNoAnimation for a new item;
  // any position without an animation counts as none).
  void Begin(int position);

  enum class Click {
    kRefused,   // an empty position: nothing changes
    kSame,      // the position already picked
    kSelected,  // a new pick
  };
  Click ClickOn(int position);
  void TimeChanged();

  // kNoAnimation while nothing is picked.
  int Selected() const { return selected_; }
  bool HasSelection() const { return selected_ != kNoAnimation; }
  bool AcceptEnabled() const { return acceptEnabled_; }

 private:
  int selected_ = kNoAnimation;
  bool acceptEnabled_ = false;
};

}  // namespace editor
