/*
 * Opens the about window through the test app's queued-dialog hook and records its title, button
 * text and every label text while it is modal. It checks these against the current language's
 * translations and the Version setting. The first test shows the same window again after switching
 * language. The second loads a settings file that has no Version entry and expects the version
 * line to end in -1.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <fstream>

#include "qt/qt_messages.h"
#include "support/test_app.h"
#include "ui/about_window.h"

namespace {

QString Tr(uitest::TestApp& app, const std::string& key) {
  return qtseam::FromCore(app.Language().Translate(key));
}

// What the window shows while it is open: title, button and every label.
struct Shown {
  QString title;
  QString button;
  QStringList labels;
};

Shown ShowAbout(uitest::TestApp& app, ui::AboutWindow& about) {
  Shown shown;
  // The queued callback runs while ShowModal has the window open, and its return value stands as
  // the window's result, so shown is filled before ShowModal returns.
  app.Dialogs().QueueWindow([&](QDialog& window) {
    shown.title = window.windowTitle();
    shown.button = window.findChild<QPushButton*>()->text();
    for (QLabel* label : window.findChildren<QLabel*>()) shown.labels << label->text();
    return int{QDialog::Accepted};
  });
  about.ShowModal();
  return shown;
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheVersionInTheCurrentLanguage() {
    uitest::TestApp app;
    ui::AboutWindow about(app.Context());
    const Shown english = ShowAbout(app, about);
    QCOMPARE(english.title, Tr(app, "xxAboutOf"));
    QCOMPARE(english.button, Tr(app, "xxClose"));
    const QString version = qtseam::FromCore(app.Settings().GetText("Version"));
    QVERIFY(!version.isEmpty());
    QVERIFY(english.labels.contains(Tr(app, "xxVersion") + " " + version));
    QVERIFY(english.labels.contains(QStringLiteral("Quorel")));
    QCOMPARE(about.size(), QSize(ui::AboutWindow::kWidth, ui::AboutWindow::kHeight));

    // Reusing the window built in English checks that its texts are translated again at each
    // showing, not fixed when it was constructed.
    app.Language().SetLanguage(2);
    const Shown spanish = ShowAbout(app, about);
    QVERIFY(spanish.title != english.title);
    QCOMPARE(spanish.title, Tr(app, "xxAboutOf"));
    QCOMPARE(spanish.button, Tr(app, "xxClose"));
    QVERIFY(spanish.labels.contains(Tr(app, "xxVersion") + " " + version));
  }

  void WithoutAVersionSettingTheLineEndsInMinusOne() {
    uitest::TestApp app;
    std::ofstream(app.StartDirectory() / "Config.ini", std::ios::binary) << "Idiom=1\r\n";
    QVERIFY(app.Settings().Load("Config.ini", app.StartDirectory()));
    ui::AboutWindow about(app.Context());
    QVERIFY(ShowAbout(app, about).labels.contains(Tr(app, "xxVersion") + " -1"));
  }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
