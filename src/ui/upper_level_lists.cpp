/*
 * Lists the stored files of a lower level and lets the user drag or double-click them into the
 * open item's entries. StoredFileList reads a folder and places a dragged file's name under a
 * private MIME type. EntryList accepts only that type and reports the name together with the row
 * it landed before. UpperLevelPageView lays out both lists, connects clicks, drops, the Delete key
 * and a pop-up menu to virtual hooks that each page implements, and rebuilds the rows from
 * RowCount and RowTexts after every change. ShowEdit wraps each edit so that the rows and the
 * frame learn of its outcome.
 */
#include "ui/upper_level_lists.h"

#include <QAction>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "editor/editor_session.h"
#include "ui/app_context.h"

namespace ui {

namespace {

constexpr int kFileListWidth = 200;
// The file name is stored under this role as raw bytes, so NameOf returns the bytes the directory
// listing produced, whatever the displayed text shows.
constexpr int kNameRole = Qt::UserRole;

// Compares from the end of both strings, letter case ignored: "A.SEQ" ends with ".seq", while a
// name shorter than the ending never matches.
bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// A null payload, or one without the private type, yields nothing; the name is read back as UTF-8.
std::optional<QString> DroppedName(const QMimeData* mime) {
  const QString type = QString::fromLatin1(StoredFileList::kMimeType);
  if (mime == nullptr || !mime->hasFormat(type)) return std::nullopt;
  return QString::fromUtf8(mime->data(type));
}

}  // namespace

// Uses the error_code overloads, so a missing or unreadable folder gives an empty list instead of
// an exception. An error on any entry, including in is_regular_file, ends the reading; the names
// found until then are still shown.
void StoredFileList::ShowFolder(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(error) && EndsWithIgnoringCase(name, extension)) names.push_back(name);
  }
  // A byte-wise sort, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  // The old rows are cleared only after the folder has been read.
  clear();
  for (const std::string& name : names) {
    auto* row = new QListWidgetItem(QString::fromStdString(name), this);
    row->setData(kNameRole, QByteArray::fromStdString(name));
  }
}

std::string StoredFileList::NameOf(const QListWidgetItem* row) {
  return row == nullptr ? std::string() : row->data(kNameRole).toByteArray().toStdString();
}

// Only the first dragged row's name is carried. With no rows there is no drag data, so no drag
// starts.
QMimeData* StoredFileList::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kMimeType), QByteArray::fromStdString(NameOf(items.first())));
  return mime;
}

// A drop below the last row gives the row count; with four rows that is 4, which appends.
int EntryList::DropRow(const QPoint& position) const {
  const QModelIndex index = indexAt(position);
  return index.isValid() ? index.row() : topLevelItemCount();
}

QStringList EntryList::mimeTypes() const {
  return {QString::fromLatin1(StoredFileList::kMimeType)};
}

// Enter and move events both have to be accepted, or the view refuses the drop while the cursor
// moves over it.
void EntryList::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedName(event->mimeData())) event->acceptProposedAction();
}

void EntryList::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedName(event->mimeData())) event->acceptProposedAction();
}

void EntryList::dropEvent(QDropEvent* event) {
  const auto name = DroppedName(event->mimeData());
  if (!name) return;
  // The rows are rebuilt from the session; the view adds nothing itself.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit FileDropped(*name, DropRow(event->position().toPoint()));
}

