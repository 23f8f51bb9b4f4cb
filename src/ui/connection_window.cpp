#include "ui/connection_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

ConnectionWindow::ConnectionWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
