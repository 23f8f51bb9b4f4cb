#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Places a panel entry in a band of the day or the night, and moves the bands' limits.
class PanelScheduleWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PanelScheduleWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
