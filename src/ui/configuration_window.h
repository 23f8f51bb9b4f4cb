#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// The settings: language, sign model and LED colours, serial port.
class ConfigurationWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConfigurationWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
