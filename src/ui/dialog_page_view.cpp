/*
 * Shows the editor session's dialog page as a table beside a list of four item kinds, and turns
 * clicks, drags, arrows and menu actions into calls on editor::DialogPage. The table keeps no
 * state of its own: after a change the page is read back and ShowRows rebuilds every row,
 * restoring a selection when its index still fits. New and edited items come from the text,
 * animation or pause window in `windows_`; a missing window or a cancel changes nothing. Drags
 * carry a row number or a kind index as decimal text, and drops reach the page through queued
 * signals. Edited, CountChanged and PlayableChanged tell the owner what changed.
 */
#include "ui/dialog_page_view.h"

#include <QAction>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "content/text_variables.h"
#include "editor/dialog_page.h"
#include "editor/editor_session.h"
#include "editor/prompter.h"
#include "qt/qt_messages.h"
#include "ui/animation_window.h"
#include "ui/app_context.h"
#include "ui/pause_window.h"
#include "ui/text_item_window.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr int kPictureSize = 32;
constexpr int kKindPictureSize = 24;  // the kinds list stays short beside the dialog
constexpr int kKindListWidth = 200;
constexpr int kTypeColumnWidth = 34;
constexpr int kTimeColumnWidth = 80;
// Column indices of the table; kColumnCount sizes it in BuildDialogList.
enum Column { kTypeColumn, kInformationColumn, kTimeColumn, kColumnCount };

// The kinds in the order of the available-kinds list, which is also their
// value and picture index.
constexpr std::array<uint8_t, 4> kKinds = {content::kPauseKind, content::kTextKind,
                                           content::kAnimationKind, content::kRandomKind};

int TimeOf(const content::DialogItem& item) {
  // atoi gives 0 for a time that does not start with a number and ignores anything after the
  // leading number.
  return std::atoi(item.time.c_str());
}

QMimeData* NumberMime(const char* type, int number) {
  auto* mime = new QMimeData;
  // The number travels as its decimal text; for example, row 3 becomes the bytes "3".
  mime->setData(QString::fromLatin1(type), QByteArray::number(number));
  return mime;
}

std::optional<int> NumberIn(const QMimeData* mime, const char* type) {
  if (mime == nullptr || !mime->hasFormat(QString::fromLatin1(type))) return std::nullopt;
  bool ok = false;
  const int number = mime->data(QString::fromLatin1(type)).toInt(&ok);
  // Nullopt when the format is absent or its data does not parse as an integer.
  return ok ? std::optional<int>(number) : std::nullopt;
}

bool CarriesRowOrKind(const QMimeData* mime) {
  // Only drags from these two lists are accepted; a row or kind of 0 still counts, because the
  // optional's presence is tested, not its value.
  return NumberIn(mime, DialogItemList::kMimeType) || NumberIn(mime, ItemKindList::kMimeType);
}

// The four pictures, drawn rather than loaded so they always exist: a dark
// pause sign, a letter, a burst of LEDs, a die.
void DrawKind(QPainter& painter, uint8_t kind) {
  // All coordinates lie on the 32-pixel square that KindPicture paints into.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  switch (kind) {
    case content::kTextKind: {
      painter.setBrush(QColor(0x1f, 0x5f, 0xbf));
      painter.drawRoundedRect(2, 2, 28, 28, 5, 5);
      QFont font = painter.font();
      font.setBold(true);
      font.setPixelSize(18);
      painter.setFont(font);
      painter.setPen(Qt::white);
      painter.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("Ab"));
      break;
    }
    case content::kAnimationKind: {
      painter.setBrush(QColor(0x20, 0x20, 0x20));
      painter.drawEllipse(2, 2, 28, 28);
      painter.setBrush(QColor(0xff, 0xc0, 0x20));
      // Eight dots 45 degrees apart, each 9 pixels from the centre (16,16), form a ring.
      for (int i = 0; i < 8; ++i) {
        painter.save();
        painter.translate(16, 16);
        painter.rotate(45.0 * i);
        painter.drawEllipse(QPointF(0, -9), 2.6, 2.6);
        painter.restore();
      }
      painter.setBrush(QColor(0xe0, 0x30, 0x30));
      painter.drawEllipse(QPointF(16, 16), 4, 4);
      break;
    }
    case content::kRandomKind: {
      painter.setBrush(QColor(0x2f, 0x8f, 0x3f));
      painter.drawRoundedRect(4, 4, 24, 24, 5, 5);
      painter.setBrush(Qt::white);
      // The five dots of a die face: four corners and the centre.
      for (QPointF dot :
           {QPointF(10, 10), QPointF(16, 16), QPointF(22, 22), QPointF(22, 10), QPointF(10, 22)}) {
        painter.drawEllipse(dot, 2.5, 2.5);
      }
      break;
    }
    // The pause kind and any value not listed above get the grey circle with two bars.
    default: {
      painter.setBrush(QColor(0x70, 0x70, 0x70));
      painter.drawEllipse(2, 2, 28, 28);
      painter.setBrush(Qt::white);
      painter.drawRect(10, 9, 4, 14);
      painter.drawRect(18, 9, 4, 14);
      break;
    }
  }
}

}  // namespace