void EntryList::keyPressEvent(QKeyEvent* event) {
  // Delete is consumed here and never reaches the tree's own key handling.
  if (event->key() == Qt::Key_Delete) {
    emit DeletePressed();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void EntryList::mousePressEvent(QMouseEvent* event) {
  // Clears the selection before the base handler runs, so Cut and Copy then find no selected row.
  if (!indexAt(event->position().toPoint()).isValid()) clearSelection();
  QTreeWidget::mousePressEvent(event);
}

UpperLevelPageView::UpperLevelPageView(AppContext& context, editor::EditorSession& session,
                                       CaptionKeys keys, const char* lowerFolder,
                                       const char* lowerExtension, bool offersCopy, QWidget* parent)
    : EditorPage(parent),
      context_(context),
      session_(session),
      prompter_(context, this),
      captions_(context.language),
      files_(new StoredFileList(this)),
      entries_(new EntryList(this)),
      keys_(keys),
      lowerFolder_(lowerFolder),
      lowerExtension_(lowerExtension) {
  files_->setFixedWidth(kFileListWidth);
  files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  files_->setDragEnabled(true);
  files_->setDragDropMode(QAbstractItemView::DragOnly);
  files_->setDefaultDropAction(Qt::CopyAction);
  captions_.SetAccessibleName(files_, keys.leftPanel);

  entries_->setRootIsDecorated(false);
  entries_->setUniformRowHeights(true);
  entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  entries_->setSelectionMode(QAbstractItemView::SingleSelection);
  entries_->setSelectionBehavior(QAbstractItemView::SelectRows);
  entries_->setAcceptDrops(true);
  // Drag events arrive at the viewport, so it has to accept drops as well as the tree.
  entries_->viewport()->setAcceptDrops(true);
  entries_->setDragDropMode(QAbstractItemView::DropOnly);
  entries_->setDropIndicatorShown(true);
  captions_.SetAccessibleName(entries_, keys.rightPanel);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* left = new QGroupBox(this);
  captions_.Set(left, keys.leftPanel);
  (new QVBoxLayout(left))->addWidget(files_);
  auto* right = new QGroupBox(this);
  captions_.Set(right, keys.rightPanel);
  (new QVBoxLayout(right))->addWidget(entries_);
  layout->addWidget(left);
  // Only the right panel stretches; the left list keeps its fixed width.
  layout->addWidget(right, 1);

  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* row) {
    // No row is given, so the file is appended.
    AddFile(StoredFileList::NameOf(row), editor::EntrySource::DoubleClick, std::nullopt);
  });
  // After the drag has finished: adding may open a modal window.
  connect(
      entries_, &EntryList::FileDropped, this,
      [this](const QString& name, int before) {
        // The cast cannot wrap, because DropRow never returns a negative row.
        AddFile(name.toStdString(), editor::EntrySource::Drop, static_cast<size_t>(before));
      },
      Qt::QueuedConnection);
  connect(entries_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
    // indexOfTopLevelItem gives -1 for an item that is not a top-level row, and such items are
    // ignored.
    const int index = entries_->indexOfTopLevelItem(row);
    if (index >= 0) ChangeRow(static_cast<size_t>(index));
  });
  connect(entries_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { emit RowChosen(entries_->indexOfTopLevelItem(row)); });
  // With nothing selected, CutRow receives no row and must handle that itself.
  connect(entries_, &EntryList::DeletePressed, this, [this] { CutRow(SelectedRow()); });
  BuildMenu(offersCopy);
}

void UpperLevelPageView::BuildMenu(bool offersCopy) {
  menu_ = new QMenu(this);
  cut_ = menu_->addAction(QString());
  captions_.Set(cut_, "xxCut");
  connect(cut_, &QAction::triggered, this, [this] { CutRow(SelectedRow()); });
  // Without copy, the copy and paste actions stay null, which UpdateMenu checks before using them.
  if (offersCopy) {
    copy_ = menu_->addAction(QString());
    paste_ = menu_->addAction(QString());
    captions_.Set(copy_, "xxCopy");
    captions_.Set(paste_, "xxPaste");
    connect(copy_, &QAction::triggered, this, [this] {
      // Copy needs a selected row, while paste is passed the selection as it is, possibly none.
      if (const auto row = SelectedRow()) CopyRow(*row);
    });
    connect(paste_, &QAction::triggered, this, [this] { PasteRow(SelectedRow()); });
  }
  entries_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(entries_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Enabled states are recomputed at each pop-up, because the selection and the playing state
    // change between pop-ups.
    UpdateMenu();
    menu_->popup(entries_->viewport()->mapToGlobal(at));
  });
}

