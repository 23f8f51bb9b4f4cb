/*
 * Tests ui::TemperatureWindow::Choose, which shows the window through the scripted dialog host and
 * returns the chosen variable text, or std::nullopt on Cancel. Handlers click radio buttons by
 * their captions in two groups. One group picks the current, maximum or minimum value and the
 * other picks Celsius or Fahrenheit; the two choices combine into one variable such as [TMINF].
 * The window object keeps its choice between calls to Choose.
 */
#include <QGroupBox>
#include <QRadioButton>
#include <QtTest>

#include "item_window_checks.h"
#include "qt/qt_messages.h"
#include "support/test_app.h"
#include "ui/temperature_window.h"

// The temperature window: its two groups choose one of the six temperature
// variables, and the choice stays for the next showing.
class TemperatureWindowTest : public QObject {
  Q_OBJECT

 private:
  // Clicks the items named, then presses `button`.
  static uitest::ScriptedDialogHost::WindowHandler Clicking(QStringList items, QString button) {
    // The items and the button are captured by value because the handler runs later, inside
    // Choose, after Clicking has returned.
    return [items, button](QDialog& d) {
      uitest::ShowForUser(d);
      for (const QString& name : items) {
        auto* item = uitest::Named<QRadioButton>(d, name);
        // An item that is not found cancels the window, so the expected variable then fails to
        // match.
        if (item == nullptr) return uitest::Press(d, QStringLiteral("Cancel"));
        uitest::ClickOption(item);
      }
      return uitest::Press(d, button);
    };
  }

 private slots:
  void ChoicesGiveTheirVariable_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("variable");
    // With no clicks, the current value in Celsius is chosen.
    QTest::newRow("as first shown") << QStringList{} << QStringLiteral("[TC]");
    QTest::newRow("maximum") << QStringList{QStringLiteral("Maximum of the day")}
                             << QStringLiteral("[TMAXC]");
    QTest::newRow("current Fahrenheit")
        << QStringList{QStringLiteral("Fahrenheit")} << QStringLiteral("[TF]");
    QTest::newRow("minimum Fahrenheit")
        << QStringList{QStringLiteral("Minimum of the day"), QStringLiteral("Fahrenheit")}
        << QStringLiteral("[TMINF]");
    // Only the last click in each group counts: Celsius undoes Fahrenheit while Minimum stays,
    // which gives [TMINC].
    QTest::newRow("back to Celsius")
        << QStringList{QStringLiteral("Fahrenheit"), QStringLiteral("Minimum of the day"),
                       QStringLiteral("Celsius")}
        << QStringLiteral("[TMINC]");
  }

  void ChoicesGiveTheirVariable() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, variable);
    uitest::TestApp app;
    ui::TemperatureWindow window(app.Context());
    app.Dialogs().QueueWindow(Clicking(clicks, QStringLiteral("OK")));
    // value_or turns a cancel into the text "cancelled", so a failed comparison shows it plainly.
    QCOMPARE(QString::fromStdString(window.Choose().value_or("cancelled")), variable);
  }

  void CancelGivesNothing() {
    uitest::TestApp app;
    ui::TemperatureWindow window(app.Context());
    app.Dialogs().QueueWindow(Clicking({QStringLiteral("Fahrenheit")}, QStringLiteral("Cancel")));
    QCOMPARE(window.Choose(), std::nullopt);
  }

  void ReopenedShowsTheLastChoice() {
    uitest::TestApp app;
    ui::TemperatureWindow window(app.Context());
    app.Dialogs().QueueWindow(
        Clicking({QStringLiteral("Maximum of the day"), QStringLiteral("Fahrenheit")},
                 QStringLiteral("OK")));
    QCOMPARE(window.Choose(), std::optional<std::string>("[TMAXF]"));
    bool maximumChecked = false, fahrenheitChecked = false;
    QStringList raw, unnamed;
    // The second showing reads the radio buttons before pressing OK. OK with no clicks must return
    // the same [TMAXF], so the choice has to survive between showings.
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      maximumChecked =
          uitest::Named<QRadioButton>(d, QStringLiteral("Maximum of the day"))->isChecked();
      fahrenheitChecked = uitest::Named<QRadioButton>(d, QStringLiteral("Fahrenheit"))->isChecked();
      raw = uitest::RawKeys(d);
      unnamed = uitest::Unnamed(d);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    QCOMPARE(window.Choose(), std::optional<std::string>("[TMAXF]"));
    QVERIFY(maximumChecked);
    QVERIFY(fahrenheitChecked);
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
  }

  void CaptionsFollowTheLanguage() {
    uitest::TestApp app;
    ui::TemperatureWindow window(app.Context());
    // Language 3 is set and LanguageChanged is emitted before the window is shown, and Cancel is
    // pressed by its translated caption.
    app.Language().SetLanguage(3);
    emit app.Events().LanguageChanged();
    QStringList titles;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      for (auto* group : d.findChildren<QGroupBox*>()) titles << group->title();
      return uitest::Press(d, QStringLiteral("Cancel·lar"));
    });
    QCOMPARE(window.Choose(), std::nullopt);
    QCOMPARE(titles.size(), 2);
    // No title may start with xx, the start of the keys the titles are looked up by. Each title
    // must also equal the translation of its key, in the order the groups are found.
    for (const QString& title : titles)
      QVERIFY2(!title.startsWith(QStringLiteral("xx")), qPrintable(title));
    QCOMPARE(titles,
             (QStringList{qtseam::FromCore(app.Language().Translate("xxShowTemperature")),
                          qtseam::FromCore(app.Language().Translate("xxTemperatureUnits"))}));
    QCOMPARE(titles.front(), QStringLiteral("Mostrar la temperatura"));
  }
};

QTEST_MAIN(TemperatureWindowTest)
#include "temperature_window_test.moc"
