/*
 * Shows the main window: menus, a left panel for the chosen kind of stored item, the editor frame
 * beside it in a splitter, and a status bar. The current kind (current_) decides the heading, the
 * copy and delete captions, the file list's contents and the editor page. Every fixed caption is
 * registered with captions_ by its language key, so ApplyLanguage can set it again. The
 * kind-dependent texts are instead looked up again from what they show. The editor reaches the
 * file list only through callbacks set in the constructor. Every kind switch after the first must
 * be allowed by the editor session.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "content/content_files.h"
#include "content/stored_items.h"
#include "editor/editor_session.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "ui/about_window.h"
#include "ui/app_context.h"
#include "ui/configuration_window.h"
#include "ui/connection_window.h"
#include "ui/copy_name_window.h"
#include "ui/detected_files_window.h"
#include "ui/dialog_host.h"
#include "ui/editor_frame.h"
#include "ui/file_list.h"
#include "ui/help_browser.h"
#include "ui/side_buttons.h"
#include "ui/windows.h"

namespace app {

namespace {

using content::ContentKind;

// What a switch to a kind shows: the language keys of its menu item and
// side button, of the heading, and of the copy and delete commands.
struct KindKeys {
  ContentKind kind;
  const char* name;
  const char* heading;
  const char* copy;
  const char* remove;
};

// KeysOf indexes this array by the kind's value, so each entry has to sit at its kind's position.
constexpr std::array<KindKeys, 4> kKinds = {{
    {ContentKind::Dialog, "xxDialogs", "xxDialogsTitle", "xxDialogCopy", "xxDialogDelete"},
    {ContentKind::Sequence, "xxSequences", "xxSequencesTitle", "xxSequenceCopy",
     "xxSequenceDelete"},
    {ContentKind::Panel, "xxPanel", "xxPanelsTitle", "xxPanelCopy", "xxPanelDelete"},
    {ContentKind::Calendar, "xxCalendar", "xxCalendarTitle", "xxCalendarCopy", "xxCalendarDelete"},
}};

const KindKeys& KeysOf(ContentKind kind) {
  return kKinds[static_cast<size_t>(kind)];
}

// The side buttons' captions start after the symbol of their picture.
const QString kSideButtonIndent(15, QLatin1Char(' '));
constexpr char kHexFilter[] = "HEX File (*.hex)";
constexpr char kContentsPage[] = "index.html";

// A label or tool button gets the text as its caption. Any widget gets it as its accessible name.
void ShowWithName(QWidget* widget, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  if (auto* button = qobject_cast<QToolButton*>(widget)) button->setText(text);
  widget->setAccessibleName(text);
}

}  // namespace

MainWindow::MainWindow(ui::AppContext& context, ui::Windows& windows, const StartPictures& pictures,
                       QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      windows_(windows),
      prompter_(context, this),
      captions_(context.language) {
  captions_.SetWindowTitle(this, "xxApplication Name");
  BuildMenus();

  // The editor frame is made before the splitter and before the callbacks and SwitchKind below use
  // it.
  editor_ = new ui::EditorFrame(context, windows, this);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setChildrenCollapsible(false);
  splitter_->setAccessibleName(QStringLiteral("Stored items and editor"));
  // BuildLeftPanel makes files_, sides_ and heading_, which the connections and the first switch
  // below need.
  splitter_->addWidget(BuildLeftPanel(pictures));
  splitter_->addWidget(editor_);
  splitter_->setStretchFactor(1, 1);
  // The panel starts at kPanelWidth. The editor asks for its preferred width, and stretch factor 1
  // gives it any extra room.
  splitter_->setSizes({kPanelWidth, editor_->sizeHint().width()});
  setCentralWidget(splitter_);

  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);

  help_ = new ui::HelpBrowser(context, this);

  connect(editor_, &ui::EditorFrame::ItemCountChanged, this, &MainWindow::ShowItemCount);
  // These callbacks dereference files_, which exists once BuildLeftPanel has run.
  editor_->SetFileListRefresh([this] { files_->Refresh(); });
  editor_->SetSelectedFile([this] { return files_->SelectedPath(); });
  connect(&context.events, &ui::AppEvents::LanguageChanged, this, &MainWindow::ApplyLanguage);

  // current_ is empty here, so this first switch skips the session check and sets up the dialogs
  // controls.
  SwitchKind(ContentKind::Dialog);
  // Runs after the switch so the heading and commands just shown are translated along with every
  // registered caption.
  ApplyLanguage();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
  QMenu* exitMenu = menuBar()->addMenu(QString());
  // Closing goes through closeEvent, so the Exit item asks the same question as the window's close
  // button.
  QAction* exit = exitMenu->addAction(QString(), this, &QWidget::close);
  captions_.Set(exitMenu, "xxExit");
  captions_.Set(exit, "xxExit");

  QMenu* edit = menuBar()->addMenu(QString());
  captions_.Set(edit, "xxEdit");
  for (const KindKeys& keys : kKinds) {
    const ContentKind kind = keys.kind;
    // kind is captured by value, so each action switches to its own kind.
    QAction* action = edit->addAction(QString(), this, [this, kind] { SwitchKind(kind); });
    captions_.Set(action, keys.name);
  }

  QMenu* tools = menuBar()->addMenu(QString());
  captions_.Set(tools, "xxTools");
  captions_.Set(tools->addAction(QString(), this, &MainWindow::ConfigurationClick),
                "xxConfiguration");
  captions_.Set(tools->addAction(QString(), this, &MainWindow::MaintenanceClick), "xxMaintenance");

  // The help menu's title is a fixed "?" and is not registered with captions_.
  QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
  help->setAccessibleName(QStringLiteral("?"));
  QAction* helpItem = help->addAction(QString(), this, &MainWindow::HelpClick);
  helpItem->setShortcut(QKeySequence(Qt::Key_F1));
  // ApplicationShortcut lets F1 open the help from any window of the program, not only while this
  // one has focus.
  helpItem->setShortcutContext(Qt::ApplicationShortcut);
  captions_.Set(helpItem, "xxHelp");
  help->addSeparator();
  captions_.Set(help->addAction(QString(), this, &MainWindow::AboutClick), "xxAbout");
}

QWidget* MainWindow::BuildLeftPanel(const StartPictures& pictures) {
  auto* panel = new QWidget(this);
  panel->setMinimumWidth(kPanelMinimum);
  panel->setMaximumWidth(kPanelMaximum);
  heading_ = new QLabel(panel);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  heading_->setMargin(4);

  copy_ = new QToolButton(panel);
  delete_ = new QToolButton(panel);
  copy_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  delete_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  for (QToolButton* button : {copy_, delete_}) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
  }
  connect(copy_, &QToolButton::clicked, this, &MainWindow::CopyClick);
  connect(delete_, &QToolButton::clicked, this, &MainWindow::DeleteClick);
  auto* toolBar = new QHBoxLayout;
  toolBar->setContentsMargins(2, 0, 2, 0);
  toolBar->addWidget(copy_);
  toolBar->addWidget(delete_);
  toolBar->addStretch();

  files_ = new ui::FileList(panel);
  files_->setContextMenuPolicy(Qt::CustomContextMenu);
  fileMenu_ = new QMenu(this);
  // The context menu calls the same slots as the buttons. ShowKindControls copies the button texts
  // onto these items.
  copyItem_ = fileMenu_->addAction(QString(), this, &MainWindow::CopyClick);
  deleteItem_ = fileMenu_->addAction(QString(), this, &MainWindow::DeleteClick);
  // ShowFileMenu enables the menu items only while an item is selected.
  connect(files_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowFileMenu);
  connect(files_, &ui::FileList::DeleteRequested, this, &MainWindow::DeleteClick);
  connect(files_, &ui::FileList::OpenRequested, this,
          [this](const std::filesystem::path& file) { editor_->OpenFile(file); });

  sides_ = new ui::SideButtons(panel);
  for (const KindKeys& keys : kKinds) {
    // pictures.sideButtons is indexed by the kind's value, like kKinds.
    sides_->SetPictures(keys.kind, pictures.sideButtons[static_cast<size_t>(keys.kind)]);
    // Registered with the indent, so after every language change the caption still starts after
    // the button's picture.
    captions_.Set(&sides_->Button(keys.kind), keys.name, kSideButtonIndent);
  }
  connect(sides_, &ui::SideButtons::KindChosen, this, &MainWindow::SwitchKind);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(heading_);
  layout->addLayout(toolBar);
  layout->addWidget(files_, 1);
  layout->addWidget(sides_);
  return panel;
}

QString MainWindow::Tr(const std::string& key) const {
  return captions_.Text(key);
}

QString MainWindow::StatusText() const {
  return status_->text();
}

QString MainWindow::Heading() const {
  return heading_->text();
}

bool MainWindow::AskYes(const std::string& key) {
  return context_.dialogs.Question(this, Tr("xxApplication Name"), Tr(key), Tr("xxYes"),
                                   Tr("xxNo"));
}

void MainWindow::Inform(const std::string& key) {
  context_.dialogs.Information(this, Tr("xxApplication Name"), Tr(key), Tr("xxClose"));
}

void MainWindow::SwitchKind(ContentKind kind) {
  // Choosing the kind already shown does nothing, so the editor session is not asked again.
  if (current_ == kind) return;
  // The editor starts on the dialogs page with nothing open: the first
  // switch needs no guard.
  if (current_ &&
      Editor().Session().SwitchKind(kind, prompter_) != editor::EditorSession::Switch::Switched) {
    return;
  }
  current_ = kind;
  ShowKindControls(kind);
  editor_->ShowPage(kind);
  ShowItemCount();
}

void MainWindow::PlayAtStart(const std::filesystem::path& file) {
  // A file whose kind is not recognised leaves the kind as it is. The file is still selected by
  // name and handed to the editor.
  if (const std::optional<ContentKind> kind = content::ContentKindOf(file)) SwitchKind(*kind);
  // Selection is by file name within the list, which now shows the file's kind when that kind was
  // recognised.
  files_->Select(file.filename().string());
  editor_->PlayFile(file);
}

void MainWindow::ShowKindControls(ContentKind kind) {
  const KindKeys& keys = KeysOf(kind);
  sides_->ShowCurrent(kind);
  files_->ShowKind(context_.startDirectory, kind);
  ShowWithName(heading_, Tr(keys.heading));
  // The list has no caption of its own: it is named by its heading.
  files_->setAccessibleName(heading_->text());
  ShowWithName(copy_, Tr(keys.copy));
  ShowWithName(delete_, Tr(keys.remove));
  copy_->setEnabled(true);
  delete_->setEnabled(true);
  // The context menu items mirror the buttons' texts for the new kind.
  copyItem_->setText(copy_->text());
  deleteItem_->setText(delete_->text());
}

// The heading and the two commands hold words of the current kind in the
// old language: each is looked up again from what it shows.
void MainWindow::RetranslateKindControls() {
  const auto again = [this](const QString& shown) {
    return qtseam::FromCore(context_.language.Retranslate(qtseam::ToCore(shown)));
  };
  // Each text is mapped from its wording in the old language to the new one, keeping the current
  // kind.
  ShowWithName(heading_, again(heading_->text()));
  ShowWithName(copy_, again(copy_->text()));
  ShowWithName(delete_, again(delete_->text()));
  // The list's accessible name follows the retranslated heading.
  files_->setAccessibleName(heading_->text());
  copyItem_->setText(copy_->text());
  deleteItem_->setText(delete_->text());
}

void MainWindow::ApplyLanguage() {
  // Registered captions come first, then the kind texts, the editor and the status line's count in
  // the new language.
  captions_.Apply();
  RetranslateKindControls();
  editor_->ApplyLanguage();
  ShowItemCount();
}

void MainWindow::ShowItemCount() {
  // The count text is built in the current language, so ApplyLanguage calls this again after a
  // change.
  const std::string text =
      editor::ItemCountText(editor_->Session().EntryCount(),
                            [this](const char* key) { return context_.language.Translate(key); });
  status_->setText(qtseam::FromCore(text));
  status_->setAccessibleName(status_->text());
  statusBar()->setAccessibleName(status_->text());
}

void MainWindow::ShowFileMenu(const QPoint& at) {
  const bool selected = files_->SelectedName().has_value();
  copyItem_->setEnabled(selected);
  deleteItem_->setEnabled(selected);
  // The request gives the point in the list viewport's coordinates, and popup needs screen
  // coordinates.
  fileMenu_->popup(files_->viewport()->mapToGlobal(at));
}

void MainWindow::ConfigurationClick() {
  // Refused while the sign is playing. The session decides, using prompter_ for any question.
  if (!editor_->Session().AllowedUnlessPlaying(prompter_)) return;
  if (windows_.configuration == nullptr) return;
  windows_.configuration->ShowLanguagesPage();
  // Captions are applied again once ShowLanguagesPage returns.
  ApplyLanguage();
}

void MainWindow::MaintenanceClick() {
  if (!editor_->Session().AllowedUnlessPlaying(prompter_)) return;
  const std::string password = context_.settings.GetText("Password");
  // Loops until the typed text equals the Password setting or the box is cancelled. Each wrong try
  // beeps and says so.
  for (;;) {
    const std::optional<QString> typed = context_.dialogs.Password(
        this, Tr("xxApplication Name"), Tr("xxPassword"), Tr("xxAccept"), Tr("xxCancel"));
    if (!typed) return;
    if (qtseam::ToCore(*typed) == password) break;
    context_.dialogs.Beep();
    Inform("xxInvalidPassword");
  }
  const QString file = context_.dialogs.OpenFileName(
      this, Tr("xxMaintenance"), QString::fromStdString(context_.startDirectory.string()),
      QString::fromLatin1(kHexFilter));
  // A cancelled file choice gives an empty name and sends nothing.
  if (file.isEmpty() || windows_.connection == nullptr) return;
  // QFile::encodeName gives the chosen name in the file system's 8-bit encoding for the path.
  windows_.connection->SendFirmware(std::filesystem::path(QFile::encodeName(file).toStdString()));
}

void MainWindow::HelpClick() {
  help_->ShowPage(kContentsPage);
}

void MainWindow::AboutClick() {
  if (windows_.about != nullptr) windows_.about->ShowModal();
}

void MainWindow::CopyClick() {
  const std::optional<std::filesystem::path> source = files_->SelectedPath();
  // Nothing happens without a selection, a copy-name window or a current kind.
  if (!source || windows_.copyName == nullptr || !current_) return;
  windows_.copyName->SetLabel(Tr("xxCopy Dialog as"));
  const std::optional<std::string> name = windows_.copyName->AskName(*current_);
  if (!name) return;
  // The copy goes to the folder of the current kind under the new name, and the list is refreshed
  // to show it.
  content::ContentFiles().Copy(*source,
                               content::CopyDestination(context_.startDirectory, *current_, *name));
  files_->Refresh();
}

void MainWindow::DeleteClick() {
  const std::optional<std::string> name = files_->SelectedName();
  const std::optional<std::filesystem::path> file = files_->SelectedPath();
  if (!name || !file || !current_) return;
  if (!AskYes("xxAre you sure you want to delete this dialog")) return;
  // An item used by other stored items is not deleted. Its users are listed and the method ends.
  const std::vector<std::string> users =
      content::FindUsers(context_.startDirectory, *current_, *name);
  if (!users.empty()) {
    context_.dialogs.Beep();
    if (windows_.detectedFiles != nullptr) windows_.detectedFiles->ShowUsers(*name, users);
    return;
  }
  // The entry leaves the list before the stored file itself is deleted.
  files_->RemoveSelected();
  content::DeleteStoredItem(*file, context_.messages);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (AskYes("xxDo you really want to exit?")) {
    // The help browser is closed together with the window once exit is confirmed.
    help_->close();
    event->accept();
  } else {
    // An ignored event keeps the window and the program running.
    event->ignore();
  }
}

}  // namespace app
