#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui/captions.h"

class QLabel;
class QListWidget;

namespace ui {

struct AppContext;

// Lists the stored items that still name an item the person wanted to
// delete; nothing was deleted.
class DetectedFilesWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DetectedFilesWindow(AppContext& context, QWidget* parent = nullptr);

  // The item that could not be deleted and the files that name it (file
  // names as stored, Windows-1252); shown modally.
  void ShowUsers(const std::string& itemName, const std::vector<std::string>& users);

  // "xxFilesCanNotBeDeleted" with the item's name in place of its %s.
  QString Explanation() const;
  QStringList Lines() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& context_;
  Captions captions_;
  std::string itemName_;
  QLabel* explanation_ = nullptr;
  QListWidget* files_ = nullptr;
};

}  // namespace ui
