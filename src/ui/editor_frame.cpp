/*
 * Builds the editor frame: a title strip, New, Save and Open, a stack holding one page per content
 * kind, a name row with Connection, and a display panel with the on-screen sign and four play
 * controls. The session holds the open item's kind, name and play state; the frame reads it to
 * enable controls and passes each command to it and to the current page. Playing runs through the
 * SignPlayer: Play moves the session from Stopped to Playing, Playing to Paused and Paused back to
 * Playing, and both starting and resuming load the current content into the player again. Stop,
 * Step and row choices move the player's item or dialog index, and Step and row choices set a flag
 * so that the next resume continues from the selection. Pages report edits, count changes,
 * playability and chosen rows through the signals wired in ConnectPage.
 */
#include "ui/editor_frame.h"

#include <QBitmap>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "content/content_files.h"
#include "platform/messages.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/connection_window.h"
#include "ui/dialog_host.h"
#include "ui/dialog_page_view.h"
#include "ui/editor_page.h"
#include "ui/sign_player.h"
#include "ui/sign_view.h"
#include "ui/upper_level_pages.h"
#include "ui/windows.h"

namespace ui {

namespace {

using content::ContentKind;

// Side of each square play control, in pixels, used both for placing the controls and for the
// panel's size hint.
constexpr int kControlSize = 35;
// From the right edge: next starts 100 units in; 15 units between previous
// and next, 30 between stop and previous, 15 between play and stop.
constexpr int kNextFromRight = 100;
constexpr int kNarrowGap = 15;
constexpr int kWideGap = 30;
constexpr int kDisplayMargin = 8;

// The kind's underlying value is used directly as the index into the four slots of pages_.
size_t IndexOf(ContentKind kind) {
  return static_cast<size_t>(kind);
}

// The frame's captions for a kind whose page has not been made.
EditorPage::CaptionKeys FallbackKeys(ContentKind kind) {
  // Dialog and any value not matched here fall through to the dialog keys below; the frame itself
  // uses only the first four keys (title, New, Save, Open).
  switch (kind) {
    case ContentKind::Sequence:
      return {"xxSequencesInformation", "xxNewSequence",      "xxSaveSequence",
              "xxOpenSequence",         "xxDialogsAvailable", "xxSelectedDialog"};
    case ContentKind::Panel:
      return {"xxPanelInformation", "xxNewPanel",        "xxSavePanel",
              "xxOpenPanel",        "xxPanelsAvailable", "xxSelectedPanel"};
    case ContentKind::Calendar:
      return {"xxCalendarInformation", "xxNewCalendar",        "xxSaveCalendar",
              "xxOpenCalendar",        "xxCalendarsAvailable", "xxSelectedCalendar"};
    case ContentKind::Dialog:
      break;
  }
  return {"xxDialogsInformation",   "xxNewDialog",          "xxSaveDialog", "xxOpenDialog",
          "xxInformationAvailable", "xxSelectedInformation"};
}

// A delivered picture, or `fallback` when it cannot be read (the main window
// reports missing pictures).
QPixmap Picture(const std::filesystem::path& file, const QPixmap& fallback) {
  QPixmap picture;
  // A file that cannot be loaded yields the drawn fallback.
  if (!picture.load(QString::fromStdString(file.string()))) return fallback;
  // The pictures have no transparency: their corner colour is the background.
  picture.setMask(picture.createMaskFromColor(picture.toImage().pixel(0, 0)));
  return picture;
}

// The pictures of stop, previous and next, in the style of the play
// pictures: a white sign on a coloured disc.
QPixmap ControlPicture(int shape, QColor disc) {
  // Shape 0 draws a square (stop, pause); a positive shape draws a right-pointing triangle with a
  // bar at its tip, a negative one the mirror image. The 30-pixel disc leaves a one-pixel
  // transparent rim on the 32 x 32 picture.
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  painter.drawEllipse(1, 1, 30, 30);
  painter.setBrush(Qt::white);
  if (shape == 0) {
    painter.drawRect(10, 10, 12, 12);
  } else {
    const bool forward = shape > 0;
    // Forward: the triangle runs from x 12 to its tip at x 21 with the bar at x 21 to 23.5;
    // backward: from x 20 to a tip at x 11 with the bar at x 9 to 11.5, all between y 9 and 23.
    const QPointF tip(forward ? 21 : 11, 16);
    const qreal back = forward ? 12 : 20;
    painter.drawPolygon(QPolygonF({QPointF(back, 9), tip, QPointF(back, 23)}));
    painter.drawRect(QRectF(forward ? 21 : 9, 9, 2.5, 14));
  }
  return picture;
}

// The disabled state shows `dimmed` instead of Qt's own greyed version of `normal`.
QIcon TwoStatePicture(const QPixmap& normal, const QPixmap& dimmed) {
  QIcon icon(normal);
  icon.addPixmap(dimmed, QIcon::Disabled);
  return icon;
}

// The display panel: the on-screen sign on the left and the four play
// controls placed from the right edge.
class DisplayPanel : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // Must run before the panel is sized or laid out: minimumSizeHint and resizeEvent use sign_ and
  // controls_ without checking them.
  void Place(SignView* sign, std::array<QToolButton*, 4> controls) {
    sign_ = sign;
    controls_ = controls;
  }

