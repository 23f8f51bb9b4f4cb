#include "ui/upper_level_pages.h"

#include "ui/calendar_page_view.h"
#include "ui/panel_page_view.h"
#include "ui/sequence_page_view.h"

namespace ui {

std::unique_ptr<EditorPage> MakeUpperLevelPage(content::ContentKind kind, AppContext& context,
                                               Windows& windows, editor::EditorSession& session,
                                               QWidget* parent) {
  switch (kind) {
    case content::ContentKind::Sequence:
      return std::make_unique<SequencePageView>(context, session, parent);
    // Their windows may not exist yet (they are made after the main window
    // that holds the frame): the pages find them when they are needed.
    case content::ContentKind::Panel:
      return std::make_unique<PanelPageView>(context, windows, session, parent);
    case content::ContentKind::Calendar:
      return std::make_unique<CalendarPageView>(context, windows, session, parent);
    case content::ContentKind::Dialog:
      break;
  }
  return nullptr;
}

}  // namespace ui
