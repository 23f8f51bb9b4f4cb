#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Shows the program's name, version and authors.
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
