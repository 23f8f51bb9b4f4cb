#pragma once

#include <array>
#include <memory>
#include <string>

#include "editor/animation_choice.h"
#include "platform/clock.h"
#include "render/animation_effects.h"
#include "render/text_movements.h"
#include "ui/thumbnail_clock.h"
#include "ui/thumbnail_grid.h"

namespace ui {

// The animation window's 72 positions, each an effect player of the smallest
// sign running the code that the editor stores for the position.
class AnimationThumbnails final : public ThumbnailPlayers {
 public:
  // `clock` must outlive the players.
  explicit AnimationThumbnails(platform::Clock& clock);
  ~AnimationThumbnails() override;

  bool HasPicture(int index) const override;
  void Restart(int index) override;
  bool Step(int index, render::LedFrame& frame, bool force) override;
  void SetRunning(int index, bool running) override;
  QString Name(int index) const override;

 private:
  struct Player;
  std::array<std::unique_ptr<Player>, editor::kAnimationPositions> players_;
};

// The text window's fourteen movements, each a text player of the smallest
// sign moving the example text in font 0 at the speed the window shows.
class MovementThumbnails final : public ThumbnailPlayers {
 public:
  static constexpr int kCount = 14;

  explicit MovementThumbnails(platform::Clock& clock);
  ~MovementThumbnails() override;

  // The words every thumbnail moves (Windows-1252); the movements start
  // afresh when they change.
  void SetExampleText(std::string text);
  void SetSpeed(int speed);

  bool HasPicture(int index) const override;
  void Restart(int index) override;
  bool Step(int index, render::LedFrame& frame, bool force) override;
  void SetRunning(int index, bool running) override;
  QString Name(int index) const override;

 private:
  struct Player;
  std::array<std::unique_ptr<Player>, kCount> players_;
  std::string exampleText_;
};

}  // namespace ui
