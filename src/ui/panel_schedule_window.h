#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "content/panel_file.h"
#include "editor/band_layout.h"
#include "editor/panel_page.h"
#include "ui/captions.h"

class QCheckBox;
class QPushButton;

namespace ui {

struct AppContext;
class BandBar;

// Places a panel entry in a band of the day or the night, and moves the
// bands' limits. The band layout belongs to this window and lives as long
// as it does, so every panel of the run shares it: reading a panel moves it,
// and the hours written into a panel come from it.
class PanelScheduleWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PanelScheduleWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window, modal, for row `row` of the panel's `rows` (the other
  // rows colour the bands they use). On accept, the row's slot and whether
  // the user changed anything; nothing on cancel. The layout is left as the
  // user left it either way: the caller keeps a copy (SaveLayout) to give
  // back on cancel.
  std::optional<editor::SlotChoice> Place(const std::vector<content::PanelFileEntry>& rows,
                                          size_t row);

  editor::BandLayout& Layout() { return layout_; }
  const editor::BandLayout& Layout() const { return layout_; }
  void SaveLayout() { layout_.SaveLayout(); }
  void RestoreLayout() { layout_.RestoreLayout(); }
  int BandMinutes(int slot, bool finish) const { return layout_.BandMinutes(slot, finish); }
  // The night text for the night slot, else the band's start or finish.
  std::string SlotText(int slot, bool finish) const;
  void SetBandDuration(int slot, int minutes) { layout_.SetBandDuration(slot, minutes); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPlacement();

  AppContext& context_;
  Captions captions_;
  editor::BandLayout layout_;
  std::optional<editor::SlotPlacement> placement_;
  std::vector<content::PanelFileEntry> rows_;
  size_t row_ = 0;
  BandBar* bar_;
  QCheckBox* default_;
  QCheckBox* night_;
  QPushButton* accept_;
  QPushButton* cancel_;
};

}  // namespace ui
