#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Sends the configuration, the open item or new firmware into the sign.
class ConnectionWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConnectionWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
