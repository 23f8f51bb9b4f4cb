#pragma once

#include <QDialog>

#include "ui/captions.h"

class QLabel;

namespace ui {

struct AppContext;

// Names the program and shows its version from the settings ("Version").
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  // The window's size, centred on the screen.
  static constexpr int kWidth = 340;
  static constexpr int kHeight = 192;

  explicit AboutWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window modally through the context's dialog host.
  void ShowModal();
  // "xxVersion", one blank and the configured version, as shown.
  QString VersionLine() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& context_;
  Captions captions_;
  QLabel* version_ = nullptr;
};

}  // namespace ui
