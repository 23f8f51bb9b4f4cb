#pragma once

#include "ui/upper_level_lists.h"

namespace ui {

struct Windows;

// The calendar page: the stored panels on the left, the calendar's panels
// with their dates on the right, in date order. The calendar entry window
// sets each entry's dates and mode.
class CalendarPageView : public UpperLevelPageView {
  Q_OBJECT

 public:
  // The calendar entry window is looked up in `windows` when it is needed,
  // so the page may be made before it.
  CalendarPageView(AppContext& context, Windows& windows, editor::EditorSession& session,
                   QWidget* parent = nullptr);

  void Load(const std::filesystem::path& file) override;
  bool Save(const std::filesystem::path& file) override;

 protected:
  void AddFile(const std::string& name, editor::EntrySource source,
               std::optional<size_t> before) override;
  void ChangeRow(size_t row) override;
  void CutRow(std::optional<size_t> selected) override;
  QStringList RowTexts(size_t row) const override;
  size_t RowCount() const override;

 private:
  Windows& windows_;
};

}  // namespace ui
