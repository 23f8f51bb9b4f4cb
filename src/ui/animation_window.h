#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Chooses an animation effect and its time for an animation item.
class AnimationWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AnimationWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