  QSize minimumSizeHint() const override {
    const QSize sign = sign_->sizeHint();
    // The width adds the sign, a margin on each side, four controls, the three gaps and the space
    // right of next. For a 400-pixel sign: 400 + 16 + 140 + 30 + 30 + 100 = 716. The height adds
    // the margins and a line of text for the group box title.
    return {sign.width() + 2 * kDisplayMargin + 4 * kControlSize + 2 * kNarrowGap + kWideGap +
                kNextFromRight,
            sign.height() + 2 * kDisplayMargin + fontMetrics().height()};
  }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QGroupBox::resizeEvent(event);
    // The sign starts half a margin below the group box's contents top, at its own size hint.
    const int top = contentsRect().top() + kDisplayMargin / 2;
    sign_->setGeometry(QRect(QPoint(kDisplayMargin, top), sign_->sizeHint()));
    // All four controls share one row, two margins above the bottom edge.
    const int y = height() - kControlSize - kDisplayMargin * 2;
    int x = width() - kNextFromRight;
    const std::array<int, 3> gaps = {kNarrowGap, kWideGap, kNarrowGap};
    // Places next (index 3) first and walks left to play (index 0), stepping by the gap plus a
    // control width. At width 716: next at 616, previous at 566 (gap 15), stop at 501 (gap 30),
    // play at 451 (gap 15).
    for (int i = 3; i >= 0; --i) {
      controls_[static_cast<size_t>(i)]->setGeometry(x, y, kControlSize, kControlSize);
      if (i > 0) x -= gaps[static_cast<size_t>(3 - i)] + kControlSize;
    }
  }

 private:
  SignView* sign_ = nullptr;
  std::array<QToolButton*, 4> controls_{};
};

}  // namespace

