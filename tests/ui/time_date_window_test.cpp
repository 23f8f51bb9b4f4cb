/*
 * Tests the time/date window. Radio items on its Time and Date pages choose a bracketed variable,
 * an example computed from a fixed wall clock with English names, and which format groups are
 * enabled. Each test queues a Clicking handler on the test app's dialog host and then calls
 * Choose. The handler turns to each item's page, clicks it, records what the window shows in a
 * Seen, and presses a button. Choose returns the variable, or nullopt when the window is
 * cancelled.
 */
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "item_window_checks.h"
#include "platform/locale_names.h"
#include "platform/wall_clock.h"
#include "support/test_app.h"
#include "ui/time_date_window.h"

namespace {

// Sunday 8 December 2024, 15:04:05.
const platform::LocalDateTime kMoment{2024, 12, 8, 0, 15, 4, 5};

// What the window shows once the user has clicked.
struct Seen {
  // Text of the example label, or empty if none is found.
  QString example;
  bool hourFormat = false;  // group enabled
  bool yearFormat = false;
  bool monthFormat = false;
  // Texts of all checked radio buttons on every page, sorted.
  QStringList checked;
  // Caption of the tab shown.
  QString page;
};

// Reads the window's state after the clicks; the example label is picked out from the caption by
// its text, since both share the accessible name.
Seen Look(QDialog& d) {
  Seen seen;
  auto* example = uitest::Named<QLabel>(d, QStringLiteral("Example:"));
  // The label "Example:" and the example itself share the name; the example
  // is the one that does not show it.
  for (auto* label : d.findChildren<QLabel*>()) {
    if (label->accessibleName() == QStringLiteral("Example:") &&
        label->text() != QStringLiteral("Example:"))
      example = label;
  }
  seen.example = example != nullptr ? example->text() : QString();
  seen.hourFormat = uitest::Named<QGroupBox>(d, QStringLiteral("Hour format"))->isEnabled();
  seen.yearFormat = uitest::Named<QGroupBox>(d, QStringLiteral("Year format"))->isEnabled();
  seen.monthFormat = uitest::Named<QGroupBox>(d, QStringLiteral("Month format"))->isEnabled();
  for (auto* item : d.findChildren<QRadioButton*>()) {
    if (item->isChecked()) seen.checked << item->text();
  }
  // Sorting makes comparisons independent of the order of the children.
  seen.checked.sort();
  auto* pages = d.findChild<QTabWidget*>();
  seen.page = pages->tabText(pages->currentIndex());
  return seen;
}

// Clicks the items named (turning to their page first), looks, and presses
// `button`.
uitest::ScriptedDialogHost::WindowHandler Clicking(QStringList items, Seen& seen,
                                                   QString button = QStringLiteral("OK")) {
  // seen is captured by reference, so the Seen must outlive the Choose call that runs this
  // handler; items and button are copied.
  return [items, &seen, button](QDialog& d) {
    uitest::ShowForUser(d);
    auto* pages = d.findChild<QTabWidget*>();
    for (const QString& name : items) {
      auto* item = uitest::Named<QRadioButton>(d, name);
      // An unknown item name warns and cancels, so Choose returns nullopt and the variable
      // comparison fails.
      if (item == nullptr) {
        qWarning("no item %s", qPrintable(name));
        return uitest::Press(d, QStringLiteral("Cancel"));
      }
      // Turns to the page holding the item before clicking it, as a user must.
      for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(item)) pages->setCurrentIndex(page);
      }
      uitest::ClickOption(item);
    }
    seen = Look(d);
    return uitest::Press(d, button);
  };
}

}  // namespace

class TimeDateWindowTest : public QObject {
  Q_OBJECT

 private:
  // Shared by every test slot, so a test that moves the clock puts it back afterwards.
  platform::FixedWallClock clock_{kMoment};
  platform::EnglishLocaleNames names_;

