#include "app/main_window.h"

#include "qt/qt_messages.h"
#include "render/sign_geometry.h"
#include "settings/configuration.h"
#include "settings/language.h"

namespace app {

namespace {

constexpr int kPatternIntervalMs = 40;
constexpr int kBandPeriod = 16;  // LEDs between two lit diagonal bands
constexpr int kBandWidth = 4;

// Diagonal bands of lit LEDs that move one LED down-right per step.
render::LedFrame DiagonalSweep(int step) {
  render::LedFrame frame;
  for (int column = 0; column < render::kFrameColumns; ++column) {
    for (int row = 0; row < render::kFrameRows; ++row) {
      const int phase = ((column + row - step) % kBandPeriod + kBandPeriod) % kBandPeriod;
      frame.Set(column, row, phase < kBandWidth);
    }
  }
  return frame;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  const settings::CConfiguration& config = settings::TheConfiguration();
  sign_ = new ui::SignView(config.GetInt("ModelSelected"),
                           render::LedColour(config.GetInt("InternalLedSelected")),
                           render::LedColour(config.GetInt("ExternalLedSelected")), this);
  setCentralWidget(sign_);
  setWindowTitle(qtseam::FromCore(settings::TheLanguage().Translate("xxApplication Name")));

  connect(&patternTimer_, &QTimer::timeout, this, &MainWindow::ShowNextPatternStep);
  patternTimer_.start(kPatternIntervalMs);
}

void MainWindow::ShowNextPatternStep() {
  sign_->SetFrame(DiagonalSweep(patternStep_));
  patternStep_ = (patternStep_ + 1) % kBandPeriod;
}

}  // namespace app
