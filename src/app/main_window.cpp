#include "app/main_window.h"

#include "app/sequence_player.h"
#include "content/sequence_file.h"
#include "qt/qt_messages.h"
#include "render/playback_engine.h"
#include "settings/language_tables.h"

namespace app {

namespace {

constexpr int kPatternIntervalMs = 40;
constexpr char kSampleSequence[] = "Demo.squ";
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

MainWindow::MainWindow(const std::filesystem::path& startDirectory, QWidget* parent)
    : QMainWindow(parent) {
  const render::SignLook look = render::SignLook::FromConfiguration();
  sign_ = new ui::SignView(look.model, look.innerColour, look.outerColour, this);
  setCentralWidget(sign_);
  setWindowTitle(qtseam::FromCore(settings::TheLanguage().Translate("xxApplication Name")));

  if (PlaySampleSequence(startDirectory)) return;
  connect(&patternTimer_, &QTimer::timeout, this, &MainWindow::ShowNextPatternStep);
  patternTimer_.start(kPatternIntervalMs);
}

bool MainWindow::PlaySampleSequence(const std::filesystem::path& startDirectory) {
  const std::filesystem::path sequence = startDirectory / "Sequences" / kSampleSequence;
  std::error_code error;
  if (!std::filesystem::is_regular_file(sequence, error)) return false;
  std::vector<std::string> dialogs = content::LoadSequenceFile(sequence);
  if (dialogs.empty()) return false;
  player_ = new SequencePlayer(startDirectory, std::move(dialogs), sign_, this);
  player_->Start();
  return true;
}

void MainWindow::ShowNextPatternStep() {
  sign_->SetFrame(DiagonalSweep(patternStep_));
  patternStep_ = (patternStep_ + 1) % kBandPeriod;
}

}  // namespace app
