#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "ui/captions.h"

class QPushButton;
class QTextBrowser;
class QUrl;

namespace ui {

struct AppContext;

// The help page `page` (e.g. "index.html") for the language named
// `languageName` (the translation of "xxLanguages"): help/<NAME IN UPPER
// CASE>/page below the start directory, or the English page when that
// language has none.
std::filesystem::path HelpFile(const std::filesystem::path& startDirectory,
                               const std::string& languageName, const std::string& page);

// The program's help: HTML pages shown in a window of their own, with
// contents, back and forward. A link to a page that the current language
// lacks shows the English page.
class HelpBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit HelpBrowser(AppContext& context, QWidget* parent = nullptr);

  // Shows `page` in the current language (see HelpFile), in front.
  void ShowPage(const std::string& page);
  // The file shown; empty when none could be found.
  const std::filesystem::path& Shown() const { return shown_; }
  QTextBrowser& Browser() { return *browser_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows `file`, or says that the help is missing; false then.
  bool ShowFile(const std::filesystem::path& file);
  void FollowLink(const QUrl& link);

  AppContext& context_;
  Captions captions_;
  QTextBrowser* browser_ = nullptr;
  std::filesystem::path shown_;
};

}  // namespace ui
