/*
 * Drives the editor frame the way a person would, with its real item windows. Rig builds a TestApp
 * with a start directory of its own, wires the six item windows into ui::Windows, and shows an
 * EditorFrame built on them. Tests reach controls only by translated accessible name, and queue
 * each window answer or yes/no reply before the action that raises it. They then check the list's
 * columns, the session's state, the recorded dialogs and messages, and the bytes written under
 * Dialogs. Playback is driven by moving the app's fake clock in 100 ms steps while Qt events run.
 */
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qt/qt_messages.h"
#include "support/test_app.h"
#include "ui/animation_window.h"
#include "ui/connection_window.h"
#include "ui/dialog_page_view.h"
#include "ui/editor_frame.h"
#include "ui/pause_window.h"
#include "ui/sign_view.h"
#include "ui/temperature_window.h"
#include "ui/text_item_window.h"
#include "ui/thumbnail_grid.h"
#include "ui/time_date_window.h"
#include "ui/windows.h"

namespace {

// The whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line opens it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The control of type T whose accessible name is `name`; nullptr when none
// or several.
template <typename T>
T* Named(QWidget& window, const QString& name) {
  // A second match returns nullptr at once, so two controls sharing one accessible name can never
  // be confused for each other.
  T* found = nullptr;
  for (T* control : window.findChildren<T*>()) {
    if (control->accessibleName() != name) continue;
    if (found != nullptr) return nullptr;
    found = control;
  }
  return found;
}

// A missing or disabled button rejects the window instead, so the window always closes and exec
// returns Rejected rather than waiting forever.
void PressNamed(QDialog& dialog, const QString& name) {
  auto* button = Named<QAbstractButton>(dialog, name);
  if (button == nullptr || !button->isEnabled()) {
    dialog.reject();
    return;
  }
  QTest::mouseClick(button, Qt::LeftButton);
}

// A pause item, a text "Hi" and an animation (effect 0xA6 for 3 s) as a
// dialog file holds them.
const std::string kPause(
    std::string("\x19"
                "05002"
                "0\0",
                8));
const std::string kText(
    std::string("\x19"
                "04101Hi\0",
                9));
const std::string kAnimation(
    std::string("\x19"
                "08003"
                "0\0",
                8));

// The frame with every window it opens, in a start directory of its own,
// shown on the screen and driven through its controls.
class Rig {
 public:
  // Members are built in declaration order. app_ comes first, because every window needs its
  // context, and temperature_ and timeDate_ are declared before text_, which takes references to
  // both.
  Rig()
      : pause_(app_.Context()),
        temperature_(app_.Context()),
        timeDate_(app_.Context()),
        text_(app_.Context(), temperature_, timeDate_),
        animation_(app_.Context()),
        connection_(app_.Context()) {
    windows_.pause = &pause_;
    windows_.temperature = &temperature_;
    windows_.timeDate = &timeDate_;
    windows_.text = &text_;
    windows_.animation = &animation_;
    windows_.connection = &connection_;
    // The frame is created only after every windows_ pointer is set, because it receives windows_
    // in its constructor.
    frame_ = std::make_unique<ui::EditorFrame>(app_.Context(), windows_);
    // A fixed size and a wait until the frame is exposed give the views real geometry, so
    // visualItemRect and the mouse clicks land on the intended rows.
    frame_->resize(1000, 800);
    frame_->show();
    if (!QTest::qWaitForWindowExposed(frame_.get())) qWarning("frame not exposed");
  }

  uitest::TestApp& App() { return app_; }
  ui::EditorFrame& Frame() { return *frame_; }
  // The translation is looked up on each call, so the captions still match after the language is
  // switched.
  QString Tr(const char* key) { return qtseam::FromCore(app_.Language().Translate(key)); }
  // Saves go to this folder, and so does the play file Temp.dlg.
  std::filesystem::path Dialogs() const { return app_.StartDirectory() / "Dialogs"; }