QMimeData* ItemKindList::mimeData(const QList<QListWidgetItem*>& items) const {
  // Only the first item is carried, as its row, which is also its kind; an empty list gives no
  // data.
  if (items.isEmpty()) return nullptr;
  return NumberMime(kMimeType, row(items.first()));
}

QMimeData* DialogItemList::mimeData(const QList<QTableWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  return NumberMime(kMimeType, items.first()->row());
}

QStringList DialogItemList::mimeTypes() const {
  // Both types are announced: the table's own rows and the kinds dragged from the kinds list.
  return {QString::fromLatin1(kMimeType), QString::fromLatin1(ItemKindList::kMimeType)};
}

int DialogItemList::DropRow(const QPoint& position) const {
  const int row = rowAt(position.y());
  // rowAt gives -1 below the last row, which becomes rowCount(), so a drop there means the end of
  // the list.
  return row < 0 ? rowCount() : row;
}

void DialogItemList::dragEnterEvent(QDragEnterEvent* event) {
  if (CarriesRowOrKind(event->mimeData())) event->acceptProposedAction();
}

void DialogItemList::dragMoveEvent(QDragMoveEvent* event) {
  if (CarriesRowOrKind(event->mimeData())) event->acceptProposedAction();
}

void DialogItemList::dropEvent(QDropEvent* event) {
  // `before` is the row under the cursor, or rowCount() when the drop lands below the rows.
  const int before = DropRow(event->position().toPoint());
  const auto row = NumberIn(event->mimeData(), kMimeType);
  const auto kind = NumberIn(event->mimeData(), ItemKindList::kMimeType);
  // A drop that carries neither number is left unaccepted.
  if (!row && !kind) return;
  // A copy as far as the view knows: the rows are rebuilt from the page, and
  // a move would have the view take the dragged row away itself.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (row) emit RowDropped(*row, before);
  if (kind) emit KindDropped(*kind, before);
}

QIcon DialogPageView::KindPicture(uint8_t kind) {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawKind(painter, kind);
  // The painter is ended before the pixmap is wrapped, so the icon takes the finished picture.
  painter.end();
  return QIcon(picture);
}

DialogPageView::DialogPageView(AppContext& context, Windows& windows,
                               editor::EditorSession& session, editor::Prompter& prompter,
                               QWidget* parent)
    : EditorPage(parent),
      context_(context),
      windows_(windows),
      session_(session),
      prompter_(prompter),
      captions_(context.language) {
  // The two lists are built first because the group boxes below take them; UpdateControls runs
  // last because it touches the arrows and the menu actions that BuildArrows and BuildMenus
  // create.
  BuildKindList();
  BuildDialogList();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* left = new QGroupBox(this);
  captions_.Set(left, Keys().leftPanel);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(4, 4, 4, 4);
  leftLayout->addWidget(kinds_);
  auto* right = new QGroupBox(this);
  captions_.Set(right, Keys().rightPanel);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(4, 4, 4, 4);
  rightLayout->addWidget(list_);
  layout->addWidget(left);
  layout->addWidget(BuildArrows());
  // Only the dialog panel takes extra width, with stretch 1 against 0 for the kinds list and the
  // arrows.
  layout->addWidget(right, 1);
  BuildMenus();
  UpdateControls();
}

