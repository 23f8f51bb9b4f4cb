#pragma once

#include "editor/band_layout.h"
#include "ui/upper_level_lists.h"

namespace ui {

struct Windows;

// The panel page: the stored sequences on the left, the panel's sequences
// with their band's hours (or the night) on the right. The schedule window
// places each entry and holds the band layout the hours come from.
class PanelPageView : public UpperLevelPageView {
  Q_OBJECT

 public:
  // The schedule window is looked up in `windows` when it is needed, so the
  // page may be made before it.
  PanelPageView(AppContext& context, Windows& windows, editor::EditorSession& session,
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
  // The band layout of the schedule window (a default one while there is
  // no such window).
  editor::BandLayout& Layout();
  const editor::BandLayout& Layout() const;

  Windows& windows_;
  editor::BandLayout noWindowLayout_;
};

}  // namespace ui