// session_ is started on the start directory and the prompter gets this frame as its parent
// widget.
EditorFrame::EditorFrame(AppContext& context, Windows& windows, QWidget* parent)
    : QWidget(parent),
      context_(context),
      windows_(windows),
      session_(context.startDirectory),
      prompter_(context, this),
      captions_(context.language) {
  setMinimumSize(700, 650);
  title_ = new QLabel(this);
  QFont titleFont = title_->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  title_->setFont(titleFont);
  title_->setAutoFillBackground(true);
  title_->setContentsMargins(8, 4, 8, 4);
  title_->setStyleSheet(QStringLiteral("background: #23395d; color: white;"));

  // Widgets are made top to bottom; the display comes before the pages so that player_ exists for
  // the SignLookChanged connection, and ShowPage then needs name_ and the play buttons.
  auto* layout = new QVBoxLayout(this);
  // Everything, the whole sign included, fits the frame's smallest size.
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(title_);
  layout->addWidget(BuildToolBar());
  pageStack_ = new QStackedWidget(this);
  // Stretch factor 1 gives the page stack all spare height.
  layout->addWidget(pageStack_, 1);
  layout->addWidget(BuildNameRow());
  layout->addWidget(BuildDisplay());
  BuildPages();

  // Added to the captions so that applying them also recaptions the title and tool buttons for the
  // current page.
  captions_.Add([this] { ApplyPageCaptions(); });
  connect(&context_.events, &AppEvents::LanguageChanged, this, &EditorFrame::ApplyLanguage);
  connect(&context_.events, &AppEvents::SignLookChanged, player_, &SignPlayer::ApplySignLook);

  // The dialog page is shown first; ApplyLanguage then captions every page.
  ShowPage(ContentKind::Dialog);
  ApplyLanguage();
}

EditorFrame::~EditorFrame() = default;

QWidget* EditorFrame::BuildToolBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  new_ = new QPushButton(bar);
  save_ = new QPushButton(bar);
  open_ = new QPushButton(bar);
  for (QPushButton* button : {new_, save_, open_}) row->addWidget(button);
  row->addStretch();
  connect(new_, &QPushButton::clicked, this, &EditorFrame::NewClicked);
  connect(save_, &QPushButton::clicked, this, &EditorFrame::SaveClicked);
  connect(open_, &QPushButton::clicked, this, &EditorFrame::OpenClicked);
  return bar;
}

QWidget* EditorFrame::BuildNameRow() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(box);
  name_ = new QLineEdit(box);
  name_->setMaxLength(static_cast<int>(editor::EditorSession::kNameLength));
  // At least as wide as 30 'M' characters, whatever the maximum length.
  name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('M'))));
  label->setBuddy(name_);
  connection_ = new QPushButton(box);
  captions_.Set(label, "xxName");
  captions_.SetAccessibleName(name_, "xxName");
  captions_.Set(connection_, "xxConnection");
  row->addWidget(label);
  row->addWidget(name_);
  row->addSpacing(12);
  row->addWidget(connection_);
  row->addStretch();
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.SetName(qtseam::ToCore(text)); });
  connect(connection_, &QPushButton::clicked, this, &EditorFrame::ConnectionClicked);
  return box;
}

QGroupBox* EditorFrame::BuildDisplay() {
  auto* display = new DisplayPanel(this);
  captions_.Set(display, "xxDisplay");
  sign_ = new SignView(SignView::LookFrom(context_.settings), display);
  captions_.SetAccessibleName(sign_, "xxDisplay");
  play_ = new QToolButton(display);
  stop_ = new QToolButton(display);
  previous_ = new QToolButton(display);
  next_ = new QToolButton(display);
  // The order matters: Place takes play, stop, previous and next as indices 0 to 3, which
  // resizeEvent lays out from the right.
  const std::array<std::pair<QToolButton*, const char*>, 4> controls = {
      {{play_, "xxPlayPause"},
       {stop_, "xxStopPlaying"},
       {previous_, "xxPreviousItem"},
       {next_, "xxNextItem"}}};
  for (const auto& control : controls) {
    QToolButton* button = control.first;
    const char* key = control.second;
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    captions_.SetAccessibleName(button, key);
    // The buttons show only pictures, so their caption goes to the tooltip through a callback run
    // with the captions.
    captions_.Add([this, button, key] { button->setToolTip(captions_.Text(key)); });
  }
  // Needs the four buttons made above.
  LoadPlayPictures();
  display->Place(sign_, {play_, stop_, previous_, next_});
  player_ = new SignPlayer(context_, *sign_, this);
  connect(play_, &QToolButton::clicked, this, &EditorFrame::PlayClicked);
  connect(stop_, &QToolButton::clicked, this, &EditorFrame::StopClicked);
  connect(previous_, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { Step(1); });
  // ItemShown follows the dialog page and DialogShown the sequence page; ShowPlayedRow ignores
  // either unless that page is current and not stopped.
  connect(player_, &SignPlayer::ItemShown, this,
          [this](int item) { ShowPlayedRow(ContentKind::Dialog, item); });
  connect(player_, &SignPlayer::DialogShown, this,
          [this](int dialog) { ShowPlayedRow(ContentKind::Sequence, dialog); });
  connect(player_, &SignPlayer::Faulted, this, &EditorFrame::PlayingFaulted);
  return display;
}

