#pragma once

#include <QWidget>
#include <memory>

#include "content/content_kind.h"
#include "ui/editor_page.h"

namespace editor {
class EditorSession;
}

namespace ui {

struct AppContext;
struct Windows;

// The editor frame's pages for sequences, panels and calendars: each lists
// the stored items of the level below on the left and the open item's
// entries on the right. Nothing for dialogs (the frame's own page).
std::unique_ptr<EditorPage> MakeUpperLevelPage(content::ContentKind kind, AppContext& context,
                                               Windows& windows, editor::EditorSession& session,
                                               QWidget* parent);

}  // namespace ui