void DialogPageView::BuildKindList() {
  kinds_ = new ItemKindList(this);
  kinds_->setFixedWidth(kKindListWidth);
  kinds_->setIconSize(QSize(kKindPictureSize, kKindPictureSize));
  kinds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  kinds_->setDragEnabled(true);
  kinds_->setDragDropMode(QAbstractItemView::DragOnly);
  kinds_->setDefaultDropAction(Qt::CopyAction);
  // Each row's position and its UserRole data both equal the kind value, so elsewhere a row index
  // is used as a kind.
  for (uint8_t kind : kKinds) {
    auto* row = new QListWidgetItem(KindPicture(kind), QString(), kinds_);
    row->setData(Qt::UserRole, kind);
  }
  // All four kinds stay in sight, however small the frame.
  kinds_->setMinimumHeight(static_cast<int>(kKinds.size()) * kinds_->sizeHintForRow(0) +
                           2 * kinds_->frameWidth() + 4);
  captions_.SetAccessibleName(kinds_, Keys().leftPanel);
  captions_.Add([this] {
    // kinds_->item(kind) works only while the row order matches kKinds.
    for (uint8_t kind : kKinds) kinds_->item(kind)->setText(captions_.Text(editor::KindKey(kind)));
  });
  connect(kinds_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* row) {
    // A double-click appends the kind at the end of the table and does not count as a drop.
    AddKind(static_cast<uint8_t>(kinds_->row(row)), list_->rowCount(), false);
  });
  connect(kinds_, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
}

void DialogPageView::BuildDialogList() {
  list_ = new DialogItemList(0, kColumnCount, this);
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->setIconSize(QSize(kPictureSize, kPictureSize));
  // Row height leaves 4 pixels around the 32-pixel picture.
  list_->verticalHeader()->setDefaultSectionSize(kPictureSize + 4);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setDragEnabled(true);
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  list_->setDropIndicatorShown(true);
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  list_->setDefaultDropAction(Qt::CopyAction);
  QHeaderView* header = list_->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(kTypeColumn, QHeaderView::Fixed);
  header->setSectionResizeMode(kInformationColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(kTimeColumn, QHeaderView::Fixed);
  list_->setColumnWidth(kTypeColumn, kTypeColumnWidth);
  list_->setColumnWidth(kTimeColumn, kTimeColumnWidth);
  captions_.SetAccessibleName(list_, Keys().rightPanel);
  captions_.Add([this] {
    list_->setHorizontalHeaderLabels(
        {captions_.Text("xxType"), captions_.Text("xxInformation"), captions_.Text("xxTime")});
  });
  // Only the row of the clicked cell is passed on; the column is dropped.
  connect(list_, &QTableWidget::cellClicked, this, [this](int row) { emit RowChosen(row); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row) { EditRow(row); });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
  // After the drag has finished: an add opens a modal window.
  connect(list_, &DialogItemList::RowDropped, this, &DialogPageView::DragRow, Qt::QueuedConnection);
  connect(
      list_, &DialogItemList::KindDropped, this,
      [this](int kind, int before) { AddKind(static_cast<uint8_t>(kind), before, true); },
      Qt::QueuedConnection);
}

QWidget* DialogPageView::BuildArrows() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  up_ = new QToolButton(column);
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(column);
  down_->setArrowType(Qt::DownArrow);
  // Both arrows get the same fixed 28-pixel square.
  for (QToolButton* arrow : {up_, down_}) arrow->setFixedSize(28, 28);
  captions_.SetAccessibleName(up_, "xxMoveUp");
  captions_.SetAccessibleName(down_, "xxMoveDown");
  captions_.Add([this] {
    up_->setToolTip(captions_.Text("xxMoveUp"));
    down_->setToolTip(captions_.Text("xxMoveDown"));
  });
  layout->addStretch();
  layout->addWidget(up_);
  layout->addWidget(down_);
  layout->addStretch();
  connect(up_, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(down_, &QToolButton::clicked, this, [this] { MoveRow(false); });
  return column;
}

void DialogPageView::BuildMenus() {
  kindMenu_ = new QMenu(this);
  add_ = kindMenu_->addAction(QString());
  captions_.Set(add_, "xxAdd");
  connect(add_, &QAction::triggered, this, [this] {
    if (kinds_->currentRow() >= 0) {
      AddKind(static_cast<uint8_t>(kinds_->currentRow()), list_->rowCount(), false);
    }
  });
  kinds_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(kinds_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // UpdateControls runs first, so the menu's enabled states match the selection at the moment it
    // opens.
    UpdateControls();
    kindMenu_->popup(kinds_->viewport()->mapToGlobal(at));
  });

  listMenu_ = new QMenu(this);
  cut_ = listMenu_->addAction(QString());
  copy_ = listMenu_->addAction(QString());
  paste_ = listMenu_->addAction(QString());
  captions_.Set(cut_, "xxCut");
  captions_.Set(copy_, "xxCopy");
  captions_.Set(paste_, "xxPaste");
  connect(cut_, &QAction::triggered, this, &DialogPageView::CutRow);
  connect(copy_, &QAction::triggered, this, &DialogPageView::CopyRow);
  connect(paste_, &QAction::triggered, this, &DialogPageView::PasteRow);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateControls();
    listMenu_->popup(list_->viewport()->mapToGlobal(at));
  });
}

