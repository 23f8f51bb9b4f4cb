#pragma once

#include <QMainWindow>
#include <filesystem>
#include <optional>

#include "app/start_pictures.h"
#include "content/content_kind.h"
#include "ui/captions.h"
#include "ui/host_prompter.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;

namespace ui {
struct AppContext;
struct Windows;
class EditorFrame;
class FileList;
class HelpBrowser;
class SideButtons;
}  // namespace ui

namespace app {

// The program's main window: the menus, the left panel that chooses one of
// the four kinds and lists its stored items (with copy and delete), the
// editor frame filling the rest, and the status bar with the open item's
// entry count. Commands that would disturb the playing sign are refused.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kPanelWidth = 273;
  static constexpr int kPanelMinimum = 50;
  static constexpr int kPanelMaximum = 600;

  // Builds the window, switches to the dialogs kind and applies the
  // language. The windows in `windows` may be made afterwards: they are
  // reached only when a command opens them.
  MainWindow(ui::AppContext& context, ui::Windows& windows, const StartPictures& pictures,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The kind shown; nothing before the first switch.
  std::optional<content::ContentKind> CurrentKind() const { return current_; }
  ui::EditorFrame& Editor() { return *editor_; }
  ui::FileList& Files() { return *files_; }
  ui::SideButtons& SideButtons() { return *sides_; }
  ui::HelpBrowser& Help() { return *help_; }
  QString StatusText() const;
  QString Heading() const;

  // The kind switch of the menu and the side buttons.
  void SwitchKind(content::ContentKind kind);
  // quorel --play FILE: the file's kind shown, the file selected in the
  // list, opened and played (dialogs and sequences).
  void PlayAtStart(const std::filesystem::path& file);
  void ApplyLanguage();
  void ShowItemCount();

  // The commands.
  void ConfigurationClick();
  void MaintenanceClick();
  void HelpClick();
  void AboutClick();
  void CopyClick();
  void DeleteClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildLeftPanel(const StartPictures& pictures);
  void ShowKindControls(content::ContentKind kind);
  void RetranslateKindControls();
  void ShowFileMenu(const QPoint& at);
  bool AskYes(const std::string& key);
  void Inform(const std::string& key);
  // The translation of `key`, as shown.
  QString Tr(const std::string& key) const;

  ui::AppContext& context_;
  ui::Windows& windows_;
  ui::HostPrompter prompter_;
  ui::Captions captions_;
  std::optional<content::ContentKind> current_;
  ui::EditorFrame* editor_ = nullptr;
  ui::FileList* files_ = nullptr;
  ui::SideButtons* sides_ = nullptr;
  ui::HelpBrowser* help_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLabel* heading_ = nullptr;
  QToolButton* copy_ = nullptr;
  QToolButton* delete_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* copyItem_ = nullptr;
  QAction* deleteItem_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace app
