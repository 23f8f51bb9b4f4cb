#pragma once

#include <QObject>
#include <filesystem>

namespace platform {
class Clock;
class Messages;
}  // namespace platform
namespace settings {
class LanguageTables;
class Settings;
}  // namespace settings

namespace ui {

class DialogHost;

// What changes for every window at once.
class AppEvents : public QObject {
  Q_OBJECT

 signals:
  // The language number changed: every window applies its captions again.
  void LanguageChanged();
  // The sign's model or LED colours changed: every on-screen sign is rebuilt.
  void SignLookChanged();
};

// Everything a window needs from the application, made once in main and
// handed to every window instead of process-wide getters.
struct AppContext {
  settings::Settings& settings;
  settings::LanguageTables& language;
  // Every content folder, picture, help file and settings file is below it.
  std::filesystem::path startDirectory;
  platform::Clock& clock;
  // The core's messages (file errors, linker and engine messages).
  platform::Messages& messages;
  DialogHost& dialogs;
  AppEvents& events;
};

}  // namespace ui