  QListWidget* Kinds() { return Named<QListWidget>(*frame_, Tr("xxInformationAvailable")); }
  QTableWidget* List() { return Named<QTableWidget>(*frame_, Tr("xxSelectedInformation")); }
  QAbstractButton* Button(const char* key) { return Named<QAbstractButton>(*frame_, Tr(key)); }
  QLineEdit* NameBox() { return Named<QLineEdit>(*frame_, Tr("xxName")); }
  // An item of the dialog page's pop-up menus.
  QAction* MenuItem(const char* key) {
    // Only the DialogPageView's actions are searched, and they are matched by text rather than by
    // accessible name.
    for (QAction* action : frame_->findChild<ui::DialogPageView*>()->findChildren<QAction*>()) {
      if (action->text() == Tr(key)) return action;
    }
    return nullptr;
  }
  bool PlayEnabled() { return Button("xxPlayPause")->isEnabled(); }

  // Double-clicks the kind's row of the available kinds.
  void AddKind(int kind) {
    QListWidget* kinds = Kinds();
    // The row index is the kind: 0 adds a pause, 1 a text and 2 an animation, as the tests use
    // them.
    const QRect row = kinds->visualItemRect(kinds->item(kind));
    // A double-click is a press and a second press: the view wants both.
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(kinds->viewport(), Qt::LeftButton, {}, row.center());
  }
  void ClickRow(int row) {
    QTableWidget* list = List();
    // Column 1 holds the item's caption, either its kind's name or its text; clicking it selects
    // the row.
    const QRect cell = list->visualItemRect(list->item(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void DoubleClickRow(int row) {
    QTableWidget* list = List();
    const QRect cell = list->visualItemRect(list->item(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // -1 when nothing is selected; otherwise the top row of the first selected range.
  int SelectedRow() {
    const auto ranges = List()->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
  }
  QStringList Column(int column) {
    QStringList texts;
    for (int row = 0; row < List()->rowCount(); ++row) texts << List()->item(row, column)->text();
    return texts;
  }

  // The item windows' answers, queued before the command that opens them.
  void AnswerPause(std::optional<int> seconds) {
    // An empty `seconds` rejects the window without showing it, as Cancel would. Otherwise the
    // window is shown so key clicks reach the spin box.
    app_.Dialogs().QueueWindow([this, seconds](QDialog& d) -> int {
      if (!seconds) return QDialog::Rejected;
      d.show();
      QSpinBox* field = d.findChild<QSpinBox*>();
      // Selecting all first makes the typed digits replace the current value instead of adding to
      // it.
      field->selectAll();
      QTest::keyClicks(field, QString::number(*seconds));
      PressNamed(d, Tr("xxAccept"));
      return d.result();
    });
  }
  void AnswerText(std::optional<QString> text) {
    app_.Dialogs().QueueWindow([this, text](QDialog& d) -> int {
      if (!text) return QDialog::Rejected;
      d.show();
      QLineEdit* field = Named<QLineEdit>(d, Tr("xxTextIntroduction"));
      field->selectAll();
      // Delete after select-all empties the field, so only the new text remains.
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, *text);
      PressNamed(d, Tr("xxAccept"));
      return d.result();
    });
  }
  void AnswerAnimation(int position) {
    app_.Dialogs().QueueWindow([this, position](QDialog& d) -> int {
      d.show();
      // The thumbnail whose index equals `position` is clicked to choose that animation before
      // Accept.
      for (auto* thumbnail : d.findChildren<ui::Thumbnail*>()) {
        if (thumbnail->Index() == position) QTest::mouseClick(thumbnail, Qt::LeftButton);
      }
      PressNamed(d, Tr("xxAccept"));
      return d.result();
    });
  }

  // Clearing first replaces the old name. Any checks or questions the save raises go through the
  // app's dialog recorder.
  void Save(const QString& name) {
    NameBox()->clear();
    QTest::keyClicks(NameBox(), name);
    QTest::mouseClick(Button("xxSaveDialog"), Qt::LeftButton);
  }
  // Lets the sign's timer run while the fake clock moves on by `ms`.
  void Play(uint32_t ms) {
    // Each step moves the fake clock 100 ms and waits 20 ms of real time for the sign's timer.
    // Play(1500) is 15 steps; a length that is not a multiple of 100 rounds up, so Play(250) moves
    // the clock 300 ms.
    for (uint32_t done = 0; done < ms; done += 100) {
      app_.Clock().Advance(100);
      QTest::qWait(20);
    }
  }

 private:
  uitest::TestApp app_;
  ui::Windows windows_;
  ui::PauseWindow pause_;
  ui::TemperatureWindow temperature_;
  ui::TimeDateWindow timeDate_;
  ui::TextItemWindow text_;
  ui::AnimationWindow animation_;
  ui::ConnectionWindow connection_;
  // Declared last, so it is destroyed first, before the windows and the app it points to.
  std::unique_ptr<ui::EditorFrame> frame_;
};

}  // namespace

// The editor frame and its dialog page, driven as a person would: the kinds
// list, the dialog list, the tool buttons, the name box and the play
// controls.
class EditorFrameTest : public QObject {
  Q_OBJECT

 private slots:
  // Collects every visible button whose text still starts with the "xx" key prefix or has no
  // accessible name, and every such label, group title or list header, plus any empty header. A
  // non-empty result names the offending controls in the failure.
  void EveryControlIsCaptionedAndNamed() {
    Rig rig;
    QStringList raw;
    for (auto* button : rig.Frame().findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(&rig.Frame())) continue;
      if (button->text().startsWith(QStringLiteral("xx"))) raw << button->text();
      if (button->accessibleName().isEmpty()) raw << button->metaObject()->className();
    }
    for (auto* label : rig.Frame().findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("xx"))) raw << label->text();
    }
    for (auto* group : rig.Frame().findChildren<QGroupBox*>()) {
      if (group->title().startsWith(QStringLiteral("xx"))) raw << group->title();
    }
    for (int column = 0; column < 3; ++column) {
      const QString header = rig.List()->horizontalHeaderItem(column)->text();
      if (header.isEmpty() || header.startsWith(QStringLiteral("xx"))) raw << "header " + header;
    }
    QCOMPARE(raw, QStringList());
    // The frame's smallest size still shows every control and the whole sign.
    QVERIFY2(rig.Frame().minimumSizeHint().height() <= 650,
             qPrintable(QString::number(rig.Frame().minimumSizeHint().height())));
    // With an empty dialog there are four kinds, the third is Animation, and neither Play nor
    // Connection is enabled.
    QCOMPARE(rig.Kinds()->count(), 4);
    QCOMPARE(rig.Kinds()->item(2)->text(), rig.Tr("xxAnimation"));
    QVERIFY(!rig.PlayEnabled());
    QVERIFY(!rig.Button("xxConnection")->isEnabled());
  }

  // 35 characters are typed but only 29 are kept, both in the box and in the session's name.
  void TheNameBoxTakesTwentyNineCharacters() {
    Rig rig;
    QTest::keyClicks(rig.NameBox(), QString(35, QLatin1Char('n')));
    QCOMPARE(rig.NameBox()->text(), QString(29, QLatin1Char('n')));
    QCOMPARE(rig.Frame().Session().Name(), std::string(29, 'n'));
  }

  // A pause alone leaves Play off, because only a playable item turns it on. Adding a text enables
  // Play, while Connection stays off for the unsaved, changed dialog.
  void APauseLeavesPlayOffATextTurnsItOn() {
    Rig rig;
    QSignalSpy counted(&rig.Frame(), &ui::EditorFrame::ItemCountChanged);
    rig.AnswerPause(5);
    rig.AddKind(0);
    QCOMPARE(rig.Column(1), QStringList{rig.Tr("xxPause")});
    QCOMPARE(rig.Column(2), QStringList{QStringLiteral("5")});
    QVERIFY(!rig.PlayEnabled());
    QVERIFY(rig.Frame().Session().Changed());
    // At least once rather than exactly once, because adding the row and accepting the window may
    // each emit the signal.
    QVERIFY(counted.count() >= 1);

    rig.AnswerText(QStringLiteral("Hello"));
    rig.AddKind(1);
    QCOMPARE(rig.Column(1), (QStringList{rig.Tr("xxPause"), QStringLiteral("Hello")}));
    QVERIFY(rig.PlayEnabled());
    QVERIFY(!rig.Button("xxConnection")->isEnabled());
  }

  void CancellingTheTextWindowRemovesTheRowAndKeepsTheChangedFlag_data() {
    QTest::addColumn<bool>("changedBefore");
    QTest::newRow("unchanged") << false;
    QTest::newRow("changed") << true;
  }
  // Cancelling the text window must remove the row it added and leave the changed flag as it was,
  // whether the dialog was edited before or not.
  void CancellingTheTextWindowRemovesTheRowAndKeepsTheChangedFlag() {
    QFETCH(bool, changedBefore);
    Rig rig;
    if (changedBefore) {
      rig.AnswerPause(2);
      rig.AddKind(0);
    }
    const int rows = rig.List()->rowCount();
    int rowsWhileOpen = -1;
    // This callback does not show the window. It only records the row count while the window is
    // open, then answers Rejected.
    rig.App().Dialogs().QueueWindow([&](QDialog&) {
      rowsWhileOpen = rig.List()->rowCount();
      return QDialog::Rejected;
    });
    rig.AddKind(1);
    QCOMPARE(rowsWhileOpen, rows + 1);  // the new row stood there meanwhile
    QCOMPARE(rig.List()->rowCount(), rows);
    QCOMPARE(rig.Frame().Session().Changed(), changedBefore);
  }

  // Saving is checked in order: an empty list, then a forbidden name, then a new name saved three
  // times, and finally a dialog opened from its own file.
  void SaveChecksAndWritesThroughTheNameBox() {
    Rig rig;
    QStringList refreshed;
    rig.Frame().SetFileListRefresh([&] { refreshed << QStringLiteral("refresh"); });
    // An empty list only beeps and informs; nothing is written.
    rig.Save(QStringLiteral("Empty"));
    QCOMPARE(rig.App().Dialogs().Shown(),
             (QStringList{"beep", "info:" + rig.Tr("xxDialogListEmpty")}));

    rig.AnswerPause(2);
    rig.AddKind(0);
    rig.App().Dialogs().ClearShown();
    rig.Save(QStringLiteral("What?"));
    QCOMPARE(rig.App().Dialogs().Shown(),
             (QStringList{"beep", "error:" + rig.Tr("xxThe name can not have")}));
    QVERIFY(std::filesystem::is_empty(rig.Dialogs()));

    rig.App().Dialogs().ClearShown();
    // The first save writes at once. The second and third each beep and ask, because the file now
    // exists. Two refreshes show that only the first two saves wrote; the third, answered No, did
    // not.
    rig.Save(QStringLiteral("Morning"));
    rig.Save(QStringLiteral("Morning"));  // still new: asked
    rig.App().Dialogs().QueueAnswer(false);
    rig.Save(QStringLiteral("Morning"));
    const QString ask = "ask:" + rig.Tr("xxFileExist");
    QCOMPARE(rig.App().Dialogs().Shown(), (QStringList{"beep", ask, "beep", ask}));
    QCOMPARE(refreshed.size(), 2);
    // The single pause of 2 s is written as exactly the bytes of kPause.
    QCOMPARE(ReadBytes(rig.Dialogs() / "Morning.dlg"), kPause);
    QVERIFY(rig.Button("xxConnection")->isEnabled());

    // Opened from its file, it is saved under its own name without a question.
    rig.Frame().OpenFile(rig.Dialogs() / "Morning.dlg");
    rig.App().Dialogs().ClearShown();
    // Clicking Save directly keeps the name box as the file set it, so nothing is asked and the
    // refresh count reaches 3.
    QTest::mouseClick(rig.Button("xxSaveDialog"), Qt::LeftButton);
    QCOMPARE(rig.App().Dialogs().Shown(), QStringList());
    QCOMPARE(refreshed.size(), 3);
  }

  // Moving rows with the arrows keeps the selection on the moved row. A move past the end only
  // beeps. Neither move counts as an edit: Connection stays on, and reopening the file asks
  // nothing.
  void ArrowsMoveWithoutCountingAsAnEdit() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Three.dlg", kPause + kText + kAnimation);
    rig.Frame().OpenFile(rig.Dialogs() / "Three.dlg");
    QCOMPARE(rig.NameBox()->text(), QStringLiteral("Three"));
    QVERIFY(rig.PlayEnabled());
    QToolButton* down = Named<QToolButton>(rig.Frame(), rig.Tr("xxMoveDown"));
    QToolButton* up = Named<QToolButton>(rig.Frame(), rig.Tr("xxMoveUp"));
    // The arrow buttons stay disabled until a row is selected.
    QVERIFY(!down->isEnabled());  // nothing selected yet
    rig.ClickRow(1);
    QVERIFY(down->isEnabled());
    // Row 1 (the text Hi) moves below the animation, and the selection follows it to row 2.
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(rig.Column(1),
             (QStringList{rig.Tr("xxPause"), rig.Tr("xxAnimation"), QStringLiteral("Hi")}));
    QCOMPARE(rig.SelectedRow(), 2);
    rig.App().Dialogs().ClearShown();
    QTest::mouseClick(down, Qt::LeftButton);  // already last
    QCOMPARE(rig.App().Dialogs().Shown(), QStringList{QStringLiteral("beep")});
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(rig.SelectedRow(), 1);
    QVERIFY(rig.Button("xxConnection")->isEnabled());

    rig.App().Dialogs().ClearShown();
    rig.Frame().OpenFile(rig.Dialogs() / "Three.dlg");
    QCOMPARE(rig.App().Dialogs().Shown(), QStringList());  // nothing to ask about
  }

