#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Chooses a temperature variable to insert into a text.
class TemperatureWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TemperatureWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
