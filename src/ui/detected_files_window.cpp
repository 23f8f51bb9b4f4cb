#include "ui/detected_files_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

DetectedFilesWindow::DetectedFilesWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
