#include "ui/pause_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

PauseWindow::PauseWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
