#include "ui/animation_window.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

AnimationWindow::AnimationWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), captions_(context.language) {}

}  // namespace ui
