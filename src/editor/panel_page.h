#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/panel_file.h"
#include "editor/band_layout.h"
#include "editor/entry_source.h"

namespace editor {

class EditorSession;
class Prompter;

// The panel page's list: sequence file names with their slots (0-5 a band
// of the day, 128 the night, 255 not placed yet). Their hours are not kept:
// they are the bands' hours of the schedule in force.
class PanelPage {
 public:
  static constexpr size_t kMaxEntries = 20;

  size_t Count() const { return rows_.size(); }
  const std::vector<content::PanelFileEntry>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

  // A panel read from a file may hold more than kMaxEntries: it keeps them
  // all and takes no more until enough are cut.
  bool Full() const { return rows_.size() >= kMaxEntries; }
  // In front of row `before`, or at the end when it is none or past the end;
  // answers where the row went.
  size_t Insert(content::PanelFileEntry entry, std::optional<size_t> before);
  bool Remove(size_t row);
  void SetSlot(size_t row, int32_t slot);
  // Ascending slot (night entries last); equal slots keep their order.
  void PutInOrder();
  void Replace(std::vector<content::PanelFileEntry> rows) { rows_ = std::move(rows); }

 private:
  std::vector<content::PanelFileEntry> rows_;
};

// What the schedule window answers on accept: the row's slot, and whether
// the user changed anything.
struct SlotChoice {
  int32_t slot = content::kUnplacedSlot;
  bool changed = false;
};

// Opens the schedule window for row `row` of `rows`; nothing on cancel.
class SlotChooser {
 public:
  virtual ~SlotChooser() = default;
  virtual std::optional<SlotChoice> ChooseSlot(const std::vector<content::PanelFileEntry>& rows,
                                               size_t row) = 0;
};

// Adds sequence file `name` to the panel: a double-click is refused while
// the sign plays, and any add past the limit with
// "xxToo much sequences in the panel"; a new row (in front of `before`, or
// last) is placed through the schedule window, whose band layout comes back
// as it was when the window is cancelled (and the row goes). True when the
// entry was added; the list is then in slot order.
bool AddPanelEntry(EditorSession& session, BandLayout& layout, SlotChooser& chooser,
                   Prompter& prompter, const std::string& name, EntrySource source,
                   std::optional<size_t> before);
// Double-click on a row: the schedule window for it; cancel restores the
// layout and the slot. True when the window reported a change.
bool ChangePanelEntry(EditorSession& session, BandLayout& layout, SlotChooser& chooser, size_t row);
// Cut (also the Delete key): nothing without a selected row.
bool CutPanelEntry(EditorSession& session, std::optional<size_t> selected);

// The start and finish column texts of a row under `layout` (the night text
// in both for the night entry).
std::pair<std::string, std::string> PanelRowHours(const content::PanelFileEntry& row,
                                                  const BandLayout& layout,
                                                  const Translate& translate);

// Open: the list becomes the file's entries in file order, and each band
// entry sets its band's width from its hours.
void ReadPanel(EditorSession& session, BandLayout& layout, const std::filesystem::path& file);
// Save: the rows with the hours of `layout`; false when nothing was written.
bool WritePanel(const EditorSession& session, const BandLayout& layout,
                const std::filesystem::path& file);

}  // namespace editor