EditorPage::CaptionKeys DialogPageView::Keys() const {
  // Six caption keys for the EditorPage frame; leftPanel and rightPanel among them also title the
  // two group boxes and lists here.
  return {"xxDialogsInformation",   "xxNewDialog",          "xxSaveDialog", "xxOpenDialog",
          "xxInformationAvailable", "xxSelectedInformation"};
}

void DialogPageView::Setup() {
  // Leaves playing mode, enables the table and rebuilds the rows without a selection.
  playing_ = false;
  list_->setEnabled(true);
  ShowRows();
}

void DialogPageView::Clear() {
  ShowRows();
}

void DialogPageView::Load(const std::filesystem::path& file) {
  // Texts are loaded with the variables of the current language.
  session_.Dialogs().Load(file, content::TextVariables::FromLanguage(context_.language));
  ShowRows();
  emit CountChanged();
  // Playable as soon as the loaded page has any item.
  emit PlayableChanged(session_.Dialogs().Count() > 0);
}

bool DialogPageView::Save(const std::filesystem::path& file) {
  return session_.Dialogs().Save(file, content::TextVariables::FromLanguage(context_.language));
}

void DialogPageView::ApplyLanguage() {
  captions_.Apply();
  // The rows are rebuilt because FillRow writes translated kind names; the selected row is kept.
  ShowRows(SelectedRow());
}

void DialogPageView::showEvent(QShowEvent* event) {
  EditorPage::showEvent(event);
  ApplyLanguage();
}

void DialogPageView::SetPlaying(bool playing) {
  playing_ = playing;
  // The table is disabled while playing, and UpdateControls also switches off the arrows, cut,
  // copy and paste.
  list_->setEnabled(!playing);
  UpdateControls();
}

void DialogPageView::SelectRow(int row) {
  if (row < 0 || row >= list_->rowCount()) return;
  list_->selectRow(row);
  // Scrolls to the information cell, the stretching column, so the row comes into view.
  list_->scrollToItem(list_->item(row, kInformationColumn));
}

void DialogPageView::AddKind(uint8_t kind, int before, bool byDrop) {
  // Any kind number of 4 or more, for example from a drop, is ignored.
  if (kind >= kKinds.size()) return;
  // The page decides through MayAdd, given prompter_ and whether this came by drop; false adds
  // nothing.
  if (!session_.Dialogs().MayAdd(byDrop, prompter_)) return;
  // The new row stands in the list while its window is open.
  const int row = std::clamp(before, 0, list_->rowCount());
  list_->insertRow(row);
  auto* picture = new QTableWidgetItem(KindPicture(kind), QString());
  list_->setItem(row, kTypeColumn, picture);
  list_->selectRow(row);
  const auto item = AskNewItem(kind);
  if (!item) {
    // Cancelled: the placeholder row is removed again and nothing reaches the page.
    list_->removeRow(row);
    UpdateControls();
    return;
  }
  // Add gives the row the item took, or nullopt; either way AfterEdit rebuilds the table from the
  // page, which also replaces the placeholder.
  AfterEdit(session_.Dialogs().Add(static_cast<size_t>(row), *item, prompter_),
            editor::DialogPage::PlayableKind(kind));
}

