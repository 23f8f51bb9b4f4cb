/*
 * Lists the stored files of one kind and turns list actions into requests. ShowKind and Refresh
 * rebuild the entries through Fill from content::StoredItemNames. Each entry shows a converted
 * name but keeps the stored bytes under kNameRole, and every lookup, selection and path is built
 * from those bytes, not from the shown text. Double-click and Delete only emit signals, leaving
 * opening and deleting to whoever listens.
 */
#include "ui/file_list.h"

#include <QKeyEvent>

#include "content/stored_items.h"
#include "qt/qt_messages.h"

namespace ui {

namespace {

// Where each entry keeps its file name as stored.
constexpr int kNameRole = Qt::UserRole;

// Reads the stored bytes, so an entry whose shown text differs after conversion still maps back to
// its file.
std::string NameOf(const QListWidgetItem& item) {
  return item.data(kNameRole).toByteArray().toStdString();
}

}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit OpenRequested(Folder() / NameOf(*item)); });
}

void FileList::ShowKind(const std::filesystem::path& startDirectory, content::ContentKind kind) {
  startDirectory_ = startDirectory;
  kind_ = kind;
  // No selection is carried over from the previous kind.
  Fill(std::nullopt);
}

std::filesystem::path FileList::Folder() const {
  return startDirectory_ / content::FolderName(kind_);
}

void FileList::Refresh() {
  Fill(SelectedName());
}

void FileList::Fill(const std::optional<std::string>& keepSelected) {
  // clear() also drops the selection, which is why Refresh hands the old name in to pick it again.
  clear();
  for (const std::string& name : content::StoredItemNames(startDirectory_, kind_)) {
    auto* item = new QListWidgetItem(qtseam::FromCore(name), this);
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
  if (keepSelected) Select(*keepSelected);
}

std::optional<std::string> FileList::SelectedName() const {
  const QList<QListWidgetItem*> chosen = selectedItems();
  if (chosen.isEmpty()) return std::nullopt;
  return NameOf(*chosen.front());
}

std::optional<std::filesystem::path> FileList::SelectedPath() const {
  const std::optional<std::string> name = SelectedName();
  if (!name) return std::nullopt;
  return Folder() / *name;
}

bool FileList::Select(const std::string& name) {
  for (int row = 0; row < count(); ++row) {
    if (NameOf(*item(row)) == name) {
      setCurrentRow(row);
      return true;
    }
  }
  return false;
}

void FileList::RemoveSelected() {
  const QList<QListWidgetItem*> chosen = selectedItems();
  if (!chosen.isEmpty()) delete takeItem(row(chosen.front()));
}

std::vector<std::string> FileList::Names() const {
  std::vector<std::string> names;
  for (int row = 0; row < count(); ++row) names.push_back(NameOf(*item(row)));
  return names;
}

void FileList::keyPressEvent(QKeyEvent* event) {
  // The key is consumed here, so the base list never sees Delete.
  if (event->key() == Qt::Key_Delete) {
    emit DeleteRequested();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ui
