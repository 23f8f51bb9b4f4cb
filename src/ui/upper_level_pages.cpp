#include "ui/upper_level_pages.h"

namespace ui {

// The three pages are not written yet: the frame shows none until then.
std::unique_ptr<EditorPage> MakeUpperLevelPage(content::ContentKind, AppContext&, Windows&,
                                               editor::EditorSession&, QWidget*) {
  return nullptr;
}

}  // namespace ui
