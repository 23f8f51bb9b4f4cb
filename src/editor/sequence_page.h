#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/entry_source.h"

namespace editor {

class EditorSession;
class Prompter;

// The sequence page's list: dialog file names (with extension), in play
// order, and the name Copy remembered for Paste.
class SequencePage {
 public:
  size_t Count() const { return names_.size(); }
  const std::vector<std::string>& Names() const { return names_; }
  // Page setup: no rows, and Paste waits for the next Copy.
  void Clear() {
    names_.clear();
    copied_.reset();
  }

  // In front of row `before`, or at the end when it is none or past the end.
  void Insert(std::string name, std::optional<size_t> before);
  // False when there is no such row.
  bool Remove(size_t row);
  void Copy(size_t row);
  const std::optional<std::string>& Copied() const { return copied_; }
  void Replace(std::vector<std::string> names) { names_ = std::move(names); }

 private:
  std::vector<std::string> names_;
  std::optional<std::string> copied_;
};

// A dialog file added by double-click (appended; refused while the sign
// plays) or dropped (in front of the row under the pointer, or appended below
// the last row). True when it was added, which is an edit.
bool AddDialogToSequence(EditorSession& session, Prompter& prompter, const std::string& name,
                         EntrySource source, std::optional<size_t> before);
// Cut (also the Delete key): removes the selected row. Without a selection
// nothing is removed, yet it still counts as an edit. Answers the row the
// sign should continue from: `currentRow`, or the last row when the list got
// shorter than that (0 for an empty list).
size_t CutSequenceRow(EditorSession& session, std::optional<size_t> selected, size_t currentRow);
// Remembers the selected row's name for Paste.
void CopySequenceRow(EditorSession& session, size_t selected);
// Inserts the remembered name in front of the selected row, or appends it;
// false (nothing changed) when nothing was copied.
bool PasteSequenceRow(EditorSession& session, std::optional<size_t> selected);

// Open: the list becomes the file's names; reading faults have been shown.
void ReadSequence(EditorSession& session, const std::filesystem::path& file);
// Save: false (nothing written) when the file could not be written.
bool WriteSequence(const EditorSession& session, const std::filesystem::path& file);

}  // namespace editor
