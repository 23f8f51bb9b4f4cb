#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Chooses a time or date variable to insert into a text.
class TimeDateWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TimeDateWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
