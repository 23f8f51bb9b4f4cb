/*
 * Drives the main window through its menu, side buttons and status bar, each test starting from a
 * fresh MainWindowFixture and its own start directory. Every box the window would show is answered
 * by the scripted dialog host, and the test then compares the host's record of them, such as
 * "beep", "info:…", "ask:…", "password", "file" or "exec:<class>", with the expected order.
 * ExpectKindShown is the shared check that the window, its editor session, heading, tool buttons,
 * file list and side buttons all agree on one kind. The last tests call the help file lookup and
 * the start picture loader directly.
 */
#include <QLabel>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include "editor/dialog_page.h"
#include "editor/editor_session.h"
#include "editor/recording_prompter.h"
#include "main_window_fixture.h"
#include "ui/editor_frame.h"
#include "ui/file_list.h"
#include "ui/help_browser.h"
#include "ui/side_buttons.h"

using content::ContentKind;
using uitest::MainWindowFixture;
using Look = ui::SideButton::Look;

namespace {

// One stored item in each folder, so every kind's list shows something.
const std::map<std::string, std::string> kOneOfEach = {
    {"Dialogs/Welcome.dlg", "x"},
    {"Dialogs/album.dlg", "x"},
    {"Sequences/Demo.squ", "Welcome.dlg/"},
    {"Panels/Day.pnl", "Demo.squ/0/420/0/"},
    {"Calendars/Year.cld", "Day.pnl/38718/0/1/"},
};

// One kind as the window shows it: the language keys of its menu and side button caption, its
// heading and its copy and delete buttons' accessible names, followed by the file names its list
// must show in order.
struct KindRow {
  ContentKind kind;
  const char* name;
  const char* heading;
  const char* copy;
  const char* remove;
  std::vector<std::string> listed;
};

// Indexed by the tests in side button order, so kKindRows[0] is the starting Dialogs kind. The
// Dialogs list expects "album.dlg" before "Welcome.dlg", although a plain byte order puts 'W' (87)
// before 'a' (97), so it pins a case-blind sort.
const KindRow kKindRows[] = {
    {ContentKind::Dialog,
     "xxDialogs",
     "xxDialogsTitle",
     "xxDialogCopy",
     "xxDialogDelete",
     {"album.dlg", "Welcome.dlg"}},
    {ContentKind::Sequence,
     "xxSequences",
     "xxSequencesTitle",
     "xxSequenceCopy",
     "xxSequenceDelete",
     {"Demo.squ"}},
    {ContentKind::Panel, "xxPanel", "xxPanelsTitle", "xxPanelCopy", "xxPanelDelete", {"Day.pnl"}},
    {ContentKind::Calendar,
     "xxCalendar",
     "xxCalendarTitle",
     "xxCalendarCopy",
     "xxCalendarDelete",
     {"Year.cld"}},
};

// What the window shows for the kind `row`.
void ExpectKindShown(MainWindowFixture& f, const KindRow& row) {
  // A failed QCOMPARE or QVERIFY here returns only from this helper; the calling test still
  // continues, but it is marked as failed.
  app::MainWindow& w = f.Window();
  QCOMPARE(w.CurrentKind(), std::optional<ContentKind>(row.kind));
  QCOMPARE(w.Editor().Session().Kind(), row.kind);
  QCOMPARE(w.Heading(), f.Tr(row.heading));
  // The null checks come first because QVERIFY returns on failure, so the isEnabled call below is
  // never reached through a null pointer.
  QVERIFY(f.Named<QToolButton>(f.Tr(row.copy)) != nullptr);
  QVERIFY(f.Named<QToolButton>(f.Tr(row.remove)) != nullptr);
  QVERIFY(f.Named<QToolButton>(f.Tr(row.copy))->isEnabled());
  QCOMPARE(w.Files().Names(), row.listed);
  // Only the current kind's side button may look selected; all the others must show their normal
  // picture.
  for (const KindRow& other : kKindRows) {
    QCOMPARE(w.SideButtons().Button(other.kind).Shown(),
             other.kind == row.kind ? Look::Selected : Look::Normal);
  }
}

// Puts one pause item at position 0 of the session's dialog entries, giving the open item a
// nonzero entry count.
void AddPause(app::MainWindow& w) {
  editor::RecordingPrompter prompter;
  QVERIFY(w.Editor().Session().Dialogs().Add(0, editor::MakePauseItem(3), prompter));
}

}  // namespace

