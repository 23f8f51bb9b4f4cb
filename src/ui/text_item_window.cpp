#include "ui/text_item_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

TextItemWindow::TextItemWindow(AppContext& context, TemperatureWindow&, TimeDateWindow&,
                               QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
