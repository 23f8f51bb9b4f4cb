#pragma once

#include <QListWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "content/content_kind.h"

namespace ui {

// The stored items of one kind: the files of the kind's folder with its
// extension, by name. The list is read when the kind is set and on Refresh,
// not while the folder changes, so an entry taken out stays out until then.
// Double-click asks to open the file, the Delete key asks to delete it.
class FileList : public QListWidget {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  // Lists the items of `kind` below `startDirectory`.
  void ShowKind(const std::filesystem::path& startDirectory, content::ContentKind kind);
  content::ContentKind Kind() const { return kind_; }
  std::filesystem::path Folder() const;
  // Reads the folder again, keeping the selected name when it is still there.
  void Refresh();

  // The selected entry's file name (as stored, Windows-1252) and full path.
  std::optional<std::string> SelectedName() const;
  std::optional<std::filesystem::path> SelectedPath() const;
  // Selects the entry of `name`; false when it is not listed.
  bool Select(const std::string& name);
  // Takes the selected entry out of the list (not off the disk).
  void RemoveSelected();
  // Every entry's file name, in list order.
  std::vector<std::string> Names() const;

 signals:
  void OpenRequested(const std::filesystem::path& file);
  void DeleteRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill(const std::optional<std::string>& keepSelected);

  std::filesystem::path startDirectory_;
  content::ContentKind kind_ = content::ContentKind::Dialog;
};

}  // namespace ui
