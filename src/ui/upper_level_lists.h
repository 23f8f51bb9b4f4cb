#pragma once

#include <QListWidget>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "editor/entry_source.h"
#include "ui/captions.h"
#include "ui/editor_page.h"
#include "ui/host_prompter.h"

class QAction;
class QMenu;

namespace editor {
class EditorSession;
}

namespace ui {

struct AppContext;
struct Windows;

// The stored items of the level below, one file name a row, dragged out as
// that name.
class StoredFileList : public QListWidget {
  Q_OBJECT

 public:
  static constexpr const char* kMimeType = "application/x-quorel-file-name";
  using QListWidget::QListWidget;

  // Reads `folder` again: the files ending in `extension` (any letter case),
  // by name.
  void ShowFolder(const std::filesystem::path& folder, const std::string& extension);
  static std::string NameOf(const QListWidgetItem* row);

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

// The open item's entries: takes file names dropped from a StoredFileList
// (reporting the row in front of which they landed, the row count below the
// last row), runs Cut on the Delete key, and a press outside the rows
// clears the selection.
class EntryList : public QTreeWidget {
  Q_OBJECT

 public:
  using QTreeWidget::QTreeWidget;
  int DropRow(const QPoint& position) const;

 signals:
  void FileDropped(const QString& name, int before);
  void DeletePressed();

 protected:
  QStringList mimeTypes() const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// What the sequence, panel and calendar pages share: the stored files of the
// level below on the left, the open item's entries on the right, the pop-up
// menu of the entries and the commands that reach them. Each page supplies
// its columns, its rows and its rules.
class UpperLevelPageView : public EditorPage {
  Q_OBJECT

 public:
  UpperLevelPageView(AppContext& context, editor::EditorSession& session, CaptionKeys keys,
                     const char* lowerFolder, const char* lowerExtension, bool offersCopy,
                     QWidget* parent);

  CaptionKeys Keys() const override { return keys_; }
  void Setup() override;
  void Clear() override;
  void ApplyLanguage() override;
  void SetPlaying(bool playing) override;
  void SelectRow(int row) override;

 protected:
  void showEvent(QShowEvent* event) override;

  // A file of the left list added by double-click (appended) or dropped.
  virtual void AddFile(const std::string& name, editor::EntrySource source,
                       std::optional<size_t> before) = 0;
  // A double-click on a row of the entries.
  virtual void ChangeRow(size_t row) = 0;
  virtual void CutRow(std::optional<size_t> selected) = 0;
  virtual void CopyRow(size_t) {}
  virtual void PasteRow(std::optional<size_t>) {}
  virtual bool CanPaste() const { return false; }
  // The texts of each row's columns, from the session.
  virtual QStringList RowTexts(size_t row) const = 0;
  virtual size_t RowCount() const = 0;

  // Shows the session's rows again, selecting `selected` when given.
  void ShowRows(std::optional<int> selected = std::nullopt);
  std::optional<size_t> SelectedRow() const;
  // After an edit: the frame learns that something changed, and whether the
  // number of entries did.
  void AfterEdit(size_t countBefore);
  // Runs one of the rules' edits and shows its outcome: the rows again and
  // the frame told, when it edited or moved the changed flag (a window
  // cancelled after a double-click leaves the item changed). True when it
  // edited.
  bool ShowEdit(const std::function<bool()>& edit);
  // The entries in three columns: the name, stretched, and two centred ones
  // of `width` pixels; `headerKeys` caption them in every language.
  void UseThreeColumns(int width, std::array<const char*, 3> headerKeys);

  AppContext& context_;
  editor::EditorSession& session_;
  HostPrompter prompter_;
  Captions captions_;
  StoredFileList* files_;
  EntryList* entries_;

 private:
  void BuildMenu(bool offersCopy);
  void UpdateMenu();

  CaptionKeys keys_;
  std::string lowerFolder_;
  std::string lowerExtension_;
  QMenu* menu_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  bool playing_ = false;
};

}  // namespace ui
