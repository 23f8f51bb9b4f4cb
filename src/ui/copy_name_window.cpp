#include "ui/copy_name_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

CopyNameWindow::CopyNameWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
