/*
 * Keeps the panel's rows and runs its commands on a session, a band layout and the schedule
 * window. To add or change a row, the layout is saved and the SlotChooser places the row. On
 * cancel, or when the slot is not a band or the night, the layout is restored and a newly added
 * row is removed. An accepted slot is written, the session may be marked changed, and the list is
 * sorted by slot again. Reading and writing go through the panel file functions, with the layout
 * supplying the band hours.
 */
#include "editor/panel_page.h"

#include <algorithm>

#include "content/list_order.h"
#include "editor/band_layout.h"
#include "editor/editor_session.h"
#include "editor/prompter.h"

namespace editor {

namespace {

// Only a band or the night can be stored; the window offers Accept only then.
bool IsPlaced(int32_t slot) {
  // kUnplacedSlot and any other value fail this test.
  return (slot >= 0 && slot < content::kBandCount) || slot == content::kNightSlot;
}

}  // namespace

size_t PanelPage::Insert(content::PanelFileEntry entry, std::optional<size_t> before) {
  // A before past the end is clamped: with 3 rows, before 7 gives 3, an append.
  const size_t at = std::min(before.value_or(rows_.size()), rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return at;
}

bool PanelPage::Remove(size_t row) {
  if (row >= rows_.size()) return false;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

void PanelPage::SetSlot(size_t row, int32_t slot) {
  if (row < rows_.size()) rows_[row].slot = slot;
}

void PanelPage::PutInOrder() {
  content::PutInOrder(rows_, [](const content::PanelFileEntry& row) { return row.slot; });
}

bool AddPanelEntry(EditorSession& session, BandLayout& layout, SlotChooser& chooser,
                   Prompter& prompter, const std::string& name, EntrySource source,
                   std::optional<size_t> before) {
  if (source == EntrySource::DoubleClick) {
    if (!session.AllowedUnlessPlaying(prompter)) return false;
    // A double-click marks the item changed before the window opens, so a later cancel leaves it
    // changed.
    session.MarkChanged();
  }
  PanelPage& page = session.Panels();
  if (page.Full()) {
    prompter.ShowError("xxToo much sequences in the panel");
    return false;
  }
  content::PanelFileEntry entry;
  entry.name = name;
  const size_t row = page.Insert(std::move(entry), before);
  // Saved after the insert and before the window, since the window may alter band widths that a
  // cancel must undo.
  layout.SaveLayout();
  const std::optional<SlotChoice> choice = chooser.ChooseSlot(page.Rows(), row);
  if (!choice || !IsPlaced(choice->slot)) {
    layout.RestoreLayout();
    // The index returned by Insert is still valid, because nothing has moved rows since then.
    page.Remove(row);
    return false;
  }
  page.SetSlot(row, choice->slot);
  // This also covers drops, which are not marked before the window is accepted.
  session.MarkChanged();
  // Sorting runs after the slot is set, so the row may move away from the row index.
  page.PutInOrder();
  return true;
}

bool ChangePanelEntry(EditorSession& session, BandLayout& layout, SlotChooser& chooser,
                      size_t row) {
  PanelPage& page = session.Panels();
  if (row >= page.Count()) return false;
  layout.SaveLayout();
  const std::optional<SlotChoice> choice = chooser.ChooseSlot(page.Rows(), row);
  if (!choice || !IsPlaced(choice->slot)) {
    // The slot was never written, so only the layout needs restoring.
    layout.RestoreLayout();
    return false;
  }
  page.SetSlot(row, choice->slot);
  // An accept without changes still sorts the list but does not mark the session.
  if (choice->changed) session.MarkChanged();
  page.PutInOrder();
  return choice->changed;
}

bool CutPanelEntry(EditorSession& session, std::optional<size_t> selected) {
  // An absent or out-of-range row removes nothing and marks nothing.
  if (!selected || !session.Panels().Remove(*selected)) return false;
  session.MarkChanged();
  return true;
}

std::pair<std::string, std::string> PanelRowHours(const content::PanelFileEntry& row,
                                                  const BandLayout& layout,
                                                  const Translate& translate) {
  // The flag is false for the start column and true for the finish column.
  return {layout.SlotText(row.slot, false, translate), layout.SlotText(row.slot, true, translate)};
}

void ReadPanel(EditorSession& session, BandLayout& layout, const std::filesystem::path& file) {
  session.Panels().Replace(content::LoadPanelFile(file, layout.Bands()));
}

bool WritePanel(const EditorSession& session, const BandLayout& layout,
                const std::filesystem::path& file) {
  return content::SavePanelFile(file, session.Panels().Rows(), layout.Bands());
}

}  // namespace editor