void EditorFrame::LoadPlayPictures() {
  const std::filesystem::path& folder = context_.startDirectory;
  const QPixmap drawnPlay = ControlPicture(1, QColor(0x00, 0x99, 0x00));
  const QPixmap drawnPause = ControlPicture(0, QColor(0xcc, 0x22, 0x22));
  // A missing file falls back to the drawn picture, so with both play files missing the disabled
  // state looks the same as the normal one.
  playPicture_ = TwoStatePicture(Picture(folder / "play32.bmp", drawnPlay),
                                 Picture(folder / "play1-32.bmp", drawnPlay));
  pausePicture_ = TwoStatePicture(Picture(folder / "PAUSE-32.bmp", drawnPause),
                                  Picture(folder / "PAUSE1-32.bmp", drawnPause));
  const QColor disc(0x2b, 0x4f, 0x86);
  // Stop, previous and next are always drawn, never read from files.
  stop_->setIcon(QIcon(ControlPicture(0, disc)));
  previous_->setIcon(QIcon(ControlPicture(-1, disc)));
  next_->setIcon(QIcon(ControlPicture(1, disc)));
  // Play starts with the play picture; UpdatePlayControls swaps in pause while playing.
  play_->setIcon(playPicture_);
}

void EditorFrame::BuildPages() {
  // Shown for any kind whose slot in pages_ stays null.
  missingPage_ = new QWidget(pageStack_);
  pageStack_->addWidget(missingPage_);
  auto* dialogs = new DialogPageView(context_, windows_, session_, prompter_, pageStack_);
  pages_[IndexOf(ContentKind::Dialog)] = dialogs;
  for (ContentKind kind : {ContentKind::Sequence, ContentKind::Panel, ContentKind::Calendar}) {
    // A null page from MakeUpperLevelPage leaves its slot null; the loop below skips it.
    std::unique_ptr<EditorPage> page =
        MakeUpperLevelPage(kind, context_, windows_, session_, pageStack_);
    // The page has pageStack_ as its Qt parent, which deletes it with the stack.
    pages_[IndexOf(kind)] = page.release();  // owned by the stack from here on
  }
  for (EditorPage* page : pages_) {
    if (page == nullptr) continue;
    pageStack_->addWidget(page);
    ConnectPage(page);
  }
}

void EditorFrame::ConnectPage(EditorPage* page) {
  connect(page, &EditorPage::Edited, this, &EditorFrame::UpdateConnection);
  // The player's index is clamped to the new count before listeners learn of the change.
  connect(page, &EditorPage::CountChanged, this, [this] {
    KeepPlayerInsideList();
    emit ItemCountChanged();
  });
  connect(page, &EditorPage::PlayableChanged, this, [this](bool playable) {
    // Ignored for kinds that do not play.
    if (PlaysKind()) SetPlayControlsEnabled(playable);
  });
  connect(page, &EditorPage::RowChosen, this, &EditorFrame::RowChosen);
}

EditorPage* EditorFrame::CurrentPage() const {
  // Null for a kind whose page was not made.
  return pages_[IndexOf(session_.Kind())];
}

bool EditorFrame::PlaysKind() const {
  return session_.Kind() == ContentKind::Dialog || session_.Kind() == ContentKind::Sequence;
}

