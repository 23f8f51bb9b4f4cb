#include "ui/editor_frame.h"

#include "settings/language_tables.h"
#include "ui/app_context.h"

namespace ui {

EditorFrame::EditorFrame(AppContext& context, Windows&, QWidget* parent)
    : QWidget(parent), captions_(context.language) {}

}  // namespace ui