 private slots:
  // Examples come from kMoment at 15:04:05; e.g. the 12-hour default shows 03:04:05 PM, and the
  // 24-hour choice 15:04:05.
  void ClicksGiveTheVariableAndItsExample_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("greyed");  // H, Y, M for greyed format groups
    QTest::newRow("as created") << QStringList{} << "[HH:MM:SS AM/PM]"
                                << "03:04:05 PM"
                                << "YM";
    QTest::newRow("24 hours") << QStringList{"24 hours"} << "[HH:MM:SS]"
                              << "15:04:05"
                              << "YM";
    QTest::newRow("minutes grey the hour format") << QStringList{"24 hours", "Minutes"} << "[MIN]"
                                                  << "04"
                                                  << "HYM";
    QTest::newRow("year in four digits") << QStringList{"Year", "Four digits"} << "[YYYY]"
                                         << "2024"
                                         << "HM";
    QTest::newRow("year in two digits") << QStringList{"Year"} << "[YY]"
                                        << "24"
                                        << "HM";
    QTest::newRow("whole date with the month's name")
        << QStringList{"Day/Month/Year", "Four digits"} << "[DD/MONTH/YYYY]"
        << "08/December/2024"
        << "H";
    QTest::newRow("weekday greys both formats") << QStringList{"Day of the week"} << "[WEEKDAY]"
                                                << "Sunday"
                                                << "HYM";
    // Clicking Hours after Year switches back to a time, and the 12-hour format left in place
    // gives [HH AM/PM].
    QTest::newRow("a time clears the date again") << QStringList{"Year", "Hours"} << "[HH AM/PM]"
                                                  << "03 PM"
                                                  << "YM";
  }

  void ClicksGiveTheVariableAndItsExample() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, variable);
    QFETCH(QString, example);
    QFETCH(QString, greyed);
    uitest::TestApp app;
    ui::TimeDateWindow window(app.Context());
    window.SetExampleSources(&clock_, &names_);
    Seen seen;
    app.Dialogs().QueueWindow(Clicking(clicks, seen));
    QCOMPARE(window.Choose(), std::optional<std::string>(variable.toStdString()));
    QCOMPARE(seen.example, example);
    QCOMPARE(seen.hourFormat, !greyed.contains('H'));
    QCOMPARE(seen.yearFormat, !greyed.contains('Y'));
    QCOMPARE(seen.monthFormat, !greyed.contains('M'));
  }

  // A date chosen in one showing and a time in the next each leave one show item checked, while
  // the format groups keep their defaults.
  void DateAndTimeChoicesClearEachOther() {
    uitest::TestApp app;
    ui::TimeDateWindow window(app.Context());
    window.SetExampleSources(&clock_, &names_);
    Seen afterDate, afterTime;
    app.Dialogs().QueueWindow(Clicking({"Month"}, afterDate));
    window.Choose();
    app.Dialogs().QueueWindow(Clicking({"Seconds"}, afterTime));
    window.Choose();
    // Besides the show item, each page's format groups keep their first item.
    QCOMPARE(afterDate.checked,
             (QStringList{"12 hours (AM/PM)", "As a name", "Month", "Two digits"}));
    QCOMPARE(afterTime.checked,
             (QStringList{"12 hours (AM/PM)", "As a name", "Seconds", "Two digits"}));
  }

  // Cancelling still reopens on the Date page with the previous checks; the example is recomputed
  // from the clock, now set to 2 January 2025, as 01/02/25.
  void ReopenedShowsThePreviousChoiceAndPage() {
    uitest::TestApp app;
    ui::TimeDateWindow window(app.Context());
    window.SetExampleSources(&clock_, &names_);
    Seen first, again;
    app.Dialogs().QueueWindow(Clicking({"Month/Day/Year", "As a number"}, first));
    QCOMPARE(window.Choose(), std::optional<std::string>("[MM/DD/YY]"));
    clock_.Set({2025, 1, 2, 4, 9, 30, 0});
    app.Dialogs().QueueWindow(Clicking({}, again, QStringLiteral("Cancel")));
    QCOMPARE(window.Choose(), std::nullopt);
    QCOMPARE(again.page, QStringLiteral("Date"));
    QCOMPARE(again.checked, first.checked);
    // The example is taken at each showing.
    QCOMPARE(again.example, QStringLiteral("01/02/25"));
    // Restores kMoment for the slots that follow.
    clock_.Set(kMoment);
  }

  // Each of three languages is set and announced, then one showing is checked for raw keys and
  // unnamed controls; the handler rejects the dialog directly because the button captions differ
  // per language.
  void EveryCaptionTranslatedAndNamed() {
    uitest::TestApp app;
    ui::TimeDateWindow window(app.Context());
    QStringList raw, unnamed;
    for (int language : {1, 2, 3}) {
      app.Language().SetLanguage(language);
      emit app.Events().LanguageChanged();
      app.Dialogs().QueueWindow([&](QDialog& d) {
        uitest::ShowForUser(d);
        raw << uitest::RawKeys(d);
        unnamed << uitest::Unnamed(d);
        d.reject();
        return QDialog::Rejected;
      });
      window.Choose();
    }
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
  }
};

QTEST_MAIN(TimeDateWindowTest)
#include "time_date_window_test.moc"