// Lets editor::PlayState be a column in the data-driven tests, which addColumn and QFETCH require.
Q_DECLARE_METATYPE(editor::PlayState)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void StartsOnTheDialogsKind() {
    MainWindowFixture f(kOneOfEach);
    ExpectKindShown(f, kKindRows[0]);
    QCOMPARE(f.Window().windowTitle(), f.Tr("xxApplication Name"));
    // The status text is the entry count directly followed by the translated word, with no space;
    // none of the items starts with any entries.
    QCOMPARE(f.Window().StatusText(), QStringLiteral("0") + f.Tr("xxItems"));
    QVERIFY(f.App().Messages().Recorded().empty());
    QVERIFY(f.Dialogs().Shown().isEmpty());
  }

  // Rows 1 to 3 only, since choosing the kind already shown does nothing (see
  // SameKindDoesNothingNotEvenThePlayCheck); each kind runs once by menu and once by side button,
  // six cases in all.
  void SwitchesKindFromTheMenuAndTheSideButtons_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("bySideButton");
    for (int row = 1; row < 4; ++row) {
      QTest::addRow("%s by menu", kKindRows[row].name) << row << false;
      QTest::addRow("%s by side button", kKindRows[row].name) << row << true;
    }
  }

  void SwitchesKindFromTheMenuAndTheSideButtons() {
    QFETCH(int, row);
    QFETCH(bool, bySideButton);
    MainWindowFixture f(kOneOfEach);
    // The window must be shown and exposed before simulated mouse clicks can reach its side
    // buttons.
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    const QString name = f.Tr(kKindRows[row].name);
    if (bySideButton) {
      auto* button = f.Named<ui::SideButton>(name);
      QVERIFY(button != nullptr);
      // The side button caption is the translated name after exactly 15 spaces.
      QCOMPARE(button->text(), QString(15, QLatin1Char(' ')) + name);
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QVERIFY(f.Trigger(name));
    }
    ExpectKindShown(f, kKindRows[row]);
    QVERIFY(f.Dialogs().Shown().isEmpty());
  }

  // The QTRY forms wait for states that the side buttons' hover timer sets later, not at once.
  void SideButtonShowsHoverAndPressedPictures() {
    MainWindowFixture f(kOneOfEach);
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    ui::SideButtons& sides = f.Window().SideButtons();
    ui::SideButton& panel = sides.Button(ContentKind::Panel);
    QTest::mouseMove(&panel, panel.rect().center());
    QTRY_VERIFY(sides.HoverTimerActive());
    QCOMPARE(panel.Shown(), Look::Selected);
    // Hovering one button leaves the current kind's button selected too, so two buttons look
    // selected at the same time.
    QCOMPARE(sides.Button(ContentKind::Dialog).Shown(), Look::Selected);  // the current kind
    QTest::mousePress(&panel, Qt::LeftButton, {}, panel.rect().center());
    QCOMPARE(panel.Shown(), Look::Pressed);
    QVERIFY(sides.ButtonHeld());
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.rect().center());
    QVERIFY(!sides.ButtonHeld());
    // The kind switches on release, not on press.
    QCOMPARE(f.Window().CurrentKind(), std::optional<ContentKind>(ContentKind::Panel));
    // Hovering another button, then leaving the panel: the normal pictures
    // come back on every button but the current kind's.
    ui::SideButton& sequences = sides.Button(ContentKind::Sequence);
    QTest::mouseMove(&sequences, sequences.rect().center());
    QTRY_COMPARE(sequences.Shown(), Look::Selected);
    QTest::mouseMove(&f.Window().Files(), QPoint(5, 5));
    QTRY_VERIFY(!sides.HoverTimerActive());
    QCOMPARE(sequences.Shown(), Look::Normal);
    QCOMPARE(panel.Shown(), Look::Selected);
  }

  // With play running, a different kind is refused with a beep and a message (see
  // PlayStateGuardsTheCommands); choosing the current kind shows no box at all, so this check
  // comes before the play check.
  void SameKindDoesNothingNotEvenThePlayCheck() {
    MainWindowFixture f(kOneOfEach);
    f.Window().Editor().Session().SetPlay(editor::PlayState::Playing);
    QVERIFY(f.Trigger(f.Tr("xxDialogs")));
    QVERIFY(f.Dialogs().Shown().isEmpty());
  }

  void PlayAtStartShowsSelectsAndPlaysTheItem() {
    // QUOREL_SOURCE_DIR comes from the build; the real sample files are copied because this test
    // plays a sequence that uses its dialogs.
    const std::filesystem::path samples = std::filesystem::path(QUOREL_SOURCE_DIR) / "data/samples";
    MainWindowFixture f;
    for (const char* item :
         {"Dialogs/Welcome.dlg", "Dialogs/Show.dlg", "Dialogs/Mix.dlg", "Sequences/Demo.squ"}) {
      std::filesystem::copy_file(samples / item, f.App().StartDirectory() / item);
    }
    f.Window().PlayAtStart(f.App().StartDirectory() / "Sequences/Demo.squ");
    QCOMPARE(f.Window().CurrentKind(), std::optional<ContentKind>(ContentKind::Sequence));
    QCOMPARE(f.Window().Files().SelectedName(), std::optional<std::string>("Demo.squ"));
    QCOMPARE(f.Window().Editor().Session().Play(), editor::PlayState::Playing);
    // The count shown is the number of entries in the sample sequence, the item that is now open.
    QCOMPARE(f.Window().StatusText(), "3" + f.Tr("xxItems"));
    QVERIFY(f.Dialogs().Shown().isEmpty());
  }

  void PlayStateGuardsTheCommands_data() {
    QTest::addColumn<editor::PlayState>("play");
    QTest::addColumn<bool>("configurationOpens");
    QTest::newRow("paused") << editor::PlayState::Paused << true;
    QTest::newRow("playing") << editor::PlayState::Playing << false;
  }

  // Switching the kind is refused in both play states; the configuration and maintenance commands
  // are refused only while playing.
  void PlayStateGuardsTheCommands() {
    QFETCH(editor::PlayState, play);
    QFETCH(bool, configurationOpens);
    MainWindowFixture f(kOneOfEach);
    f.Window().Editor().Session().SetPlay(play);
    const QStringList refused{QStringLiteral("beep"), "info:" + f.Tr("xxDisplayRunning")};

    QVERIFY(f.Trigger(f.Tr("xxSequences")));
    QCOMPARE(f.Dialogs().Shown(), refused);
    ExpectKindShown(f, kKindRows[0]);

    f.Dialogs().ClearShown();
    QVERIFY(f.Trigger(f.Tr("xxConfiguration")));
    QCOMPARE(f.Dialogs().Shown(), configurationOpens
                                      ? QStringList{QStringLiteral("exec:ui::ConfigurationWindow")}
                                      : refused);
    f.Dialogs().ClearShown();
    // No password is queued, so the host cancels the password box and nothing follows it.
    QVERIFY(f.Trigger(f.Tr("xxMaintenance")));  // the password box is cancelled
    QCOMPARE(f.Dialogs().Shown(),
             configurationOpens ? QStringList{QStringLiteral("password")} : refused);
  }

  // The question is asked only when the item has unsaved changes and holds entries: No keeps the
  // kind and the entry, Yes switches the kind and empties the Dialog entries.
  void UnsavedEntriesAreDroppedOnlyAfterYes() {
    MainWindowFixture f(kOneOfEach);
    app::MainWindow& w = f.Window();
    AddPause(w);
    w.Editor().Session().MarkChanged();
    f.Dialogs().QueueAnswer(false);
    QVERIFY(f.Trigger(f.Tr("xxPanel")));
    QCOMPARE(f.Dialogs().Shown(),
             (QStringList{"beep", "ask:" + f.Tr("xxSaveInformationBeforeNew")}));
    ExpectKindShown(f, kKindRows[0]);
    QCOMPARE(w.Editor().Session().EntryCount(), size_t{1});

    f.Dialogs().ClearShown();
    f.Dialogs().QueueAnswer(true);
    QVERIFY(f.Trigger(f.Tr("xxPanel")));
    ExpectKindShown(f, kKindRows[2]);
    QCOMPARE(w.Editor().Session().EntryCount(ContentKind::Dialog), size_t{0});
  }

  // The changed flag alone asks nothing; with zero entries the switch goes ahead without a
  // question.
  void UnsavedButEmptyItemSwitchesWithoutAQuestion() {
    MainWindowFixture f(kOneOfEach);
    f.Window().Editor().Session().MarkChanged();
    QVERIFY(f.Trigger(f.Tr("xxCalendar")));
    QVERIFY(f.Dialogs().Shown().isEmpty());
    ExpectKindShown(f, kKindRows[3]);
  }

  // ShowItemCount refreshes the status before each check; the singular key is used only for a
  // count of 1.
  void StatusBarCountsTheOpenItemsEntries() {
    MainWindowFixture f;
    app::MainWindow& w = f.Window();
    QCOMPARE(w.StatusText(), "0" + f.Tr("xxItems"));
    AddPause(w);
    w.ShowItemCount();
    QCOMPARE(w.StatusText(), "1" + f.Tr("xxItem"));
    // Without this check a language that uses the same word for both keys would let the singular
    // case pass without testing anything.
    QVERIFY(f.Tr("xxItem") != f.Tr("xxItems"));
    AddPause(w);
    w.ShowItemCount();
    QCOMPARE(w.StatusText(), "2" + f.Tr("xxItems"));
  }

  // The password is compared case-sensitively: a wrong answer beeps, reports the error and asks
  // again. After the correct password, the file box comes next and is cancelled, because no file
  // is queued.
  void PasswordIsCaseSensitiveAndAskedAgain() {
    MainWindowFixture f;
    // Written only so that a file exists to choose in the second round.
    f.Write("fw.hex", ":0400000001020304F2\n:00000001FF\n");
    const QString password = qtseam::FromCore(f.App().Settings().GetText("Password"));
    // The check needs a password containing upper-case letters; otherwise its lower-case form
    // would be the same text.
    QVERIFY(password != password.toLower());
    f.Dialogs().QueuePassword(password.toLower());
    f.Dialogs().QueuePassword(password);  // then the file box is cancelled
    QVERIFY(f.Trigger(f.Tr("xxMaintenance")));
    QCOMPARE(
        f.Dialogs().Shown(),
        (QStringList{"password", "beep", "info:" + f.Tr("xxInvalidPassword"), "password", "file"}));

    f.Dialogs().ClearShown();
    f.Dialogs().QueuePassword(password);
    f.Dialogs().QueueFile(QString::fromStdString((f.App().StartDirectory() / "fw.hex").string()));
    QVERIFY(f.Trigger(f.Tr("xxMaintenance")));
    // Once a password and a file are both given, the connection window runs.
    QCOMPARE(f.Dialogs().Shown(), (QStringList{"password", "file", "exec:ui::ConnectionWindow"}));
  }

  // Both the Exit menu item and close() ask the same question; only Yes hides the window, and
  // close() returns true.
  void ExitAsksAndOnlyYesCloses() {
    MainWindowFixture f;
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    f.Dialogs().QueueAnswer(false);
    QVERIFY(f.Trigger(f.Tr("xxExit")));
    QVERIFY(f.Window().isVisible());
    f.Dialogs().QueueAnswer(true);
    QVERIFY(f.Window().close());
    QVERIFY(!f.Window().isVisible());
    QCOMPARE(f.Dialogs().Shown(), (QStringList{"ask:" + f.Tr("xxDo you really want to exit?"),
                                               "ask:" + f.Tr("xxDo you really want to exit?")}));
  }

  // SetLanguage alone is not enough here; the LanguageChanged event is what makes the window
  // translate its captions again, including the file list's accessible name.
  void LanguageChangeRetranslatesEveryCaption() {
    MainWindowFixture f(kOneOfEach);
    QVERIFY(f.Trigger(f.Tr("xxSequences")));
    const QString englishHeading = f.Window().Heading();
    f.App().Language().SetLanguage(2);
    emit f.App().Events().LanguageChanged();
    QVERIFY(f.Window().Heading() != englishHeading);
    QCOMPARE(f.Window().Heading(), f.Tr("xxSequencesTitle"));
    QVERIFY(f.Named<QToolButton>(f.Tr("xxSequenceCopy")) != nullptr);
    QVERIFY(f.MenuItem(f.Tr("xxConfiguration")) != nullptr);
    QCOMPARE(f.Window().SideButtons().Button(ContentKind::Panel).text(),
             QString(15, QLatin1Char(' ')) + f.Tr("xxPanel"));
    QCOMPARE(f.Window().StatusText(), "0" + f.Tr("xxItems"));
    QCOMPARE(f.Window().Files().accessibleName(), f.Tr("xxSequencesTitle"));
  }

  // Only the ENGLISH and ESPANOL folders get written, so their names are the upper-case language
  // names. Catala and an empty name have no folder and fall back to English.
  void HelpFileFollowsTheLanguageWithEnglishAsFallback_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << "English"
                             << "help/ENGLISH/index.html";
    QTest::newRow("a language with help") << "Espanol"
                                          << "help/ESPANOL/index.html";
    QTest::newRow("a language without help") << "Catala"
                                             << "help/ENGLISH/index.html";
    QTest::newRow("no language name") << ""
                                      << "help/ENGLISH/index.html";
  }

  void HelpFileFollowsTheLanguageWithEnglishAsFallback() {
    QFETCH(QString, language);
    QFETCH(QString, shown);
    MainWindowFixture f;
    f.Write("help/ENGLISH/index.html", "<p>English</p>");
    f.Write("help/ESPANOL/index.html", "<p>Espa&ntilde;ol</p>");
    const std::filesystem::path start = f.App().StartDirectory();
    QCOMPARE(ui::HelpFile(start, language.toStdString(), "index.html"),
             start / shown.toStdString());
  }

  // Tab moves the focus onto the page's only link and Return follows it. The linked page exists
  // only in English, so the lookup falls back to it.
  void HelpOpensTheContentsInTheCurrentLanguage() {
    MainWindowFixture f;
    f.Write("help/ENGLISH/index.html", "<p>English contents</p>");
    f.Write("help/ENGLISH/about_window.html", "<p>About, in English</p>");
    f.Write("help/ESPANOL/index.html", "<p>Contenido <a href=\"about_window.html\">Acerca</a></p>");
    f.App().Language().SetLanguage(2);
    emit f.App().Events().LanguageChanged();
    QVERIFY(f.Trigger(f.Tr("xxHelp")));
    ui::HelpBrowser& help = f.Window().Help();
    QCOMPARE(help.Shown(), f.App().StartDirectory() / "help/ESPANOL/index.html");
    QVERIFY(help.isVisible());
    QVERIFY(help.Browser().toPlainText().contains("Contenido"));
    // The linked page has no Spanish version yet: the English one opens.
    help.Browser().setFocus();
    QTest::keyClick(&help.Browser(), Qt::Key_Tab);
    QTest::keyClick(&help.Browser(), Qt::Key_Return);
    QCOMPARE(help.Shown(), f.App().StartDirectory() / "help/ENGLISH/about_window.html");
    QVERIFY(help.Browser().toPlainText().contains("About, in English"));
    // The help browser is closed so that it does not stay open after the test ends.
    help.close();
  }

  // Without any help page the command beeps, reports that help is missing and keeps the browser
  // hidden.
  void HelpWithoutAnyPageSaysSo() {
    MainWindowFixture f;
    QVERIFY(f.Trigger(f.Tr("xxHelp")));
    QCOMPARE(f.Dialogs().Shown(), (QStringList{"beep", "info:" + f.Tr("xxHelpMissing")}));
    QVERIFY(!f.Window().Help().isVisible());
  }

  // Removing one picture records a single kCannotOpenPictures message. Pictures loaded before it
  // are kept, while the missing picture and every later one checked here stay null. The icon is
  // loaded separately and is still found.
  void MissingPictureIsReportedOnceAndLaterOnesStayEmpty() {
    uitest::TestApp app;
    std::filesystem::remove(app.StartDirectory() / "NormalSequenceBar.bmp");
    const app::StartPictures pictures =
        app::LoadStartPictures(app.StartDirectory(), app.Messages());
    QCOMPARE(app.Messages().Texts(), std::vector<std::string>{app::kCannotOpenPictures});
    QVERIFY(!pictures.playAndPause[3].isNull());
    const auto& sequence = pictures.sideButtons[static_cast<size_t>(ContentKind::Sequence)];
    QVERIFY(!sequence.selected.isNull());
    QVERIFY(sequence.normal.isNull());
    QVERIFY(sequence.pressed.isNull());
    QVERIFY(pictures.sideButtons[static_cast<size_t>(ContentKind::Calendar)].pressed.isNull());
    QVERIFY(app::LoadIcon(app.StartDirectory()).has_value());
  }
};

// Creates the application object and runs every private slot as a test; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
