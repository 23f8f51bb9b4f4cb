/*
 * Builds the About dialog: the program's logo beside its title, its product name and its version
 * line, above a Close button. Captions set the window title and the button text, and they
 * recompute the version line whenever they are applied. They are applied on each show and on every
 * language change. ShowModal centres the fixed-size window on the primary screen and then runs it
 * through the dialog host.
 */
#include "ui/about_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "qt/qt_messages.h"
#include "settings/settings.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

constexpr char kTitle[] = "Quorel";
constexpr char kProductName[] = "LED cross sign studio";
constexpr int kLogoSide = 64;
constexpr double kTitleScale = 2.0;

// The program's icon from the start directory.
QLabel* MakeLogo(const std::filesystem::path& startDirectory, QWidget* parent) {
  auto* logo = new QLabel(parent);
  // Looked for in the start directory; when the file is missing the label stays empty but keeps
  // its 64 by 64 size, so the layout does not change.
  const QIcon icon(QString::fromStdString((startDirectory / "creu2.ico").string()));
  // The icon is LED art: enlarged without smoothing, its LEDs stay sharp.
  if (!icon.isNull()) {
    logo->setPixmap(icon.pixmap(kLogoSide, kLogoSide)
                        .scaled(kLogoSide, kLogoSide, Qt::KeepAspectRatio, Qt::FastTransformation));
  }
  logo->setFixedSize(kLogoSide, kLogoSide);
  logo->setAccessibleName(QStringLiteral("Quorel logo"));
  return logo;
}

}  // namespace

AboutWindow::AboutWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  // Drops the help button from the title bar.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kWidth, kHeight);

  auto* title = new QLabel(QString::fromLatin1(kTitle), this);
  QFont big = title->font();
  // Twice the default size; for example, 9 points becomes 18.
  big.setPointSizeF(big.pointSizeF() * kTitleScale);
  big.setBold(true);
  title->setFont(big);
  title->setAccessibleName(QString::fromLatin1(kTitle));
  auto* product = new QLabel(QString::fromLatin1(kProductName), this);
  product->setAccessibleName(QString::fromLatin1(kProductName));
  version_ = new QLabel(this);
  auto* close = new QPushButton(this);
  close->setDefault(true);

  auto* words = new QVBoxLayout;
  words->addWidget(title);
  words->addWidget(product);
  words->addWidget(version_);
  words->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(MakeLogo(context.startDirectory, this), 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(words, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  captions_.SetWindowTitle(this, "xxAboutOf");
  captions_.Set(close, "xxClose");
  // Registered as a caption step, so the version line is rebuilt in the current language each time
  // the captions are applied.
  captions_.Add([this] {
    version_->setText(VersionLine());
    version_->setAccessibleName(version_->text());
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

QString AboutWindow::VersionLine() const {
  return captions_.Text("xxVersion") + QLatin1Char(' ') +
         qtseam::FromCore(context_.settings.GetText("Version"));
}

void AboutWindow::ShowModal() {
  captions_.Apply();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moves the window's centre onto the centre of the screen's usable area.
    move(screen->availableGeometry().center() - rect().center());
  }
  context_.dialogs.Exec(*this);
}

void AboutWindow::showEvent(QShowEvent* event) {
  // Applied again on any show, including one not made through ShowModal.
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
