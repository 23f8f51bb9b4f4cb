#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "editor/animation_choice.h"
#include "ui/captions.h"
#include "ui/thumbnail_players.h"

class QPushButton;
class QTabWidget;

namespace ui {

struct AppContext;
class ItemSpinBox;
class ThumbnailGrid;

// An animation item: the position of its effect in the animation window
// (255 = nothing chosen) and its time in seconds.
struct AnimationValue {
  int effectIndex = 255;
  int time = 10;
};

// Chooses an animation effect and its time for an animation item. Every
// effect shows as a small sign on three pages; the one under the mouse
// plays. An empty square cannot be chosen: clicking it only beeps.
class AnimationWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPages = 3;

  explicit AnimationWindow(AppContext& context, QWidget* parent = nullptr);
  ~AnimationWindow() override;

  // Shows the window for `value`; the chosen position and time on accept.
  std::optional<AnimationValue> Edit(const AnimationValue& value);

  // The page grids, for the program's own tests and pictures.
  ThumbnailGrid* Page(int page) const { return grids_[static_cast<size_t>(page)]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ThumbnailGrid* GridOf(int position) const;
  void ApplySignLook();
  void ShowFirstPictures();
  void Click(int position);
  void TimeEdited();

  AppContext& context_;
  Captions captions_;
  AnimationThumbnails players_;
  editor::AnimationChoice choice_;
  QTabWidget* pages_;
  std::array<ThumbnailGrid*, kPages> grids_{};
  ItemSpinBox* time_;
  QPushButton* accept_;
};

}  // namespace ui
