/*
 * Keeps the sequence page's list of dialog names and one copied name, together with the commands
 * that edit the list through a session. Each command that alters the list marks the session
 * changed. Reading and writing hand the whole list to the sequence file functions.
 */
#include "editor/sequence_page.h"

#include <algorithm>

#include "content/sequence_file.h"
#include "editor/editor_session.h"

namespace editor {

void SequencePage::Insert(std::string name, std::optional<size_t> before) {
  // A before past the end is clamped, so the name is appended.
  const size_t at = std::min(before.value_or(names_.size()), names_.size());
  names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), std::move(name));
}

bool SequencePage::Remove(size_t row) {
  if (row >= names_.size()) return false;
  names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

void SequencePage::Copy(size_t row) {
  // An out-of-range row keeps the earlier copy.
  if (row < names_.size()) copied_ = names_[row];
}

bool AddDialogToSequence(EditorSession& session, Prompter& prompter, const std::string& name,
                         EntrySource source, std::optional<size_t> before) {
  // Only a double-click passes the play check; both sources mark the session changed before the
  // insert.
  if (source == EntrySource::DoubleClick && !session.AllowedUnlessPlaying(prompter)) return false;
  session.MarkChanged();
  session.Sequences().Insert(name, before);
  return true;
}

size_t CutSequenceRow(EditorSession& session, std::optional<size_t> selected, size_t currentRow) {
  SequencePage& page = session.Sequences();
  // Without a selection nothing is removed, but the session is still marked changed.
  if (selected) page.Remove(*selected);
  session.MarkChanged();
  if (page.Count() == 0) return 0;
  // Keeps the current row and clamps it to the new last row: with 3 rows and current row 2, a cut
  // leaves 2 rows and gives 1.
  return std::min(currentRow, page.Count() - 1);
}

void CopySequenceRow(EditorSession& session, size_t selected) {
  session.Sequences().Copy(selected);
}

bool PasteSequenceRow(EditorSession& session, std::optional<size_t> selected) {
  SequencePage& page = session.Sequences();
  // With nothing copied there is no paste and no change mark.
  if (!page.Copied()) return false;
  page.Insert(*page.Copied(), selected);
  session.MarkChanged();
  return true;
}

void ReadSequence(EditorSession& session, const std::filesystem::path& file) {
  session.Sequences().Replace(content::LoadSequenceFile(file));
}

bool WriteSequence(const EditorSession& session, const std::filesystem::path& file) {
  return content::SaveSequenceFile(file, session.Sequences().Names());
}

}  // namespace editor