void UpperLevelPageView::UpdateMenu() {
  const bool selected = SelectedRow().has_value();
  cut_->setEnabled(!playing_ && selected);
  if (copy_ != nullptr) copy_->setEnabled(!playing_ && selected);
  if (paste_ != nullptr) paste_->setEnabled(!playing_ && CanPaste());
}

void UpperLevelPageView::Setup() {
  // A new item always starts out not playing, with its entries enabled.
  playing_ = false;
  entries_->setEnabled(true);
  // The folder is the start directory joined with the lower level's folder name.
  files_->ShowFolder(context_.startDirectory / lowerFolder_, lowerExtension_);
  ShowRows();
}

void UpperLevelPageView::Clear() {
  ShowRows();
}

void UpperLevelPageView::ApplyLanguage() {
  captions_.Apply();
  const auto selected = SelectedRow();
  // ShowRows clears the tree and with it the selection, so the selected row is passed in to be
  // selected again.
  ShowRows(selected ? std::optional<int>(static_cast<int>(*selected)) : std::nullopt);
}

void UpperLevelPageView::showEvent(QShowEvent* event) {
  EditorPage::showEvent(event);
  ApplyLanguage();
}

void UpperLevelPageView::SetPlaying(bool playing) {
  playing_ = playing;
  entries_->setEnabled(!playing);
}

void UpperLevelPageView::SelectRow(int row) {
  QTreeWidgetItem* item = entries_->topLevelItem(row);
  // An index outside the rows leaves the selection as it was.
  if (item == nullptr) return;
  entries_->setCurrentItem(item);
  entries_->scrollToItem(item);
}

void UpperLevelPageView::ShowRows(std::optional<int> selected) {
  entries_->clear();
  for (size_t row = 0; row < RowCount(); ++row) {
    auto* item = new QTreeWidgetItem(entries_, RowTexts(row));
    // Column 0, the name, keeps its default alignment; every later column is centred.
    for (int column = 1; column < item->columnCount(); ++column) {
      item->setTextAlignment(column, Qt::AlignCenter);
    }
  }
  if (selected) SelectRow(*selected);
}

std::optional<size_t> UpperLevelPageView::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = entries_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  const int row = entries_->indexOfTopLevelItem(selected.first());
  // Only single selection is allowed, so the first selected item is the only one.
  return row < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(row));
}

void UpperLevelPageView::AfterEdit(size_t countBefore) {
  emit Edited();
  // CountChanged is sent only when the number of rows differs from the count taken before the
  // edit.
  if (RowCount() != countBefore) emit CountChanged();
}

bool UpperLevelPageView::ShowEdit(const std::function<bool()>& edit) {
  const size_t countBefore = RowCount();
  const bool changedBefore = session_.Changed();
  const bool edited = edit();
  // Nothing is redrawn only when the edit did nothing and the changed flag stayed the same. An
  // edit that returns false but turns the flag from false to true still redraws the rows and
  // notifies the frame, and then returns false.
  if (!edited && session_.Changed() == changedBefore) return false;
  ShowRows();
  AfterEdit(countBefore);
  return edited;
}

void UpperLevelPageView::UseThreeColumns(int width, std::array<const char*, 3> headerKeys) {
  entries_->setColumnCount(3);
  entries_->setAlternatingRowColors(true);
  QHeaderView* header = entries_->header();
  // The last section does not stretch, so column 0 takes all the width that the two fixed columns
  // leave.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Fixed);
  header->setSectionResizeMode(2, QHeaderView::Fixed);
  header->resizeSection(1, width);
  header->resizeSection(2, width);
  header->setDefaultAlignment(Qt::AlignCenter);
  // Registered as a caption callback, so the header texts follow every later language change.
  captions_.Add([this, headerKeys] {
    entries_->setHeaderLabels({captions_.Text(headerKeys[0]), captions_.Text(headerKeys[1]),
                               captions_.Text(headerKeys[2])});
  });
}

}  // namespace ui
