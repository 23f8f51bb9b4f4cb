#include "ui/about_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

AboutWindow::AboutWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
