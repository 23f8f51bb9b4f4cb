#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;
class TemperatureWindow;
class TimeDateWindow;

// Edits a text item: its text, movement, speed and font.
class TextItemWindow : public QDialog {
  Q_OBJECT

 public:
  TextItemWindow(AppContext& context, TemperatureWindow& temperature, TimeDateWindow& timeDate,
                 QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
