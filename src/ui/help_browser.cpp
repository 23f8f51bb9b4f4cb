#include "ui/help_browser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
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

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path HelpFile(const std::filesystem::path& startDirectory,
                               const std::string& languageName, const std::string& page) {
  const std::filesystem::path help = startDirectory / kHelpFolder;
  std::filesystem::path inLanguage = help / UpperAscii(languageName) / page;
  if (!languageName.empty() && IsFile(inLanguage)) return inLanguage;
  return help / kFallbackLanguage / page;
}

HelpBrowser::HelpBrowser(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), captions_(context.language) {
  resize(kWidth, kHeight);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(false);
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
  shown_ = HelpFile(context_.startDirectory, language, page);
  if (!IsFile(shown_)) {
    shown_.clear();
    context_.dialogs.Beep();
    context_.dialogs.Information(parentWidget(), captions_.Text("xxApplication Name"),
                                 captions_.Text("xxHelpMissing"), captions_.Text("xxClose"));
    return;
  }
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(shown_.string())));
  show();
  raise();
  activateWindow();
}

void HelpBrowser::showEvent(QShowEvent* event) {
  captions_.Apply();
  QWidget::showEvent(event);
}

}  // namespace ui
