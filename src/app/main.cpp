#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/start_pictures.h"
#include "content/content_files.h"
#include "platform/clock.h"
#include "platform/locale_names.h"
#include "platform/messages.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "settings/workspace_setup.h"
#include "ui/about_window.h"
#include "ui/animation_window.h"
#include "ui/app_context.h"
#include "ui/calendar_entry_window.h"
#include "ui/configuration_window.h"
#include "ui/connection_window.h"
#include "ui/copy_name_window.h"
#include "ui/detected_files_window.h"
#include "ui/dialog_host.h"
#include "ui/panel_schedule_window.h"
#include "ui/pause_window.h"
#include "ui/temperature_window.h"
#include "ui/text_item_window.h"
#include "ui/time_date_window.h"
#include "ui/windows.h"

namespace {

constexpr char kProgramName[] = "Quorel";
constexpr char kIconError[] = "Cannot open the program's icon \"creu2.ico\".";

// The working directory at start, under which every folder and file lives.
std::filesystem::path StartDirectory() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

// A folder without the settings or the language file gets what the program
// is delivered with; what was done is said once the window shows.
settings::WorkspaceSetup SetUpIfNeeded(const std::filesystem::path& startDirectory) {
  std::error_code error;
  if (std::filesystem::exists(startDirectory / "Config.ini", error) &&
      std::filesystem::exists(startDirectory / "Idioma.def", error)) {
    return {};
  }
  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  return settings::SetUpWorkspace(startDirectory, settings::DeliveredDataFolders(programFolder));
}

// Every window of the program, made once, after the main window.
void MakeWindows(ui::AppContext& context, ui::Windows& windows, QWidget* main) {
  windows.configuration = new ui::ConfigurationWindow(context, main);
  windows.animation = new ui::AnimationWindow(context, main);
  // The text window inserts through these two, so they come first.
  windows.temperature = new ui::TemperatureWindow(context, main);
  windows.timeDate = new ui::TimeDateWindow(context, main);
  windows.text = new ui::TextItemWindow(context, *windows.temperature, *windows.timeDate, main);
  windows.pause = new ui::PauseWindow(context, main);
  windows.panelSchedule = new ui::PanelScheduleWindow(context, main);
  windows.connection = new ui::ConnectionWindow(context, main);
  windows.calendarEntry = new ui::CalendarEntryWindow(context, main);
  windows.copyName = new ui::CopyNameWindow(context, main);
  windows.about = new ui::AboutWindow(context, main);
  windows.detectedFiles = new ui::DetectedFilesWindow(context, main);
}

// The start directory is the working directory while the program runs:
// --workspace makes it so.
std::optional<std::string> EnterWorkspace(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::current_path(folder, error);
  if (error) return "cannot work in " + folder.string() + ": " + error.message();
  return std::nullopt;
}

int Run(QApplication& application, qtseam::QtMessages& messages, const app::CommandLine& options) {
  const std::filesystem::path startDirectory = StartDirectory();
  const settings::WorkspaceSetup setup = SetUpIfNeeded(startDirectory);

  // Language and settings come before any window.
  settings::LanguageTables& language = settings::TheLanguage();
  language.Load((startDirectory / "Idioma.def").string());
  settings::Settings& configuration = settings::TheConfiguration();
  configuration.Load("Config.ini", startDirectory);

  ui::ScreenDialogHost dialogs;
  ui::AppEvents events;
  ui::AppContext context{configuration, language, startDirectory, platform::ProcessClock(),
                         messages,      dialogs,  events};

  const std::optional<QIcon> icon = app::LoadIcon(startDirectory);
  if (!icon) {
    QMessageBox::critical(nullptr, QString::fromLatin1(kProgramName),
                          QString::fromLatin1(kIconError));
    return 1;
  }
  QApplication::setWindowIcon(*icon);
  const app::StartPictures pictures = app::LoadStartPictures(startDirectory, messages);
  const std::string folderError = content::CreateContentFolders(startDirectory);
  if (!folderError.empty()) {
    messages.ShowPlain(folderError);
    return 1;
  }
  language.SetLanguage(configuration.GetInt("Idiom"));

  ui::Windows windows;
  app::MainWindow window(context, windows, pictures);
  MakeWindows(context, windows, &window);
  messages.SetParent(&window);
  // Without a window manager (a bare X server) nothing maximises the
  // window: it then takes the screen's free area itself.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.setGeometry(screen->availableGeometry());
  }
  window.showMaximized();

  if (setup.NeedsMessage()) {
    const QString caption = qtseam::FromCore(language.Translate("xxApplication Name"));
    QTimer::singleShot(0, &window, [&] {
      dialogs.Information(&window, caption, QString::fromStdString(setup.Message()),
                          qtseam::FromCore(language.Translate("xxClose")));
    });
  }
  if (options.play) window.PlayAtStart(*options.play);
  if (options.quitAfterSeconds > 0) {
    // Ends the event loop without closing the windows, so no exit question
    // waits for an answer that a measurement run cannot give.
    QTimer::singleShot(options.quitAfterSeconds * 1000, &application,
                       [] { QApplication::exit(0); });
  }
  const int result = application.exec();
  messages.SetParent(nullptr);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and refusals need no display: they come before the
  // windowing toolkit starts.
  const app::CommandLine options =
      app::ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (options.action) {
    case app::CommandLine::Action::kShowHelp:
    case app::CommandLine::Action::kShowVersion:
      std::fputs(options.text.c_str(), stdout);
      return 0;
    case app::CommandLine::Action::kRefuse:
      std::fputs(options.text.c_str(), stderr);
      return 2;
    case app::CommandLine::Action::kRun:
      break;
  }
  if (options.workspace) {
    if (const auto failure = EnterWorkspace(*options.workspace)) {
      std::fprintf(stderr, "quorel: %s\n", platform::TerminalLine(*failure).c_str());
      return 1;
    }
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // Installed first, so that a missing settings file is reported in a box.
  qtseam::QtMessages messages;
  platform::SetMessages(&messages);
  // Dates in the calendar list and the time and date example use the
  // machine's month and weekday names (the toolkit has set the locale).
  const platform::SystemLocaleNames localeNames;
  platform::SetLocaleNames(&localeNames);
  int result = 1;
  try {
    result = Run(application, messages, options);
  } catch (const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kProgramName),
                    QString::fromLocal8Bit(platform::TerminalLine(error.what())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
  platform::SetLocaleNames(nullptr);
  platform::SetMessages(nullptr);
  return result;
}