void EditorFrame::ShowPage(ContentKind kind) {
  // The session changes kind first, so that CurrentPage returns the new page.
  session_.ShowPage(kind);
  EditorPage* page = CurrentPage();
  pageStack_->setCurrentWidget(page != nullptr ? static_cast<QWidget*>(page) : missingPage_);
  if (page != nullptr) page->Setup();
  name_->clear();
  // Play stays disabled until a file with entries is read or the page reports it playable.
  SetPlayControlsEnabled(false);
  UpdateConnection();
  ApplyPageCaptions();
  emit ItemCountChanged();
}

void EditorFrame::ApplyPageCaptions() {
  const EditorPage* page = CurrentPage();
  // The fallback keys caption a kind without a page.
  const EditorPage::CaptionKeys keys =
      page != nullptr ? page->Keys() : FallbackKeys(session_.Kind());
  const std::array<std::pair<QWidget*, const char*>, 4> shown = {{{title_, keys.title},
                                                                  {new_, keys.newButton},
                                                                  {save_, keys.saveButton},
                                                                  {open_, keys.openButton}}};
  for (const auto& [widget, key] : shown) {
    const QString text = captions_.Text(key);
    // The title is a label and the others are push buttons, so exactly one of the two casts
    // matches each widget.
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(text);
    widget->setAccessibleName(text);
  }
}

void EditorFrame::ApplyLanguage() {
  captions_.Apply();
  for (EditorPage* page : pages_) {
    if (page != nullptr) page->ApplyLanguage();
  }
}

void EditorFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Captions are applied again each time the frame is shown.
  captions_.Apply();
}

void EditorFrame::SetFileListRefresh(std::function<void()> refresh) {
  refreshFileList_ = std::move(refresh);
}

void EditorFrame::SetSelectedFile(std::function<std::optional<std::filesystem::path>()> selected) {
  selectedFile_ = std::move(selected);
}

void EditorFrame::NewClicked() {
  // When New returns false, the page, name and controls are left as they are.
  if (!session_.New(prompter_)) return;
  if (EditorPage* page = CurrentPage()) page->Clear();
  name_->clear();
  if (PlaysKind()) SetPlayControlsEnabled(false);
  UpdateConnection();
  emit ItemCountChanged();
}

void EditorFrame::OpenClicked() {
  if (!session_.MayOpen(prompter_)) return;
  std::optional<std::filesystem::path> file;
  if (selectedFile_) file = selectedFile_();
  // With no callback, or nothing selected in the main window, a file box filtered to the current
  // kind's extension asks; cancelling it (empty result) opens nothing.
  if (!file) {
    const QString folder = QString::fromStdString(session_.Folder().string());
    const QString mask =
        QStringLiteral("*") + QString::fromLatin1(content::Extension(session_.Kind()));
    const QString chosen = context_.dialogs.OpenFileName(this, title_->text(), folder, mask);
    if (chosen.isEmpty()) return;
    file = std::filesystem::path(chosen.toStdString());
  }
  ReadFile(*file);
}

void EditorFrame::OpenFile(const std::filesystem::path& file) {
  // ReadFile itself does not ask, so each caller checks MayOpen first.
  if (session_.MayOpen(prompter_)) ReadFile(file);
}

void EditorFrame::ReadFile(const std::filesystem::path& file) {
  EditorPage* page = CurrentPage();
  if (page == nullptr) return;
  // The player's index goes back to 0 so that the new file plays from its first entry.
  if (session_.Kind() == ContentKind::Dialog) player_->SetItemIndex(0);
  if (session_.Kind() == ContentKind::Sequence) player_->SetDialogIndex(0);
  page->Load(file);
  session_.Opened(file);
  // Setting the text fires textChanged, which writes the same name back into the session.
  name_->setText(qtseam::FromCore(session_.Name()));
  // Play is enabled only when the file read has at least one entry.
  if (PlaysKind()) SetPlayControlsEnabled(session_.EntryCount() > 0);
  UpdateConnection();
  emit ItemCountChanged();
}

