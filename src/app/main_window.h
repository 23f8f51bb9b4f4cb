#pragma once

#include <QMainWindow>
#include <QTimer>

#include "ui/sign_view.h"

namespace app {

// The program's window: for now the on-screen sign with the configured
// model and colours, playing a moving test pattern.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

 private:
  void ShowNextPatternStep();

  ui::SignView* sign_;
  QTimer patternTimer_;
  int patternStep_ = 0;
};

}  // namespace app
