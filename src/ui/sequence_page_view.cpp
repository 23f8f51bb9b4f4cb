/*
 * The sequence page of the editor: a single list of the sequence's dialog names, edited through
 * the editor's sequence rules. currentRow_ keeps the row the sign starts from. A clicked row,
 * SelectRow and cuts set it, and Load puts it back to 0. Edits that add rows or empty the list
 * emit PlayableChanged.
 */
#include "ui/sequence_page_view.h"

#include <algorithm>

#include "editor/editor_session.h"
#include "editor/sequence_page.h"

namespace ui {

SequencePageView::SequencePageView(AppContext& context, editor::EditorSession& session,
                                   QWidget* parent)
    : UpperLevelPageView(context, session,
                         {"xxSequencesInformation", "xxNewSequence", "xxSaveSequence",
                          "xxOpenSequence", "xxDialogsAvailable", "xxSelectedDialog"},
                         "Dialogs", ".dlg", true, parent) {
  entries_->setColumnCount(1);
  entries_->setHeaderHidden(true);
  connect(this, &EditorPage::RowChosen, this,
          [this](int row) { currentRow_ = static_cast<size_t>(std::max(row, 0)); });
}

void SequencePageView::Load(const std::filesystem::path& file) {
  editor::ReadSequence(session_, file);
  currentRow_ = 0;
  ShowRows();
  emit CountChanged();
  emit PlayableChanged(RowCount() > 0);
}

bool SequencePageView::Save(const std::filesystem::path& file) {
  return editor::WriteSequence(session_, file);
}

void SequencePageView::SelectRow(int row) {
  // A negative row leaves the start row as it was, while the base still receives it.
  if (row >= 0) currentRow_ = static_cast<size_t>(row);
  UpperLevelPageView::SelectRow(row);
}

void SequencePageView::AddFile(const std::string& name, editor::EntrySource source,
                               std::optional<size_t> before) {
  if (ShowEdit(
          [&] { return editor::AddDialogToSequence(session_, prompter_, name, source, before); })) {
    emit PlayableChanged(true);
  }
}

void SequencePageView::CutRow(std::optional<size_t> selected) {
  const size_t countBefore = RowCount();
  // The cut rule works out the new start row from the old one.
  currentRow_ = editor::CutSequenceRow(session_, selected, currentRow_);
  ShowRows();
  AfterEdit(countBefore);
  // Playable is cleared only when the last row goes; an add or a paste sets it again.
  if (RowCount() == 0) emit PlayableChanged(false);
}

void SequencePageView::CopyRow(size_t row) {
  // Copying leaves the list unchanged, so there is no redraw and no edit signal.
  editor::CopySequenceRow(session_, row);
}

void SequencePageView::PasteRow(std::optional<size_t> selected) {
  if (ShowEdit([&] { return editor::PasteSequenceRow(session_, selected); })) {
    emit PlayableChanged(true);
  }
}

bool SequencePageView::CanPaste() const {
  return session_.Sequences().Copied().has_value();
}

QStringList SequencePageView::RowTexts(size_t row) const {
  return {QString::fromStdString(session_.Sequences().Names().at(row))};
}

size_t SequencePageView::RowCount() const {
  return session_.Sequences().Count();
}

}  // namespace ui
