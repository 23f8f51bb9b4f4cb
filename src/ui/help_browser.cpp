/*
 * Finds and shows the program's HTML help. HelpFile picks the page under help/<language in upper
 * case> or falls back to help/ENGLISH, and ShowPage passes it the current language's name.
 * ShowFile loads the page into the QTextBrowser after a size check, or beeps and says the help is
 * missing. Link clicks come back through FollowLink, which resolves them through HelpFile again,
 * so every page move gets the same language fallback. Captions are applied on each show and on
 * every language change.
 */
#include "ui/help_browser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdint>
#include <system_error>

#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

constexpr char kHelpFolder[] = "help";
constexpr char kFallbackLanguage[] = "ENGLISH";
constexpr char kContents[] = "index.html";
constexpr int kWidth = 760;
constexpr int kHeight = 640;
// A help page is a few kilobytes; a far larger file is not shown.
constexpr std::uintmax_t kLargestPage = 1u << 20;

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    // Only a to z are changed; letters outside ASCII stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool IsFile(const std::filesystem::path& path) {
  // With the error_code form, a missing or unreadable path gives false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path HelpFile(const std::filesystem::path& startDirectory,
                               const std::string& languageName, const std::string& page) {
  const std::filesystem::path help = startDirectory / kHelpFolder;
  std::filesystem::path inLanguage = help / UpperAscii(languageName) / page;
  // Example: language "spanish" and page "index.html" give help/SPANISH/index.html when that file
  // exists, else help/ENGLISH/index.html. An empty name always takes the English page.
  if (!languageName.empty() && IsFile(inLanguage)) return inLanguage;
  return help / kFallbackLanguage / page;
}

HelpBrowser::HelpBrowser(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), captions_(context.language) {
  resize(kWidth, kHeight);
  browser_ = new QTextBrowser(this);
  // Links are followed here, so that a page not yet written in this
  // language opens in English.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
  auto* contents = new QPushButton(this);
  auto* back = new QPushButton(this);
  auto* forward = new QPushButton(this);
  auto* close = new QPushButton(this);
  back->setEnabled(false);
  forward->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  captions_.SetWindowTitle(this, "xxHelp");
  captions_.SetAccessibleName(browser_, "xxHelp");
  captions_.Set(contents, "xxHelpContents");
  captions_.Set(back, "xxHelpBack");
  captions_.Set(forward, "xxHelpForward");
  captions_.Set(close, "xxClose");

  connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kContents); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

void HelpBrowser::ShowPage(const std::string& page) {
  const std::string language = context_.language.Translate("xxLanguages");
  // When the file is missing or too large, the window is not brought up.
  if (!ShowFile(HelpFile(context_.startDirectory, language, page))) return;
  show();
  raise();
  activateWindow();
}

bool HelpBrowser::ShowFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A failed size read also covers a file that does not exist.
  if (error || size > kLargestPage) {
    context_.dialogs.Beep();
    // The box belongs to the help window while it is on screen, otherwise to the window that owns
    // it.
    context_.dialogs.Information(isVisible() ? this : parentWidget(),
                                 captions_.Text("xxApplication Name"),
                                 captions_.Text("xxHelpMissing"), captions_.Text("xxClose"));
    return false;
  }
  shown_ = file;
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  return true;
}

void HelpBrowser::FollowLink(const QUrl& link) {
  const QUrl target = browser_->source().resolved(link);
  if (!target.isLocalFile()) return;
  // A link to an anchor in the page already shown only scrolls, without loading the page again.
  if (target.path() == browser_->source().path() && target.hasFragment()) {
    browser_->scrollToAnchor(target.fragment());
    return;
  }
  // Only the target's file name is kept and looked up again by language. A link into one
  // language's folder therefore lands on the current language's page, or on the English one.
  const std::filesystem::path file = target.toLocalFile().toStdString();
  const std::string language = context_.language.Translate("xxLanguages");
  ShowFile(HelpFile(context_.startDirectory, language, file.filename().string()));
  // This runs after setSource, so the anchor is looked up in the page just loaded.
  if (target.hasFragment()) browser_->scrollToAnchor(target.fragment());
}

void HelpBrowser::showEvent(QShowEvent* event) {
  captions_.Apply();
  QWidget::showEvent(event);
}

}  // namespace ui