void EditorFrame::SaveClicked() {
  // The box's name goes into the session before the check, which may ask the user and point focus
  // back at the name.
  session_.SetName(qtseam::ToCore(name_->text()));
  const editor::EditorSession::SaveCheck check = session_.CheckSave(prompter_);
  if (check.focusName) name_->setFocus();
  if (!check.file) return;
  EditorPage* page = CurrentPage();
  if (page == nullptr) return;
  // On failure the error is shown and session_.Saved is not called.
  if (!page->Save(*check.file)) {
    platform::CurrentMessages().ShowFileError(content::kFileOperationError);
    return;
  }
  session_.Saved();
  if (refreshFileList_) refreshFileList_();
  UpdateConnection();
}

void EditorFrame::ConnectionClicked() {
  if (!session_.AllowedWhenStopped(prompter_)) return;
  // Sends only a saved, non-empty item; with no connection window open nothing happens.
  if (session_.EntryCount() == 0 || session_.Changed()) return;
  if (windows_.connection != nullptr) {
    windows_.connection->SendItem(session_.Kind(), session_.Name());
  }
}

void EditorFrame::PlayFile(const std::filesystem::path& file) {
  const auto kind = content::ContentKindOf(file);
  // A file of no known kind is ignored.
  if (!kind) return;
  if (*kind != session_.Kind()) ShowPage(*kind);
  OpenFile(file);
  // Plays only when the controls are enabled and nothing is playing yet.
  if (PlaysKind() && playControlsEnabled_ && session_.Play() == editor::PlayState::Stopped) {
    PlayClicked();
  }
}

// Playing.

bool EditorFrame::LoadForPlay() {
  if (session_.Kind() == ContentKind::Sequence) {
    // For a sequence the player reads the dialog at its own dialog index from the listed names.
    if (player_->LoadSequenceDialog(session_.Sequences().Names())) return true;
    // The dialog could not be read (shown): nothing plays.
    PlayingFaulted(0, player_->DialogIndex());
    return false;
  }
  return player_->LoadDialog(session_.Dialogs().Items());
}

void EditorFrame::PlayClicked() {
  switch (session_.Play()) {
    case editor::PlayState::Stopped:
      StartPlaying();
      break;
    case editor::PlayState::Playing:
      PausePlaying();
      break;
    case editor::PlayState::Paused:
      ResumePlaying();
      break;
  }
  // After any change of state the controls' enabled state and picture are refreshed.
  UpdatePlayControls();
}

void EditorFrame::StartPlaying() {
  // When loading fails the session stays Stopped.
  if (!LoadForPlay()) return;
  EditorPage* page = CurrentPage();
  page->SetPlaying(true);
  page->setFocus();
  // Selects the row the player is about to show, a dialog on the sequence page or an item on the
  // dialog page.
  page->SelectRow(session_.Kind() == ContentKind::Sequence ? player_->DialogIndex()
                                                           : player_->ItemIndex());
  player_->Start();
  startFromSelection_ = false;
  session_.SetPlay(editor::PlayState::Playing);
}

void EditorFrame::PausePlaying() {
  CurrentPage()->SetPlaying(false);
  player_->Pause();
  session_.SetPlay(editor::PlayState::Paused);
}

void EditorFrame::ResumePlaying() {
  // Written and loaded again, so that what was edited during the pause plays.
  if (!LoadForPlay()) return;
  CurrentPage()->SetPlaying(true);
  // Passes whether a row was chosen or stepped to during the pause, so that playing continues
  // there.
  player_->Resume(startFromSelection_);
  startFromSelection_ = false;
  session_.SetPlay(editor::PlayState::Playing);
}

