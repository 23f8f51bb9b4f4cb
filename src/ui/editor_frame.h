#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "content/content_kind.h"
#include "editor/editor_session.h"
#include "ui/captions.h"
#include "ui/host_prompter.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace ui {

struct AppContext;
struct Windows;
class EditorPage;
class SignPlayer;
class SignView;

// The editor of the open item: the title strip, New, Save and Open, the page
// of the current kind (the dialog page here; the other three come from
// MakeUpperLevelPage), the name box, Connection and the on-screen sign with
// its four play controls. The rules live in the session; the frame shows its
// state and forwards the commands. Each page lays out and captions its own
// two side panels; the frame captions the title and the tool buttons from
// the page's keys.
class EditorFrame : public QWidget {
  Q_OBJECT

 public:
  EditorFrame(AppContext& context, Windows& windows, QWidget* parent = nullptr);
  ~EditorFrame() override;

  editor::EditorSession& Session() { return session_; }
  // Page setup for `kind` (the main window's kind switch).
  void ShowPage(content::ContentKind kind);
  // Open with `file` (the main window's double-click).
  void OpenFile(const std::filesystem::path& file);
  // Opens `file` on its kind's page and plays it when it is a dialog or a
  // sequence (quorel --play FILE).
  void PlayFile(const std::filesystem::path& file);
  void ApplyLanguage();
  // Save refreshes the main window's file list through this.
  void SetFileListRefresh(std::function<void()> refresh);
  // Where the Open button finds the file selected in the main window's list;
  // without it (or with nothing selected) Open asks with a file box.
  void SetSelectedFile(std::function<std::optional<std::filesystem::path>()> selected);

  bool PlayControlsEnabled() const { return playControlsEnabled_; }

 signals:
  // The number of entries of the open item changed.
  void ItemCountChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildPages();
  QWidget* BuildToolBar();
  QWidget* BuildNameRow();
  QGroupBox* BuildDisplay();
  void LoadPlayPictures();
  void ConnectPage(EditorPage* page);
  EditorPage* CurrentPage() const;
  bool PlaysKind() const;

  // The commands.
  void NewClicked();
  void SaveClicked();
  void OpenClicked();
  void ReadFile(const std::filesystem::path& file);
  void ConnectionClicked();
  void PlayClicked();
  void StopClicked();
  void Step(int step);

  bool LoadForPlay();
  void StartPlaying();
  void PausePlaying();
  void ResumePlaying();
  void RowChosen(int row);
  void ShowPlayedRow(content::ContentKind page, int row);
  void PlayingFaulted(int item, int dialog);
  void KeepPlayerInsideList();

  void SetPlayControlsEnabled(bool enabled);
  void UpdatePlayControls();
  void UpdateConnection();
  void ApplyPageCaptions();

  AppContext& context_;
  Windows& windows_;
  editor::EditorSession session_;
  HostPrompter prompter_;
  Captions captions_;
  std::array<EditorPage*, 4> pages_{};
  QWidget* missingPage_ = nullptr;  // shown for a kind whose page does not exist
  QStackedWidget* pageStack_ = nullptr;
  QLabel* title_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* open_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* connection_ = nullptr;
  SignView* sign_ = nullptr;
  QToolButton* play_ = nullptr;
  QToolButton* stop_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QIcon playPicture_;
  QIcon pausePicture_;
  SignPlayer* player_ = nullptr;
  bool playControlsEnabled_ = false;
  bool startFromSelection_ = false;
  std::function<void()> refreshFileList_;
  std::function<std::optional<std::filesystem::path>()> selectedFile_;
};

}  // namespace ui
