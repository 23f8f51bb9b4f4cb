#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/start_pictures.h"
#include "qt/qt_messages.h"
#include "support/test_app.h"
#include "ui/about_window.h"
#include "ui/configuration_window.h"
#include "ui/connection_window.h"
#include "ui/copy_name_window.h"
#include "ui/detected_files_window.h"
#include "ui/windows.h"

namespace uitest {

// The main window in a start directory of its own, with the windows its
// commands open; every box is answered by the scripted dialog host.
class MainWindowFixture {
 public:
  // `files`: paths below the start directory and their bytes, written before
  // the window is made.
  explicit MainWindowFixture(const std::map<std::string, std::string>& files = {}) {
    for (const auto& [path, bytes] : files) Write(path, bytes);
    pictures_ = app::LoadStartPictures(app_.StartDirectory(), app_.Messages());
    window_ = std::make_unique<app::MainWindow>(app_.Context(), windows_, pictures_);
    QWidget* main = window_.get();
    windows_.configuration = new ui::ConfigurationWindow(app_.Context(), main);
    windows_.connection = new ui::ConnectionWindow(app_.Context(), main);
    windows_.copyName = new ui::CopyNameWindow(app_.Context(), main);
    windows_.about = new ui::AboutWindow(app_.Context(), main);
    windows_.detectedFiles = new ui::DetectedFilesWindow(app_.Context(), main);
  }

  void Write(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = app_.StartDirectory() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& path) const {
    return std::filesystem::exists(app_.StartDirectory() / path);
  }

  TestApp& App() { return app_; }
  app::MainWindow& Window() { return *window_; }
  ScriptedDialogHost& Dialogs() { return app_.Dialogs(); }

  // The translation of `key`, as a window shows it.
  QString Tr(const std::string& key) { return qtseam::FromCore(app_.Language().Translate(key)); }

  // The control of type T whose accessible name is `name`.
  template <typename T>
  T* Named(const QString& name) {
    for (T* widget : window_->findChildren<T*>()) {
      if (widget->accessibleName() == name) return widget;
    }
    return nullptr;
  }
  // Runs the menu item showing `text`; false when there is none.
  bool Trigger(const QString& text) {
    QAction* item = MenuItem(text);
    if (item == nullptr) return false;
    item->trigger();
    return true;
  }
  // The menu item showing `text`.
  QAction* MenuItem(const QString& text) {
    for (QAction* action : window_->menuBar()->findChildren<QAction*>()) {
      if (action->text() == text && action->menu() == nullptr) return action;
    }
    return nullptr;
  }

 private:
  TestApp app_;
  ui::Windows windows_;
  app::StartPictures pictures_;
  std::unique_ptr<app::MainWindow> window_;
};

}  // namespace uitest
