#pragma once

#include <QDialog>
#include <optional>

#include "ui/captions.h"

class QPushButton;

namespace ui {

struct AppContext;
class ItemSpinBox;

// Edits the time of a pause or random item.
class PauseWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PauseWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window with `time` in a field that goes from `minimum` to
  // `maximum` in steps of `step`; the time accepted, or nothing on cancel.
  std::optional<int> Edit(int time, int step, int minimum, int maximum);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& context_;
  Captions captions_;
  ItemSpinBox* seconds_;
  QPushButton* accept_;
};

}  // namespace ui
