#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/content_kind.h"
#include "editor/connection_plan.h"
#include "image/image_linker.h"
#include "ui/captions.h"
#include "ui/transfer_runner.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QTimer;
class QTreeWidget;

namespace devicelink {
class BootLoader;
}
namespace editor {
struct ImageSummary;
}

namespace ui {

struct AppContext;

// Sends the configuration, the open item or new firmware into the sign.
// The serial port is open while the window is shown; transfers run off the
// window's thread (TransferRunner) so that the window and its Cancel button
// stay responsive, and the progress bar follows the bytes the boot loader
// echoed.
class ConnectionWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConnectionWindow(AppContext& context, QWidget* parent = nullptr);
  ~ConnectionWindow() override;

  // Data mode, modal: the sign's configuration block and the device image of
  // the item `itemName` (without extension) of `kind`.
  void SendItem(content::ContentKind kind, const std::string& itemName);
  // Firmware mode, modal: the blocks of an Intel HEX file. A file that cannot
  // be read, or is no firmware, is reported and the window is not shown.
  void SendFirmware(const std::filesystem::path& hexFile);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  enum class Mode { kFirmware, kData };

  void BuildControls();
  void Arrange();
  void FillDisplayLists();
  void RegisterCaptions();
  void ShowDataMode();
  void ShowFirmwareMode();
  bool Busy() const;
  void EnableSettings(bool on);

  // The start button: a transfer, or the cancel of the running one.
  void StartClicked();
  void StartRun();
  void BeginStep();
  void TryStep();
  void TryFinished(bool succeeded);
  void AskToGoOn();
  void FinishRun();
  void CancelRun();
  void ShowProgress();

  // The image of the open item in the loader's data area; false when it is
  // not to be sent (refused by the linker, or the person declined an image
  // with missing items).
  bool PrepareImage(bool firstTry);
  void PrepareConfiguration();
  void ShowSummary(const editor::ImageSummary& summary);
  void RefreshSummary();
  editor::ConnectionControls Controls() const;

  QString Tr(const std::string& key) const;
  editor::TranslateKey Translator() const;

  AppContext& context_;
  Captions captions_;
  devicelink::ImageLinker linker_;
  std::unique_ptr<devicelink::BootLoader> loader_;
  TransferRunner runner_;
  std::optional<editor::TransferRun> run_;

  Mode mode_ = Mode::kData;
  content::ContentKind kind_ = content::ContentKind::Dialog;
  std::string itemName_;
  std::filesystem::path firmwareFile_;
  std::optional<editor::FirmwareFileFacts> firmwareFacts_;
  bool running_ = false;

  QGroupBox* settingsGroup_;
  QLabel* timeLabel_;
  QTimeEdit* timePicker_;
  QLabel* dateLabel_;
  QDateEdit* datePicker_;
  QLabel* modelLabel_;
  QComboBox* modelList_;
  QLabel* languageLabel_;
  QComboBox* languageList_;
  QLabel* modeLabel_;
  QComboBox* modeList_;
  QCheckBox* sendConfiguration_;
  QCheckBox* sendData_;
  QLabel* fileNameLabel_;
  QLabel* fileSizeLabel_;
  QLabel* fileDateLabel_;
  QGroupBox* summaryGroup_;
  QLabel* imageSizeLabel_;
  QTreeWidget* entries_;
  QLabel* problemsLabel_;
  QLabel* progressLabel_;
  QProgressBar* progress_;
  QPushButton* startButton_;
  QPushButton* closeButton_;
  QTimer* progressTimer_;
};

}  // namespace ui