std::optional<content::DialogItem> DialogPageView::AskNewItem(uint8_t kind) {
  if (kind == content::kTextKind) {
    if (windows_.text == nullptr) return std::nullopt;
    const auto value = windows_.text->Edit(TextItemValue{"", 0, 0, 1});
    if (!value) return std::nullopt;
    return editor::MakeTextItem(value->text, value->movementIndex, value->font, value->speed);
  }
  if (kind == content::kAnimationKind) {
    if (windows_.animation == nullptr) return std::nullopt;
    const auto value = windows_.animation->Edit(AnimationValue{});
    if (!value) return std::nullopt;
    return editor::MakeAnimationItem(value->effectIndex, value->time);
  }
  // Pause and random kinds both use the pause window, with start time, step and limits from
  // NewPauseSetup for that kind.
  if (windows_.pause == nullptr) return std::nullopt;
  const editor::PauseWindowSetup setup = editor::NewPauseSetup(kind);
  const auto time = windows_.pause->Edit(setup.time, setup.step, setup.minimum, setup.maximum);
  if (!time) return std::nullopt;
  return kind == content::kRandomKind ? editor::MakeRandomItem(*time)
                                      : editor::MakePauseItem(*time);
}

void DialogPageView::EditRow(int row) {
  // The row index is checked against the page, not against the table.
  if (row < 0 || static_cast<size_t>(row) >= session_.Dialogs().Count()) return;
  const auto edited = AskEditedItem(session_.Dialogs().At(static_cast<size_t>(row)));
  // A cancel or a refused Replace leaves both page and table as they were.
  if (!edited || !session_.Dialogs().Replace(static_cast<size_t>(row), *edited)) return;
  ShowRows(row);
  emit Edited();
}

std::optional<content::DialogItem> DialogPageView::AskEditedItem(const content::DialogItem& item) {
  if (item.kind == content::kTextKind) {
    if (windows_.text == nullptr) return std::nullopt;
    const auto value =
        windows_.text->Edit(TextItemValue{item.text, item.effectIndex, item.font, TimeOf(item)});
    if (!value) return std::nullopt;
    return editor::MakeTextItem(value->text, value->movementIndex, value->font, value->speed);
  }
  if (item.kind == content::kAnimationKind) {
    if (windows_.animation == nullptr) return std::nullopt;
    const auto value = windows_.animation->Edit(AnimationValue{item.effectIndex, TimeOf(item)});
    if (!value) return std::nullopt;
    return editor::MakeAnimationItem(value->effectIndex, value->time);
  }
  if (windows_.pause == nullptr) return std::nullopt;
  const editor::PauseWindowSetup setup = editor::EditPauseSetup(item);
  const auto time = windows_.pause->Edit(setup.time, setup.step, setup.minimum, setup.maximum);
  if (!time) return std::nullopt;
  // Only the time is asked for; the rest of `item` goes to WithTime as it is.
  return editor::WithTime(item, *time);
}

void DialogPageView::MoveRow(bool up) {
  const auto row = SelectedRow();
  if (!row) return;
  editor::DialogPage& page = session_.Dialogs();
  const auto moved = up ? page.MoveUp(static_cast<size_t>(*row), prompter_)
                        : page.MoveDown(static_cast<size_t>(*row), prompter_);
  // The returned row is the item's new position and stays selected; without one, nothing is
  // rebuilt.
  if (moved) ShowRows(static_cast<int>(*moved));
}

void DialogPageView::DragRow(int from, int before) {
  if (from < 0 || before < 0) return;
  // The page makes the move; false leaves the table as it is.
  if (!session_.Dialogs().Drag(static_cast<size_t>(from), static_cast<size_t>(before))) return;
  const int count = static_cast<int>(session_.Dialogs().Count());
  // Moving down takes the dragged row out first, so later rows shift up: from 1 before 4 selects
  // row 3, while from 4 before 1 selects row 1.
  ShowRows(std::min(before > from ? before - 1 : before, count - 1));
  emit Edited();
}

