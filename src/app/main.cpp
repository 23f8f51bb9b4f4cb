#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "content/content_files.h"
#include "platform/messages.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"

namespace {

// The working directory at start, under which every folder and file lives.
std::filesystem::path StartDirectory() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

// "--quit-after S" closes the program after S seconds (for measurements);
// 0 when not given.
int QuitAfterSeconds(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf("--quit-after");
  if (at < 0 || at + 1 >= arguments.size()) return 0;
  bool number = false;
  const int seconds = arguments[at + 1].toInt(&number);
  return number && seconds > 0 ? seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Installed first, so that a missing settings file is reported in a box.
  qtseam::QtMessages messages;
  platform::SetMessages(&messages);

  settings::TheLanguage().Load("Idioma.def");
  settings::TheConfiguration().Load("Config.ini");
  const std::filesystem::path startDirectory = StartDirectory();
  const std::string folderError = content::CreateContentFolders(startDirectory);
  if (!folderError.empty()) {
    messages.ShowPlain(folderError);
    platform::SetMessages(nullptr);
    return 1;
  }
  settings::TheLanguage().SetLanguage(settings::TheConfiguration().GetInt("Idiom"));

  int result = 0;
  {
    app::MainWindow window(startDirectory);
    messages.SetParent(&window);
    window.show();
    if (const int seconds = QuitAfterSeconds(QApplication::arguments())) {
      QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    }
    result = application.exec();
    messages.SetParent(nullptr);
  }
  platform::SetMessages(nullptr);
  return result;
}
