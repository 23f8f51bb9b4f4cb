#pragma once

#include "ui/upper_level_lists.h"

namespace ui {

// The sequence page: the stored dialogs on the left, the sequence's dialogs
// in play order on the right. Rows are copied and pasted; a click on a row
// is where the sign starts playing.
class SequencePageView : public UpperLevelPageView {
  Q_OBJECT

 public:
  SequencePageView(AppContext& context, editor::EditorSession& session, QWidget* parent = nullptr);

  void Load(const std::filesystem::path& file) override;
  bool Save(const std::filesystem::path& file) override;
  void SelectRow(int row) override;

 protected:
  void AddFile(const std::string& name, editor::EntrySource source,
               std::optional<size_t> before) override;
  void ChangeRow(size_t) override {}
  void CutRow(std::optional<size_t> selected) override;
  void CopyRow(size_t row) override;
  void PasteRow(std::optional<size_t> selected) override;
  bool CanPaste() const override;
  QStringList RowTexts(size_t row) const override;
  size_t RowCount() const override;

 private:
  // The row the sign shows or will start from.
  size_t currentRow_ = 0;
};

}  // namespace ui
