#pragma once

#include "ui/upper_level_lists.h"

namespace ui {

class CalendarEntryWindow;

// The calendar page: the stored panels on the left, the calendar's panels
// with their dates on the right, in date order. The calendar entry window
// sets each entry's dates and mode.
class CalendarPageView : public UpperLevelPageView {
  Q_OBJECT

 public:
  CalendarPageView(AppContext& context, CalendarEntryWindow& entryWindow,
                   editor::EditorSession& session, QWidget* parent = nullptr);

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
  CalendarEntryWindow& entryWindow_;
};

}  // namespace ui
