#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "transfer/port_discovery.h"
#include "ui/captions.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace ui {

struct AppContext;

// The settings: language, sign model and LED colours, serial port. There is
// no accept or cancel: every choice is written to the settings file at once,
// and a model or colour change rebuilds the on-screen signs at once.
class ConfigurationWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConfigurationWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window modally on its languages page.
  void ShowLanguagesPage();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildLanguagePage();
  QWidget* BuildPanelPage();
  QWidget* BuildPortPage();
  void RegisterCaptions();

  void FillLanguageList();
  void FillModelGroup();
  void FillColourLists();
  void FillPortList();

  void LanguageChosen(int position);
  void ModelChosen(int position);
  void ColourChosen(const char* setting, int position);
  void PortChosen(int position);
  // Stores a 1-based choice and writes the settings file.
  void Store(const char* setting, int position);

  AppContext& context_;
  Captions captions_;
  QTabWidget* pages_;
  QWidget* languagePage_;
  QWidget* panelPage_;
  QWidget* portPage_;
  QLabel* languageLabel_;
  QComboBox* languages_;
  QGroupBox* modelGroup_;
  QVBoxLayout* modelButtons_;
  QButtonGroup* models_;
  QGroupBox* colourGroup_;
  QLabel* outerLabel_;
  QComboBox* outerColours_;
  QLabel* innerLabel_;
  QComboBox* innerColours_;
  QLabel* portLabel_;
  QComboBox* ports_;
  QPushButton* close_;
  std::vector<devicelink::PortDiscovery::SerialPortInfo> portsFound_;
};

}  // namespace ui
