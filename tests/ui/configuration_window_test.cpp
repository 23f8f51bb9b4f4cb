/*
 * Drives ui::ConfigurationWindow through handlers queued on app.Dialogs(). Each handler runs while
 * the window is open during ShowLanguagesPage and captures what the window shows; the checks then
 * compare those values and the Config.ini text after the call returns. FakePort registers real
 * pseudo-terminals as COM ports so the port list has devices to show. ChooseWithKeys picks entries
 * as a person would, so the window reacts to a choice. FileHolds tests for a whole saved line.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <vector>

#include "item_window_checks.h"
#include "support/test_app.h"
#include "transfer/port_map.h"
#include "ui/configuration_window.h"

namespace {

// A pseudo-terminal whose other end is a port the window can find: the
// "ports" folder of the start directory names it as COM`number`.
class FakePort {
 public:
  // Opens the master side of a new pseudo-terminal and writes its slave device name into the start
  // directory's port entries; ok() stays false if any of these steps fails.
  FakePort(const std::filesystem::path& startDirectory, int comNumber) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name == nullptr) return;
    // Port entries are numbered from zero, so COM3 is entry 2 and COM12 entry 11, matching the
    // stored PuertoSerie values checked below.
    ok_ = devicelink::WritePortEntry(startDirectory, comNumber - 1,
                                     devicelink::PortDevice{name, false});
  }
  ~FakePort() {
    // The master stays open for the object's life so the slave device named in the entry stays
    // usable while the window lists it.
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return ok_; }

 private:
  int master_ = -1;
  bool ok_ = false;
};

std::string SettingsFile(uitest::TestApp& app) {
  QFile file(QString::fromStdString((app.StartDirectory() / "Config.ini").string()));
  // An unreadable or absent file yields an empty string, so FileHolds then finds nothing.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

bool FileHolds(uitest::TestApp& app, const std::string& line) {
  // The line must sit between two CRLF pairs, so "PuertoSerie=1" does not match "PuertoSerie=11";
  // a line at the very start of the file has no CRLF before it and is not found.
  return SettingsFile(app).find("\r\n" + line + "\r\n") != std::string::npos;
}

QStringList Items(QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Chooses an entry the way a person does with the keyboard, so that the
// list reports a choice.
void ChooseWithKeys(QComboBox* list, int position) {
  // Each key press moves one entry, up or down, until the list stands at position.
  list->setFocus();
  while (list->currentIndex() < position) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > position) QTest::keyClick(list, Qt::Key_Up);
}

// With QUOREL_SHOTS set, keeps a picture of the window there (for the help
// pages and for looking at the layout).
void KeepPicture(QWidget& window, const char* name) {
  const QString folder = qEnvironmentVariable("QUOREL_SHOTS");
  // The picture is saved only when the variable names a folder; otherwise nothing is written.
  if (!folder.isEmpty()) window.grab().save(folder + "/" + name + ".png");
}

QComboBox* List(QDialog& d, const char* name) {
  // Returns null when no combo box carries that name; every caller checks before use.
  return uitest::Named<QComboBox>(d, QString::fromUtf8(name));
}

}  // namespace

// The configuration window: every choice is saved at once, a language change
// re-captions it with the colour choices kept, the port list follows the
// ports present with the stored port's rule, and the sign is rebuilt on a
// model or colour change but not when the window fills itself.
class ConfigurationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void LanguageChangeRecaptionsAndKeepsTheColourChoices() {
    uitest::TestApp app;
    QSignalSpy languageChanged(&app.Events(), &ui::AppEvents::LanguageChanged);
    ui::ConfigurationWindow window(app.Context());
    QString englishTitle, spanishTitle;
    QStringList languagesBefore, languagesAfter, outer, raw, unnamed;
    QString outerChosen, innerChosen;
    // The handler runs when the window opens inside ShowLanguagesPage; returning early through
    // Close still lets the checks below fail on the empty captures.
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      raw = uitest::RawKeys(d);
      unnamed = uitest::Unnamed(d);
      englishTitle = d.windowTitle();
      KeepPicture(d, "configuration_window");
      QComboBox* languages = List(d, "Language:");
      if (languages == nullptr) return uitest::Press(d, QStringLiteral("Close"));
      languagesBefore = Items(languages);
      // Entry 1 is Espanol; the later captures are taken after the window has re-captioned itself
      // in that language.
      ChooseWithKeys(languages, 1);
      spanishTitle = d.windowTitle();
      languagesAfter = Items(languages);
      QComboBox* outerList = List(d, "LED exteriores:");
      QComboBox* innerList = List(d, "LED interiores:");
      if (outerList && innerList) {
        outer = Items(outerList);
        outerChosen = outerList->currentText();
        innerChosen = innerList->currentText();
      }
      // The Close button now carries its Spanish caption, so it is pressed by that name.
      return uitest::Press(d, QStringLiteral("Cerrar"));
    });
    window.ShowLanguagesPage();
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(englishTitle, QStringLiteral("Configuration"));
    QCOMPARE(spanishTitle, QString::fromUtf8("Configuración"));
    // The language names themselves are not translated, so the list reads the same before and
    // after the change.
    QCOMPARE(languagesBefore, (QStringList{"English", "Espanol", "Catala"}));
    QCOMPARE(languagesAfter, languagesBefore);
    QCOMPARE(outer, (QStringList{"Verde", "Rojo", "Azul", "Amarillo"}));
    // Delivered: outer red (2), inner green (1).
    QCOMPARE(outerChosen, QStringLiteral("Rojo"));
    QCOMPARE(innerChosen, QStringLiteral("Verde"));
    QCOMPARE(languageChanged.count(), 1);
    // Choosing list position 1 stores language 2, and Idiom=2 is already in the file when the
    // window closes.
    QCOMPARE(app.Language().GetLanguage(), 2);
    QVERIFY(FileHolds(app, "Idiom=2"));
  }

  void ModelAndColourChoicesAreSavedAndRebuildTheSign() {
    uitest::TestApp app;
    QSignalSpy signLook(&app.Events(), &ui::AppEvents::SignLookChanged);
    ui::ConfigurationWindow window(app.Context());
    QCOMPARE(signLook.count(), 0);  // filling the model group is no choice
    int afterModel = -1, afterOuter = -1, afterInner = -1;
    QString checkedModel;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      auto* tabs = d.findChild<QTabWidget*>();
      // Tab 1 holds the model buttons and LED lists; switching makes them visible for the clicks
      // and the picture.
      if (tabs) tabs->setCurrentIndex(1);
      const auto buttons = d.findChildren<QRadioButton*>();
      for (auto* button : buttons) {
        if (button->isChecked()) checkedModel = button->text();
      }
      // Clicking the third model is a user's choice, so it must raise exactly one SignLookChanged,
      // against none while the window filled itself.
      if (buttons.size() == 3) QTest::mouseClick(buttons[2], Qt::LeftButton);
      afterModel = signLook.count();
      // Position 3 of the outer list and position 2 of the inner one are stored as 4 and 3, one
      // above the list position, as the file checks below show.
      if (QComboBox* outerList = List(d, "Outer LEDs:")) ChooseWithKeys(outerList, 3);
      afterOuter = signLook.count();
      if (QComboBox* innerList = List(d, "Inner LEDs:")) ChooseWithKeys(innerList, 2);
      afterInner = signLook.count();
      KeepPicture(d, "configuration_window_panel");
      return uitest::Press(d, QStringLiteral("Close"));
    });
    window.ShowLanguagesPage();
    QVERIFY(checkedModel.startsWith(QStringLiteral("Model 1")));
    QCOMPARE(afterModel, 1);
    QVERIFY(afterOuter > afterModel);
    QVERIFY(afterInner > afterOuter);
    QVERIFY(FileHolds(app, "ModelSelected=3"));
    QVERIFY(FileHolds(app, "ExternalLedSelected=4"));
    QVERIFY(FileHolds(app, "InternalLedSelected=3"));
  }

  void AnAbsentPortSelectsTheFirstAndCom12IsStoredAs11() {
    uitest::TestApp app;
    FakePort com3(app.StartDirectory(), 3);
    FakePort com12(app.StartDirectory(), 12);
    QVERIFY(com3.ok() && com12.ok());
    app.Settings().SetInt("PuertoSerie", 40);  // COM41: not present
    QVERIFY(app.Settings().Save());
    ui::ConfigurationWindow window(app.Context());
    QStringList firstShow, secondShow;
    QString selected, first;
    auto showPorts = [&](QStringList& ports, bool chooseCom12) {
      app.Dialogs().QueueWindow([&, chooseCom12](QDialog& d) {
        uitest::ShowForUser(d);
        QComboBox* list = List(d, "Serial port:");
        if (list == nullptr) return uitest::Press(d, QStringLiteral("Close"));
        ports = Items(list);
        if (auto* tabs = d.findChild<QTabWidget*>()) tabs->setCurrentIndex(2);
        KeepPicture(d, "configuration_window_port");
        if (!chooseCom12) {
          selected = list->currentText();
          first = list->itemText(0);
        } else {
          // The items read "COM<n> (<device>)", so the anchored pattern finds COM12's row without
          // matching COM1 or COM3.
          const int at = ports.indexOf(QRegularExpression(QStringLiteral("^COM12 .*")));
          if (at >= 0) ChooseWithKeys(list, at);
        }
        return uitest::Press(d, QStringLiteral("Close"));
      });
      window.ShowLanguagesPage();
    };
    showPorts(firstShow, false);
    // Every port is shown with its COM name and its device.
    QVERIFY(firstShow.filter(QRegularExpression(QStringLiteral("^COM3 \\(pts/"))).size() == 1);
    QVERIFY(firstShow.filter(QRegularExpression(QStringLiteral("^COM12 \\(pts/"))).size() == 1);
    QCOMPARE(selected, first);
    // The number sits after "COM": for "COM3 (pts/..." mid(3, 3) gives "3 (", split at the space
    // gives 3; for "COM12 (" it gives "12 " and 12. The file stores that number less one.
    const int firstNumber = first.mid(3, 3).split(' ').front().toInt();
    QVERIFY(FileHolds(app, "PuertoSerie=" + std::to_string(firstNumber - 1)));

    showPorts(secondShow, true);
    QCOMPARE(secondShow, firstShow);  // each port once, however often shown
    QVERIFY(FileHolds(app, "PuertoSerie=11"));
    QCOMPARE(app.Settings().GetInt("PuertoSerie"), 11);
  }

  void TheStoredPortIsSelectedWithoutRewritingTheFile() {
    uitest::TestApp app;
    FakePort com3(app.StartDirectory(), 3);
    FakePort com12(app.StartDirectory(), 12);
    QVERIFY(com3.ok() && com12.ok());
    app.Settings().SetInt("PuertoSerie", 11);
    QVERIFY(app.Settings().Save());
    const std::string before = SettingsFile(app);
    ui::ConfigurationWindow window(app.Context());
    QString selected;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      if (QComboBox* list = List(d, "Serial port:")) selected = list->currentText();
      return uitest::Press(d, QStringLiteral("Close"));
    });
    window.ShowLanguagesPage();
    // A stored 11 names COM12, which is present, so it is selected as it stands.
    QVERIFY(selected.startsWith(QStringLiteral("COM12 (")));
    // Selecting the stored port must not save the settings again: the file's bytes stay identical.
    QCOMPARE(SettingsFile(app), before);
  }
};

QTEST_MAIN(ConfigurationWindowTest)
#include "configuration_window_test.moc"
