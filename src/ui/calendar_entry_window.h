#pragma once

#include <QDialog>

#include "ui/captions.h"

namespace ui {

struct AppContext;

// Sets the dates and mode of a calendar entry.
class CalendarEntryWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CalendarEntryWindow(AppContext& context, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
