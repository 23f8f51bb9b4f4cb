/*
 * Tests the main window's copy and delete commands against a start directory seeded from kStored.
 * Each test builds a MainWindowFixture, selects an item in the file list and clicks a tool button
 * found by its translated accessible name. Any window or yes/no question the command raises is
 * answered by a callback queued beforehand on the fixture's dialog recorder. The checks compare
 * the recorded sequence of windows, beeps, errors and questions, the files on disk and the names
 * the list shows.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "content/stored_items.h"
#include "main_window_fixture.h"
#include "ui/file_list.h"

using content::ContentKind;
using uitest::MainWindowFixture;

namespace {

// Relative paths mapped to file contents. Sequence contents name dialogs separated by '/', so
// Shop.squ and Night.squ both refer to Welcome.dlg, Taken.squ refers to Spare.dlg, and no stored
// file names Unused.dlg; the panel names Shop.squ and the calendar names Day.pnl.
const std::map<std::string, std::string> kStored = {
    {"Dialogs/Welcome.dlg", "welcome bytes"},
    {"Dialogs/Spare.dlg", "spare bytes"},
    {"Dialogs/Unused.dlg", "unused bytes"},
    {"Sequences/Shop.squ", "Welcome.dlg/Welcome.dlg/Welcome.dlg/"},
    {"Sequences/Night.squ", "Welcome.dlg/"},
    {"Sequences/Taken.squ", "Spare.dlg/"},
    {"Panels/Day.pnl", "Shop.squ/0/420/0/"},
    {"Calendars/Year.cld", "Day.pnl/38718/0/1/"},
};

// The first descendant of type T whose accessible name equals `name`, or nullptr when there is
// none.
template <typename T>
T* ChildNamed(QWidget& root, const QString& name) {
  for (T* widget : root.findChildren<T*>()) {
    if (widget->accessibleName() == name) return widget;
  }
  return nullptr;
}

// Types `name` into the shown copy-name window and presses Accept.
void TypeAndAccept(MainWindowFixture& f, QDialog& window, const QString& name) {
  // QVERIFY fails by returning from this helper only, so the failure is recorded but the calling
  // test keeps running past the call.
  auto* field = window.findChild<QLineEdit*>();
  QVERIFY(field != nullptr);
  // Clearing first makes each call replace the previous attempt instead of appending to it.
  field->clear();
  QTest::keyClicks(field, name);
  // Buttons are looked up by translated accessible name, so the lookup still works if the caption
  // changes with the language.
  auto* accept = ChildNamed<QPushButton>(window, f.Tr("xxAccept"));
  QVERIFY(accept != nullptr);
  QTest::mouseClick(accept, Qt::LeftButton);
}

// Triggers the action whose text is the translation of `key`, which switches the kind of file the
// list shows.
void SwitchTo(MainWindowFixture& f, const char* key) {
  QVERIFY(f.Trigger(f.Tr(key)));
}

// Selection goes through the list itself, so it only succeeds for a name the current kind actually
// lists.
void Select(MainWindowFixture& f, const std::string& name) {
  QVERIFY(f.Window().Files().Select(name));
}

// Returns false instead of checking, so the caller's QVERIFY stops the test slot itself when the
// button is missing.
bool ClickTool(MainWindowFixture& f, const char* key) {
  auto* button = f.Named<QToolButton>(f.Tr(key));
  if (button == nullptr) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

// The whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string Bytes(MainWindowFixture& f, const std::string& path) {
  std::ifstream in(f.App().StartDirectory() / path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class CopyDeleteTest : public QObject {
  Q_OBJECT

 private slots:
  // Shop.squ is copied. The name window must stay open after "Taken" (the name exists), after
  // "Sale|Week" (a forbidden character) and after an empty name. It closes only on "Sale", which
  // then holds the same bytes as Shop.squ.
  void CopyKeepsTheWindowOpenUntilAFreeNameIsGiven() {
    MainWindowFixture f(kStored);
    SwitchTo(f, "xxSequences");
    Select(f, "Shop.squ");
    QStringList shownWhileOpen;
    // The callback runs in place of exec. open() shows the window without blocking, so its
    // visibility can be read after each Accept, and the returned result becomes exec's value.
    f.Dialogs().QueueWindow([&](QDialog& window) {
      window.open();
      TypeAndAccept(f, window, QStringLiteral("Taken"));
      // Visible means the command refused the name and is waiting for another.
      shownWhileOpen << (window.isVisible() ? "open" : "closed");
      TypeAndAccept(f, window, QStringLiteral("Sale|Week"));
      shownWhileOpen << (window.isVisible() ? "open" : "closed");
      // An empty name gets only a beep, with no error text, as the last "beep" in the expected
      // list shows.
      TypeAndAccept(f, window, QString());
      shownWhileOpen << (window.isVisible() ? "open" : "closed");
      TypeAndAccept(f, window, QStringLiteral("Sale"));
      shownWhileOpen << (window.isVisible() ? "open" : "closed");
      return window.result();
    });
    QVERIFY(ClickTool(f, "xxSequenceCopy"));
    QCOMPARE(shownWhileOpen, (QStringList{"open", "open", "open", "closed"}));
    QCOMPARE(f.Dialogs().Shown(),
             (QStringList{"exec:ui::CopyNameWindow", "beep", "error:" + f.Tr("xxFileExistWhenCopy"),
                          "beep", "error:" + f.Tr("xxThe name can not have"), "beep"}));
    QCOMPARE(Bytes(f, "Sequences/Sale.squ"), Bytes(f, "Sequences/Shop.squ"));
    // Sale.squ appears in sorted position among the sequences as soon as the copy is made.
    QCOMPARE(f.Window().Files().Names(),
             (std::vector<std::string>{"Night.squ", "Sale.squ", "Shop.squ", "Taken.squ"}));
  }

  // A name that exists is refused first. The next name contains '?', and it must still be checked
  // for forbidden characters rather than accepted.
  void ForbiddenNameRightAfterAnExistingOneIsRefusedToo() {
    MainWindowFixture f(kStored);
    // No SwitchTo: the fixture starts on the dialogs, which this Select of Spare.dlg relies on.
    Select(f, "Spare.dlg");
    f.Dialogs().QueueWindow([&](QDialog& window) {
      window.open();
      TypeAndAccept(f, window, QStringLiteral("Welcome"));
      TypeAndAccept(f, window, QStringLiteral("Why?"));
      // Rejecting closes the window, so no second attempt is made and no "Why?" file may appear.
      window.reject();
      return window.result();
    });
    QVERIFY(ClickTool(f, "xxDialogCopy"));
    QCOMPARE(f.Dialogs().Shown(),
             (QStringList{"exec:ui::CopyNameWindow", "beep", "error:" + f.Tr("xxFileExistWhenCopy"),
                          "beep", "error:" + f.Tr("xxThe name can not have")}));
    QVERIFY(!f.Exists("Dialogs/Why?.dlg"));
  }

  // A completed copy must not leave its name behind: the next showing of the window starts empty,
  // and Cancel there copies nothing.
  void CancelAfterAnEarlierCopyMakesNoCopy() {
    MainWindowFixture f(kStored);
    Select(f, "Spare.dlg");
    f.Dialogs().QueueWindow([&](QDialog& window) {
      window.open();
      TypeAndAccept(f, window, QStringLiteral("First"));
      return window.result();
    });
    QVERIFY(ClickTool(f, "xxDialogCopy"));
    QVERIFY(f.Exists("Dialogs/First.dlg"));
    // Spare.dlg is selected again so the second copy acts on the same source.
    Select(f, "Spare.dlg");
    QString shownAtStart = QStringLiteral("not shown");
    f.Dialogs().QueueWindow([&](QDialog& window) {
      window.open();
      auto* field = window.findChild<QLineEdit*>();
      shownAtStart = field->text();
      QTest::keyClicks(field, QStringLiteral("Second"));
      QTest::mouseClick(ChildNamed<QPushButton>(window, f.Tr("xxCancel")), Qt::LeftButton);
      return window.result();
    });
    QVERIFY(ClickTool(f, "xxDialogCopy"));
    QCOMPARE(shownAtStart, QString());  // each showing starts with an empty name
    QVERIFY(!f.Exists("Dialogs/Second.dlg"));
  }

  // With nothing selected, both Copy and Delete do nothing at all: not even a beep is recorded.
  void NothingSelectedNothingHappens() {
    MainWindowFixture f(kStored);
    QVERIFY(ClickTool(f, "xxDialogCopy"));
    QVERIFY(ClickTool(f, "xxDialogDelete"));
    QVERIFY(f.Dialogs().Shown().isEmpty());
  }

  // Welcome.dlg is named by two sequences. After the confirmation question, the command beeps and
  // shows a DetectedFilesWindow listing those sequences, and the dialog stays on disk and in the
  // list.
  void ItemInUseIsListedAndKept() {
    MainWindowFixture f(kStored);
    Select(f, "Welcome.dlg");
    QString explanation;
    QStringList lines;
    f.Dialogs().QueueWindow([&](QDialog& window) {
      // The cast holds because the only window this command opens is the DetectedFilesWindow, as
      // the expected Shown list confirms.
      auto& detected = static_cast<ui::DetectedFilesWindow&>(window);
      explanation = detected.Explanation();
      lines = detected.Lines();
      return int{QDialog::Accepted};
    });
    QVERIFY(ClickTool(f, "xxDialogDelete"));
    QCOMPARE(f.Dialogs().Shown(),
             (QStringList{"ask:" + f.Tr("xxAre you sure you want to delete this dialog"), "beep",
                          "exec:ui::DetectedFilesWindow"}));
    // Night.squ and Shop.squ are exactly the sequences whose contents name Welcome.dlg; Taken.squ
    // names only Spare.dlg.
    QCOMPARE(lines, (QStringList{"Night.squ", "Shop.squ"}));
    // The explanation is the translated template with %s replaced by the item's name.
    QCOMPARE(explanation, f.Tr("xxFilesCanNotBeDeleted").replace("%s", "Welcome.dlg"));
    QVERIFY(f.Exists("Dialogs/Welcome.dlg"));
    QCOMPARE(f.Window().Files().Names(),
             (std::vector<std::string>{"Spare.dlg", "Unused.dlg", "Welcome.dlg"}));
  }

  // Each row names the kind to switch to, the delete button's key, the item to delete, and whether
  // to use the Delete key on the list instead of the button.
  void DeleteAfterYesOnly_data() {
    QTest::addColumn<QString>("kindKey");
    QTest::addColumn<QString>("deleteKey");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byDeleteKey");
    QTest::newRow("unused dialog") << "xxDialogs"
                                   << "xxDialogDelete"
                                   << "Unused.dlg" << false;
    // Day.pnl names the only panel: a calendar is never checked.
    QTest::newRow("calendar, no check") << "xxCalendar"
                                        << "xxCalendarDelete"
                                        << "Year.cld" << false;
    // deleteKey is left empty here because remove never reads it when byDeleteKey is true.
    QTest::newRow("by the Delete key") << "xxCalendar"
                                       << ""
                                       << "Year.cld" << true;
  }

  // The first attempt is answered No and must leave the file in place. The second is answered Yes
  // and must remove both the file and the list entry. Both show the same question, even for a
  // calendar.
  void DeleteAfterYesOnly() {
    QFETCH(QString, kindKey);
    QFETCH(QString, deleteKey);
    QFETCH(QString, item);
    QFETCH(bool, byDeleteKey);
    MainWindowFixture f(kStored);
    // The QByteArray from toLatin1 lives until the end of this full expression, so the char
    // pointer stays valid for the whole SwitchTo call.
    SwitchTo(f, kindKey.toLatin1().constData());
    const std::string name = item.toStdString();
    // The path is built from the current kind's folder, for example Dialogs/Unused.dlg. It must
    // match a kStored key, or the Exists check after the No answer fails.
    const std::string path =
        std::string(content::FolderName(f.Window().Files().Kind())) + "/" + name;
    // Select runs inside remove because remove is called twice, and the second call needs the item
    // selected again.
    const auto remove = [&] {
      Select(f, name);
      if (byDeleteKey) {
        QTest::keyClick(&f.Window().Files(), Qt::Key_Delete);
      } else {
        QVERIFY(ClickTool(f, deleteKey.toLatin1().constData()));
      }
    };
    const QString question = "ask:" + f.Tr("xxAre you sure you want to delete this dialog");
    // Answers are consumed in order, one per question, so each is queued right before the attempt
    // it answers.
    f.Dialogs().QueueAnswer(false);
    remove();
    QVERIFY(f.Exists(path));
    f.Dialogs().QueueAnswer(true);
    remove();
    QCOMPARE(f.Dialogs().Shown(), (QStringList{question, question}));
    QVERIFY(!f.Exists(path));
    const auto names = f.Window().Files().Names();
    QVERIFY(std::find(names.begin(), names.end(), name) == names.end());
  }

  // The file is removed from disk behind the list's back. The delete then fails, and the list must
  // still drop the stale entry.
  void FailedDeleteSaysSoAndTheEntryStaysOutOfTheList() {
    MainWindowFixture f(kStored);
    Select(f, "Unused.dlg");
    std::filesystem::remove(f.App().StartDirectory() / "Dialogs/Unused.dlg");
    QVERIFY(ClickTool(f, "xxDialogDelete"));
    // The failure goes through the application's message recorder, not the dialog recorder, as
    // exactly one message with the kDeleteFailed text.
    QCOMPARE(f.App().Messages().Texts(), std::vector<std::string>{content::kDeleteFailed});
    QCOMPARE(f.App().Messages().Recorded()[0].kind, platform::RecordedMessage::Kind::FileError);
    QCOMPARE(f.Window().Files().Names(), (std::vector<std::string>{"Spare.dlg", "Welcome.dlg"}));
  }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CopyDeleteTest)
#include "copy_delete_test.moc"