  // Dropping a kind on a row inserts the new item in front of that row, and dropping a row's
  // number moves that row there. Both count as edits, which turns Connection off.
  void DropsAddInFrontOfTheRowAndReorder() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Two.dlg", kPause + kText);
    rig.Frame().OpenFile(rig.Dialogs() / "Two.dlg");
    QTableWidget* list = rig.List();
    const QPoint onFirst = list->visualItemRect(list->item(0, 1)).center();
    // Enter, move and drop are sent in turn, because Qt delivers a drop only to a view that
    // accepted the enter and move events. processEvents then runs any work the drop queued.
    auto drop = [&](const char* type, int number, QPoint at) {
      QMimeData mime;
      mime.setData(QString::fromLatin1(type), QByteArray::number(number));
      const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
      QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, {});
      QCoreApplication::sendEvent(list->viewport(), &enter);
      QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, {});
      QCoreApplication::sendEvent(list->viewport(), &move);
      QDropEvent event(QPointF(at), actions, &mime, Qt::LeftButton, {});
      QCoreApplication::sendEvent(list->viewport(), &event);
      QCoreApplication::processEvents();
    };
    rig.AnswerAnimation(0);
    drop("application/x-quorel-item-kind", 2, onFirst);
    // QTRY_COMPARE polls until the list matches, since the animation window's answer may be
    // handled after the drop returns.
    QTRY_COMPARE(rig.Column(1), (QStringList{rig.Tr("xxAnimation"), rig.Tr("xxPause"), "Hi"}));
    QVERIFY(!rig.Button("xxConnection")->isEnabled());

    rig.Save(QStringLiteral("Two"));  // a saved, unchanged dialog again
    QVERIFY(rig.Button("xxConnection")->isEnabled());
    // Row 2, the text Hi, is dropped on row 0 and becomes the first row.
    drop("application/x-quorel-dialog-row", 2, onFirst);
    QTRY_COMPARE(rig.Column(1), (QStringList{"Hi", rig.Tr("xxAnimation"), rig.Tr("xxPause")}));
    QVERIFY(rig.Frame().Session().Changed());
    QVERIFY(!rig.Button("xxConnection")->isEnabled());
  }

  // Copy and then Cut take the text out. Paste with nothing selected appends it, so the saved file
  // holds the pause before the text.
  void PasteAfterCutInsertsTheWholeItem() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Two.dlg", kText + kPause);
    rig.Frame().OpenFile(rig.Dialogs() / "Two.dlg");
    // Paste stays disabled until something has been copied.
    QVERIFY(!rig.MenuItem("xxPaste")->isEnabled());  // nothing copied yet
    rig.ClickRow(0);
    rig.MenuItem("xxCopy")->trigger();
    rig.MenuItem("xxCut")->trigger();
    QCOMPARE(rig.Column(1), QStringList{rig.Tr("xxPause")});
    rig.MenuItem("xxPaste")->trigger();  // nothing selected: at the end
    QCOMPARE(rig.Column(1), (QStringList{rig.Tr("xxPause"), "Hi"}));
    rig.Save(QStringLiteral("Two"));
    QCOMPARE(ReadBytes(rig.Dialogs() / "Two.dlg"), kPause + kText);
  }

  // Previous on the first row wraps to the last (0 to 2), and Next on the last wraps to the first
  // (2 to 0).
  void NextAndPreviousWrapBothWays() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Three.dlg", kPause + kText + kAnimation);
    rig.Frame().OpenFile(rig.Dialogs() / "Three.dlg");
    rig.ClickRow(0);
    QTest::mouseClick(rig.Button("xxPreviousItem"), Qt::LeftButton);
    QCOMPARE(rig.SelectedRow(), 2);
    QTest::mouseClick(rig.Button("xxNextItem"), Qt::LeftButton);
    QCOMPARE(rig.SelectedRow(), 0);
    QTest::mouseClick(rig.Button("xxNextItem"), Qt::LeftButton);
    QCOMPARE(rig.SelectedRow(), 1);
  }

  // Play writes Temp.dlg and locks the list and the item buttons. Pause unlocks them, so a row can
  // be edited. Resuming rewrites the play file with the edit, and Stop deletes it, blanks the sign
  // and selects row 0.
  void PauseEditResumePlaysTheEditedItemAndStopRemovesThePlayFile() {
    Rig rig;
    rig.AnswerText(QStringLiteral("AAA"));
    rig.AddKind(1);
    rig.AnswerAnimation(0);
    rig.AddKind(2);
    const auto playFile = rig.Dialogs() / "Temp.dlg";
    QAbstractButton* play = rig.Button("xxPlayPause");
    const auto* sign = rig.Frame().findChild<ui::SignView*>();

    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Playing);
    QVERIFY(std::filesystem::exists(playFile));
    QVERIFY(!rig.List()->isEnabled());
    QVERIFY(!rig.Button("xxNextItem")->isEnabled());
    rig.Play(1500);
    // After 1.5 s of fake time the sign shows lit LEDs instead of a blank frame.
    QVERIFY(sign->Frame() != render::LedFrame());  // the text is running
    // When an environment variable names a folder, a picture of the playing frame is saved there;
    // otherwise this step is skipped.
    if (const char* folder = std::getenv("QUOREL_SCREENSHOT_DIR")) {
      rig.Frame().grab().save(QString::fromLocal8Bit(folder) + "/editor_frame.png");
    }
    rig.App().Dialogs().ClearShown();
    // Adding an item while playing is refused with a beep and a message.
    rig.AddKind(0);  // refused while playing
    QCOMPARE(rig.App().Dialogs().Shown(),
             (QStringList{"beep", "info:" + rig.Tr("xxDisplayRunning")}));

    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Paused);
    QVERIFY(rig.List()->isEnabled());
    rig.AnswerText(QStringLiteral("BBB"));
    // Double-clicking row 0 reopens its text window, which the queued answer fills with BBB.
    rig.DoubleClickRow(0);
    QCOMPARE(rig.Column(1).first(), QStringLiteral("BBB"));
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Playing);
    // The play file is rewritten on resume, so it holds the edited text and no longer the old one.
    QVERIFY(ReadBytes(playFile).find("BBB") != std::string::npos);
    QVERIFY(ReadBytes(playFile).find("AAA") == std::string::npos);
    rig.Play(300);

    rig.App().Dialogs().ClearShown();
    // Connection is disabled while paused, so this click records nothing.
    QTest::mouseClick(rig.Button("xxConnection"), Qt::LeftButton);  // disabled: nothing
    QTest::mouseClick(rig.Button("xxStopPlaying"), Qt::LeftButton);
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Stopped);
    QVERIFY(!std::filesystem::exists(playFile));
    QCOMPARE(sign->Frame(), render::LedFrame());
    QCOMPARE(rig.SelectedRow(), 0);
    QVERIFY(rig.Button("xxNextItem")->isEnabled());
  }

  // A text item that cannot be played is listed but stops playback when reached. Playback stops on
  // that row, the play file is deleted, and the error is reported once instead of on every tick.
  void AReadFaultStopsPlayingOnTheFailingRow() {
    Rig rig;
    // A text item whose code names no movement: listed, but not playable.
    const std::string noMovement(
        std::string("\x19"
                    "04701Hi\0",
                    9));
    WriteBytes(rig.Dialogs() / "Broken.dlg", kPause + noMovement);
    rig.Frame().OpenFile(rig.Dialogs() / "Broken.dlg");
    QCOMPARE(rig.List()->rowCount(), 2);
    rig.App().Messages().Clear();
    QTest::mouseClick(rig.Button("xxPlayPause"), Qt::LeftButton);
    // 2.5 s of fake time is enough to leave the pause row and reach the broken one.
    rig.Play(2500);
    QTRY_COMPARE(rig.Frame().Session().Play(), editor::PlayState::Stopped);
    QCOMPARE(rig.SelectedRow(), 1);
    QVERIFY(!std::filesystem::exists(rig.Dialogs() / "Temp.dlg"));
    const auto texts = rig.App().Messages().Texts();
    QCOMPARE(texts.size(), size_t{1});  // shown once, not on every tick
    // rfind with position 0 matches only at the start, so this is a prefix check.
    QVERIFY(texts.front().rfind("Bad data read", 0) == 0);
  }

  // Connection opens its window only while playback is stopped and the dialog is saved. While
  // paused it beeps and informs instead.
  void ConnectionOpensTheWindowOnlyWhenStoppedAndSaved() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Two.dlg", kText + kPause);
    rig.Frame().OpenFile(rig.Dialogs() / "Two.dlg");
    rig.App().Dialogs().ClearShown();
    QTest::mouseClick(rig.Button("xxConnection"), Qt::LeftButton);
    QCOMPARE(rig.App().Dialogs().Shown(), QStringList{"exec:ui::ConnectionWindow"});

    // Two clicks start and then pause playback. The final Stop ends the run so the test leaves
    // nothing playing.
    QTest::mouseClick(rig.Button("xxPlayPause"), Qt::LeftButton);
    QTest::mouseClick(rig.Button("xxPlayPause"), Qt::LeftButton);  // paused
    rig.App().Dialogs().ClearShown();
    QTest::mouseClick(rig.Button("xxConnection"), Qt::LeftButton);
    QCOMPARE(rig.App().Dialogs().Shown(),
             (QStringList{"beep", "info:" + rig.Tr("xxDisplayRunning")}));
    QTest::mouseClick(rig.Button("xxStopPlaying"), Qt::LeftButton);
  }

  // New asks before dropping unsaved changes. The queued No keeps the row. The second New has no
  // answer queued and clears the list, and both attempts beep and ask.
  void NewAsksBeforeDroppingChanges() {
    Rig rig;
    rig.AnswerText(QStringLiteral("Hi"));
    rig.AddKind(1);
    rig.App().Dialogs().ClearShown();
    rig.App().Dialogs().QueueAnswer(false);
    QTest::mouseClick(rig.Button("xxNewDialog"), Qt::LeftButton);
    QCOMPARE(rig.List()->rowCount(), 1);
    QTest::mouseClick(rig.Button("xxNewDialog"), Qt::LeftButton);
    QCOMPARE(rig.List()->rowCount(), 0);
    const QString ask = "ask:" + rig.Tr("xxSaveInformationBeforeNew");
    QCOMPARE(rig.App().Dialogs().Shown(), (QStringList{"beep", ask, "beep", ask}));
    QVERIFY(!rig.PlayEnabled());
  }

  // PlayFile both opens the file, so its name fills the name box, and starts playing it, writing
  // Temp.dlg.
  void PlayFileOpensAndPlays() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Show.dlg", kText + kAnimation);
    rig.Frame().PlayFile(rig.Dialogs() / "Show.dlg");
    QCOMPARE(rig.NameBox()->text(), QStringLiteral("Show"));
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Playing);
    rig.Play(500);
    QVERIFY(std::filesystem::exists(rig.Dialogs() / "Temp.dlg"));
    QTest::mouseClick(rig.Button("xxStopPlaying"), Qt::LeftButton);
  }

  // The sign follows the model setting when SignLookChanged is emitted, even while paused.
  // Resuming then plays on from where it stopped, on the new sign.
  void FollowsTheSignLook() {
    Rig rig;
    // A text whose word stays 2 s, so the sign is lit while it plays.
    WriteBytes(rig.Dialogs() / "Show.dlg", std::string("\x19"
                                                       "0410A"
                                                       "Hi\0",
                                                       9));
    rig.Frame().PlayFile(rig.Dialogs() / "Show.dlg");
    rig.Play(300);
    QTest::mouseClick(rig.Button("xxPlayPause"), Qt::LeftButton);  // paused
    const auto* sign = rig.Frame().findChild<ui::SignView*>();
    QCOMPARE(sign->Look().model, 1);
    // The setting alone does not change the sign; the emitted event makes the frame read it again.
    rig.App().Settings().SetInt("ModelSelected", 3);
    emit rig.App().Events().SignLookChanged();
    QCOMPARE(sign->Look().model, 3);
    // The dialog goes on where it was paused, now on the new sign.
    QTest::mouseClick(rig.Button("xxPlayPause"), Qt::LeftButton);
    QCOMPARE(rig.Frame().Session().Play(), editor::PlayState::Playing);
    bool lit = false;
    // The frame is checked after each of 10 steps of 100 ms, because it may be dark between lit
    // moments; one lit frame is enough.
    for (int step = 0; step < 10; ++step) {
      rig.Play(100);
      lit = lit || sign->Frame() != render::LedFrame();
    }
    QVERIFY(lit);
    QTest::mouseClick(rig.Button("xxStopPlaying"), Qt::LeftButton);
  }

  // Switching the language re-captions the kind names in the list, the tool buttons and the
  // headers, while a text item's own text stays as it is.
  void FollowsTheLanguage() {
    Rig rig;
    WriteBytes(rig.Dialogs() / "Two.dlg", kText + kPause);
    rig.Frame().OpenFile(rig.Dialogs() / "Two.dlg");
    const QString englishPause = rig.Tr("xxPause");
    rig.App().Language().SetLanguage(2);
    emit rig.App().Events().LanguageChanged();
    QVERIFY(rig.Tr("xxPause") != englishPause);
    QCOMPARE(rig.Column(1), (QStringList{"Hi", rig.Tr("xxPause")}));
    QVERIFY(rig.Button("xxSaveDialog") != nullptr);
    QCOMPARE(rig.List()->horizontalHeaderItem(2)->text(), rig.Tr("xxTime"));
  }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(EditorFrameTest)
#include "editor_frame_test.moc"
