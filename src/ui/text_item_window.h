#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Edits a text item: its text, movement, speed and font.
class TextItemWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TextItemWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
