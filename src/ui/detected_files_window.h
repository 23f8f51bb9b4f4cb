#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Lists the stored items that use an item about to be deleted.
class DetectedFilesWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DetectedFilesWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
