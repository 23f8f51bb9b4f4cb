#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Asks for the name of a copy of a stored item.
class CopyNameWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CopyNameWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
