#include "ui/upper_level_pages.h"

#include "ui/calendar_page_view.h"
#include "ui/panel_page_view.h"
#include "ui/sequence_page_view.h"
#include "ui/windows.h"

namespace ui {

std::unique_ptr<EditorPage> MakeUpperLevelPage(content::ContentKind kind, AppContext& context,
                                               Windows& windows, editor::EditorSession& session,
                                               QWidget* parent) {
  switch (kind) {
    case content::ContentKind::Sequence:
      return std::make_unique<SequencePageView>(context, session, parent);
    case content::ContentKind::Panel:
      if (windows.panelSchedule == nullptr) return nullptr;
      return std::make_unique<PanelPageView>(context, *windows.panelSchedule, session, parent);
    case content::ContentKind::Calendar:
      if (windows.calendarEntry == nullptr) return nullptr;
      return std::make_unique<CalendarPageView>(context, *windows.calendarEntry, session, parent);
    case content::ContentKind::Dialog:
      break;
  }
  return nullptr;
}

}  // namespace ui
