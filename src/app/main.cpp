#include <QApplication>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "content/files_manager.h"
#include "platform/messages.h"
#include "qt/qt_messages.h"
#include "settings/configuration.h"
#include "settings/language.h"

namespace {

// The working directory at start, under which every folder and file lives.
std::filesystem::path StartDirectory() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Installed first, so that a missing settings file is reported in a box.
  qtseam::QtMessages messages;
  platform::SetMessages(&messages);

  settings::TheLanguage().Load("Idioma.def");
  settings::TheConfiguration().Load("Config.ini");
  const std::string folderError = content::CreateContentFolders(StartDirectory());
  if (!folderError.empty()) {
    messages.ShowPlain(folderError);
    platform::SetMessages(nullptr);
    return 1;
  }
  settings::TheLanguage().SetLanguage(settings::TheConfiguration().GetInt("Idiom"));

  int result = 0;
  {
    app::MainWindow window;
    messages.SetParent(&window);
    window.show();
    result = application.exec();
    messages.SetParent(nullptr);
  }
  platform::SetMessages(nullptr);
  return result;
}
