/*
 * Builds each test's start directory: it copies the files of the source data folder into a fresh
 * temporary folder, makes the content folders, and then loads the settings and the language from
 * there.
 */
#include "support/test_app.h"

#include "content/content_files.h"

namespace uitest {

namespace {

// What the program is delivered with, copied into a fresh start directory.
void CopyDeliveredFiles(const std::filesystem::path& to) {
  const std::filesystem::path data = std::filesystem::path(QUOREL_SOURCE_DIR) / "data";
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    // Only plain files are copied; subfolders of data are skipped.
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), to / entry.path().filename());
  }
}

}  // namespace

TestApp::TestApp() : startDirectory_(folder_.path().toStdString()) {
  CopyDeliveredFiles(startDirectory_);
  content::CreateContentFolders(startDirectory_);
  // Runs after the copy because Config.ini and Idioma.def are read from the start directory.
  settings_.Load("Config.ini", startDirectory_);
  language_.Load((startDirectory_ / "Idioma.def").string());
  language_.SetLanguage(1);
  context_ = std::make_unique<ui::AppContext>(
      ui::AppContext{settings_, language_, startDirectory_, clock_, messages_, dialogs_, events_});
}

}  // namespace uitest
