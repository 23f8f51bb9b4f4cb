/*
 * Checks ui::Captions against a button, a label, an action and a menu. Each Apply writes the
 * current language's text for every registered key, and a control deleted after Set is passed
 * over. The button carries a 15-space lead, which stays in its text but is trimmed from its
 * accessible name.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "support/test_app.h"
#include "ui/captions.h"

// Captions follow the language: registered once, shown again on every
// Apply, and the accessible name follows what is shown.
class CaptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void FollowTheLanguageAndNameTheControl() {
    uitest::TestApp app;
    ui::Captions captions(app.Language());
    QPushButton button;
    QLabel label;
    QAction action(nullptr);
    QMenu menu;
    // The third argument goes in front of the caption: the checks below find the 15 spaces at the
    // start of the text and not in the accessible name.
    captions.Set(&button, "xxDialogs", QString(15, QLatin1Char(' ')));
    captions.Set(&label, "xxName");
    captions.Set(&action, "xxAbout");
    captions.Set(&menu, "xxTools");
    captions.Apply();
    const QString english = button.text();
    QVERIFY(english.startsWith(QString(15, QLatin1Char(' '))));
    QVERIFY(!english.contains(QStringLiteral("xx")));
    QCOMPARE(button.accessibleName(), english.trimmed());
    QVERIFY(!label.text().startsWith(QStringLiteral("xx")));
    QVERIFY(!action.text().startsWith(QStringLiteral("xx")));

    // Language 2 is not the one the first Apply used, so after the second Apply the button's text
    // must differ from the English one.
    app.Language().SetLanguage(2);
    captions.Apply();
    QVERIFY(button.text() != english);
    QCOMPARE(button.accessibleName(), button.text().trimmed());
    QCOMPARE(menu.title(), captions.Text("xxTools"));
  }

  void ControlsDestroyedBeforeTheCaptionsAreSkipped() {
    uitest::TestApp app;
    ui::Captions captions(app.Language());
    auto* button = new QPushButton;
    captions.Set(button, "xxAbout");
    delete button;
    captions.Apply();  // must not touch the deleted button
  }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