void DialogPageView::CutRow() {
  const auto row = SelectedRow();
  // Nothing happens without a selection or when Cut refuses.
  if (!row || !session_.Dialogs().Cut(static_cast<size_t>(*row))) return;
  ShowRows();
  emit Edited();
  emit CountChanged();
  // Playable turns false only once the page is empty.
  if (session_.Dialogs().Count() == 0) emit PlayableChanged(false);
}

void DialogPageView::CopyRow() {
  const auto row = SelectedRow();
  // No rows are rebuilt after Copy; UpdateControls then enables paste if the page can paste.
  if (row) session_.Dialogs().Copy(static_cast<size_t>(*row));
  UpdateControls();
}

void DialogPageView::PasteRow() {
  const auto selected = SelectedRow();
  // Without a selection, Paste gets nullopt as its position.
  const auto row = session_.Dialogs().Paste(
      selected ? std::optional<size_t>(static_cast<size_t>(*selected)) : std::nullopt, prompter_);
  // Playable only when a row came back and the pasted item's kind is playable.
  AfterEdit(row, row && editor::DialogPage::PlayableKind(session_.Dialogs().At(*row).kind));
}

void DialogPageView::AfterEdit(std::optional<size_t> row, bool playable) {
  if (!row) {
    // Nothing was added, but the table is still rebuilt from the page, which also drops any
    // placeholder row that AddKind left.
    ShowRows(SelectedRow());
    return;
  }
  ShowRows(static_cast<int>(*row));
  emit Edited();
  emit CountChanged();
  // Here PlayableChanged is only ever sent as true; CutRow and Load are the places that can send
  // false.
  if (playable) emit PlayableChanged(true);
}

void DialogPageView::ShowRows(std::optional<int> selected) {
  const editor::DialogPage& page = session_.Dialogs();
  // The selection is cleared first, so a stale index cannot survive the change in row count.
  list_->clearSelection();
  list_->setRowCount(static_cast<int>(page.Count()));
  // Every row gets new items; setItem deletes the item it replaces.
  for (size_t row = 0; row < page.Count(); ++row) FillRow(static_cast<int>(row), page.At(row));
  // A missing or out-of-range selection leaves no row selected.
  if (selected && *selected >= 0 && *selected < list_->rowCount()) SelectRow(*selected);
  UpdateControls();
}

void DialogPageView::FillRow(int row, const content::DialogItem& item) {
  const QString kindName = captions_.Text(editor::KindKey(item.kind));
  auto* picture = new QTableWidgetItem(KindPicture(item.kind), QString());
  picture->setData(Qt::AccessibleTextRole, kindName);
  picture->setToolTip(kindName);
  list_->setItem(row, kTypeColumn, picture);
  const QString information =
      item.kind == content::kTextKind ? qtseam::FromCore(item.text) : kindName;
  list_->setItem(row, kInformationColumn, new QTableWidgetItem(information));
  // The time is shown exactly as stored.
  auto* time = new QTableWidgetItem(QString::fromStdString(item.time));
  time->setTextAlignment(Qt::AlignCenter);
  list_->setItem(row, kTimeColumn, time);
}

std::optional<int> DialogPageView::SelectedRow() const {
  const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
  if (ranges.isEmpty()) return std::nullopt;
  // The selection mode is single, so the first range's top row is the selected row.
  return ranges.first().topRow();
}

void DialogPageView::UpdateControls() {
  const bool selected = SelectedRow().has_value();
  // The arrows need a selection and at least two rows; in a one-row table they are off.
  const bool movable = !playing_ && selected && list_->rowCount() >= 2;
  up_->setEnabled(movable);
  down_->setEnabled(movable);
  // Add depends only on the kinds list's current row, not on playing.
  add_->setEnabled(kinds_->currentRow() >= 0);
  cut_->setEnabled(!playing_ && selected);
  copy_->setEnabled(!playing_ && selected);
  // Paste also needs the page to report that it has something to paste.
  paste_->setEnabled(!playing_ && session_.Dialogs().CanPaste());
}

}  // namespace ui
