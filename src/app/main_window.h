#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>

#include "ui/sign_view.h"

namespace app {

class SequencePlayer;

// The program's window: for now the on-screen sign with the configured
// model and colours, playing the sample sequence of the start directory,
// or a moving test pattern when there is none.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const std::filesystem::path& startDirectory, QWidget* parent = nullptr);

 private:
  bool PlaySampleSequence(const std::filesystem::path& startDirectory);
  void ShowNextPatternStep();

  ui::SignView* sign_;
  SequencePlayer* player_ = nullptr;
  QTimer patternTimer_;
  int patternStep_ = 0;
};

}  // namespace app
