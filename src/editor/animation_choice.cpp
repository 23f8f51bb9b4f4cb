#include "editor/animation_choice.h"

#include "content/effect_codes.h"

namespace editor {

std::optional<uint8_t> AnimationCodeAt(int position) {
  // Entries past the animation part name movements, the pause and the
  // random item, none of which the animation window offers.
  if (position < 0 || position >= static_cast<int>(content::kAnimationPositionCount)) {
    return std::nullopt;
  }
  return content::EffectCodeAt(static_cast<size_t>(position));
}

bool CarriesAnimation(int position) {
  return AnimationCodeAt(position).has_value();
}

int PageOf(int position) {
  if (position < 0 || position >= kAnimationPositions) return 0;
  return position / kPositionsPerPage;
}

void AnimationChoice::Begin(int position) {
  selected_ = CarriesAnimation(position) ? position : kNoAnimation;
  acceptEnabled_ = false;
}

AnimationChoice::Click AnimationChoice::ClickOn(int position) {
  if (!CarriesAnimation(position)) return Click::kRefused;
  if (position == selected_) return Click::kSame;
  selected_ = position;
  acceptEnabled_ = true;
  return Click::kSelected;
}

void AnimationChoice::TimeChanged() {
  if (HasSelection()) acceptEnabled_ = true;
}

}  // namespace editor