void EditorFrame::StopClicked() {
  player_->Stop();
  session_.SetPlay(editor::PlayState::Stopped);
  if (EditorPage* page = CurrentPage()) {
    page->SetPlaying(false);
    // Selects the first row; the player's indices are not changed here.
    page->SelectRow(0);
    page->setFocus();
  }
  startFromSelection_ = false;
  UpdatePlayControls();
}

// Previous and next are disabled while playing, so this runs when stopped or paused.
void EditorFrame::Step(int step) {
  EditorPage* page = CurrentPage();
  if (page == nullptr) return;
  if (session_.Kind() == ContentKind::Sequence) {
    // A negative index is taken as 0 before WrapRow gives the new row among the sequence's
    // dialogs.
    const size_t dialog = editor::WrapRow(static_cast<size_t>(std::max(player_->DialogIndex(), 0)),
                                          step, session_.Sequences().Count());
    player_->SetDialogIndex(static_cast<int>(dialog));
    // A new dialog starts at its first item.
    player_->SetItemIndex(0);
    page->SelectRow(static_cast<int>(dialog));
  } else {
    const size_t item = editor::WrapRow(static_cast<size_t>(std::max(player_->ItemIndex(), 0)),
                                        step, session_.Dialogs().Count());
    player_->SetItemIndex(static_cast<int>(item));
    page->SelectRow(static_cast<int>(item));
  }
  // The next resume starts from this row.
  startFromSelection_ = true;
}

// On the panel and calendar pages the player is not moved, but the flag is still set.
void EditorFrame::RowChosen(int row) {
  if (session_.Kind() == ContentKind::Sequence) {
    player_->SetDialogIndex(row);
    player_->SetItemIndex(0);
  } else if (session_.Kind() == ContentKind::Dialog) {
    player_->SetItemIndex(row);
  }
  startFromSelection_ = true;
}

void EditorFrame::ShowPlayedRow(ContentKind page, int row) {
  if (session_.Kind() == page && session_.Play() != editor::PlayState::Stopped) {
    CurrentPage()->SelectRow(row);
  }
}

void EditorFrame::PlayingFaulted(int item, int dialog) {
  // The fault has been shown; the sign stops instead of freezing, and the
  // row that could not be played stays selected.
  StopClicked();
  const bool sequence = session_.Kind() == ContentKind::Sequence;
  if (sequence) player_->SetDialogIndex(dialog);
  if (!sequence) player_->SetItemIndex(item);
  if (EditorPage* page = CurrentPage()) page->SelectRow(sequence ? dialog : item);
}

void EditorFrame::KeepPlayerInsideList() {
  // Clamps to the last row, or to 0 for an empty list: index 5 with 3 items becomes 2.
  const auto last = [](size_t count) { return count == 0 ? 0 : static_cast<int>(count) - 1; };
  if (session_.Kind() == ContentKind::Dialog) {
    player_->SetItemIndex(std::min(player_->ItemIndex(), last(session_.Dialogs().Count())));
  } else if (session_.Kind() == ContentKind::Sequence) {
    player_->SetDialogIndex(std::min(player_->DialogIndex(), last(session_.Sequences().Count())));
  }
}

void EditorFrame::SetPlayControlsEnabled(bool enabled) {
  playControlsEnabled_ = enabled;
  UpdatePlayControls();
}

void EditorFrame::UpdatePlayControls() {
  const bool playing = session_.Play() == editor::PlayState::Playing;
  play_->setEnabled(playControlsEnabled_);
  stop_->setEnabled(playControlsEnabled_);
  // Stepping is disabled while playing, but allowed when paused or stopped.
  previous_->setEnabled(playControlsEnabled_ && !playing);
  next_->setEnabled(playControlsEnabled_ && !playing);
  play_->setIcon(playing ? pausePicture_ : playPicture_);
}

void EditorFrame::UpdateConnection() {
  // The session decides whether Connection is available.
  connection_->setEnabled(session_.ConnectionEnabled());
}

}  // namespace ui
