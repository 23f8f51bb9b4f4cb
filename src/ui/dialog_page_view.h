#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <optional>

#include "content/dialog_item.h"
#include "ui/captions.h"
#include "ui/editor_page.h"

class QAction;
class QMenu;
class QToolButton;

namespace editor {
class EditorSession;
class Prompter;
}  // namespace editor

namespace ui {

struct AppContext;
struct Windows;

// The available kinds: one row per item kind, dragged out as the kind's
// number so that the dialog list knows what was dropped.
class ItemKindList : public QListWidget {
  Q_OBJECT

 public:
  static constexpr const char* kMimeType = "application/x-quorel-item-kind";
  using QListWidget::QListWidget;

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

// The dialog list: rows dragged within it carry their row number, and a kind
// dropped from the available kinds is an add. Both report the row in front
// of which the drop landed (the row count below the last row).
class DialogItemList : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr const char* kMimeType = "application/x-quorel-dialog-row";
  using QTableWidget::QTableWidget;

  // The row in front of which a drop at `position` (viewport coordinates)
  // lands.
  int DropRow(const QPoint& position) const;

 signals:
  void RowDropped(int from, int before);
  void KindDropped(int kind, int before);

 protected:
  QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// The dialog page of the editor frame: the four item kinds on the left, the
// items of the open dialog on the right, the two arrows between them. The
// rules live in the session's dialog page; this shows its rows and opens the
// item windows.
class DialogPageView : public EditorPage {
  Q_OBJECT

 public:
  DialogPageView(AppContext& context, Windows& windows, editor::EditorSession& session,
                 editor::Prompter& prompter, QWidget* parent = nullptr);

  CaptionKeys Keys() const override;
  void Setup() override;
  void Clear() override;
  void Load(const std::filesystem::path& file) override;
  bool Save(const std::filesystem::path& file) override;
  void ApplyLanguage() override;
  void SetPlaying(bool playing) override;
  void SelectRow(int row) override;

  // The picture of an item kind (pause, text, animation, random), 32 x 32.
  static QIcon KindPicture(uint8_t kind);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildKindList();
  void BuildDialogList();
  QWidget* BuildArrows();
  void BuildMenus();

  // The commands.
  void AddKind(uint8_t kind, int before, bool byDrop);
  std::optional<content::DialogItem> AskNewItem(uint8_t kind);
  void EditRow(int row);
  std::optional<content::DialogItem> AskEditedItem(const content::DialogItem& item);
  void MoveRow(bool up);
  void DragRow(int from, int before);
  void CutRow();
  void CopyRow();
  void PasteRow();

  void ShowRows(std::optional<int> selected = std::nullopt);
  void FillRow(int row, const content::DialogItem& item);
  std::optional<int> SelectedRow() const;
  void UpdateControls();
  void AfterEdit(std::optional<size_t> row, bool playable);

  AppContext& context_;
  Windows& windows_;
  editor::EditorSession& session_;
  editor::Prompter& prompter_;
  Captions captions_;
  ItemKindList* kinds_;
  DialogItemList* list_;
  QToolButton* up_;
  QToolButton* down_;
  QMenu* kindMenu_;
  QAction* add_;
  QMenu* listMenu_;
  QAction* cut_;
  QAction* copy_;
  QAction* paste_;
  bool playing_ = false;
};

}  // namespace ui
