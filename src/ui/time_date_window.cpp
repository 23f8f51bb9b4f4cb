#include "ui/time_date_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

TimeDateWindow::TimeDateWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
