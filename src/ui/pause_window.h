#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Edits the time of a pause or random item.
class PauseWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PauseWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
