/*
 * Each test builds a Page fixture that shows a sequence page, with the stored files in the left
 * list and the sequence's entries in the right one. The test then drives the page with mouse,
 * keyboard and pop-up menu helpers. It reads the result through Rows(), the page's CountChanged,
 * PlayableChanged and RowChosen signals, and the editor session's changed flag. The session, the
 * scripted dialogs and the page all come from the fixture, so one test can check what the page did
 * to each of them.
 */
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <fstream>

#include "editor/editor_session.h"
#include "support/test_app.h"
#include "ui/upper_level_pages.h"
#include "ui/windows.h"
#include "upper_level_page_fixture.h"

// The sequence page as a person uses it: dialogs added from the left list by
// double-click or drop, rows cut, copied and pasted from the pop-up menu or
// cut with the Delete key.
class SequencePageViewTest : public QObject {
  Q_OBJECT

 private:
  struct Page : uitest::UpperLevelPageFixture {
    Page() {
      // Of the three stored files, only the two ending in .dlg are expected in the left list, in
      // name order, as the first test checks.
      Show({content::ContentKind::Sequence,
            "Dialogs",
            {"Welcome.dlg", "Offers.dlg", "Notes.txt"},
            "x",
            700,
            "Available dialogs",
            "Dialogs in the sequence"});
    }
    QStringList Rows() const {
      QStringList rows;
      // Keeps only the first text of each row of list 1, which the checks compare with the
      // dialog's file name.
      for (const QStringList& row : Shown(1)) rows << row.first();
      return rows;
    }
    QMenu* PopUp(int row) { return uitest::PopUpMenu(*page, *entries, row); }
  };

 private slots:
  void TheLeftListHoldsTheStoredDialogs() {
    Page p;
    QCOMPARE(p.files->count(), 2);
    QCOMPARE(p.files->item(0)->text(), QString("Offers.dlg"));
    QCOMPARE(p.files->item(1)->text(), QString("Welcome.dlg"));
    const QStringList faults = uitest::RawKeysAndUnnamed(*p.page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
  }

  void DoubleClickAppendsAndDropInsertsWhereItLands() {
    Page p;
    QSignalSpy counts(p.page.get(), &ui::EditorPage::CountChanged);
    QSignalSpy playable(p.page.get(), &ui::EditorPage::PlayableChanged);
    const int welcome = p.FileRow("Welcome.dlg");
    const int offers = p.FileRow("Offers.dlg");
    uitest::DoubleClickRow(*p.files, welcome);
    uitest::DoubleClickRow(*p.files, welcome);
    QCOMPARE(p.Rows(), (QStringList{"Welcome.dlg", "Welcome.dlg"}));
    QVERIFY(p.entries->selectedItems().isEmpty());
    // A drop on row 1 inserts before the row there, so Offers lands between the two Welcome rows.
    uitest::DropFile(*p.files, offers, *p.entries, 1);  // on the second row
    QCOMPARE(p.Rows(), (QStringList{"Welcome.dlg", "Offers.dlg", "Welcome.dlg"}));
    // Row 3 is one past the last of three rows, so this drop appends.
    uitest::DropFile(*p.files, offers, *p.entries, 3);  // below the last row
    QCOMPARE(p.Rows(), (QStringList{"Welcome.dlg", "Offers.dlg", "Welcome.dlg", "Offers.dlg"}));
    QVERIFY(p.session.Changed());
    // Two double-clicks and two drops each change the count once, which gives four signals.
    QCOMPARE(counts.count(), 4);
    QVERIFY(!playable.isEmpty() && playable.last().at(0).toBool());
  }

  void CutCopyAndPasteFromThePopUpMenu() {
    Page p;
    uitest::DoubleClickRow(*p.files, p.FileRow("Welcome.dlg"));
    uitest::DoubleClickRow(*p.files, p.FileRow("Offers.dlg"));
    // Row 5 is below the two rows, so nothing is selected and all three actions are off; Paste is
    // also off because nothing has been copied yet.
    QMenu* menu = p.PopUp(5);  // below the rows: nothing selected
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(uitest::EnabledActions(menu), QStringList());
    menu->hide();

    menu = p.PopUp(1);
    QCOMPARE(uitest::EnabledActions(menu), (QStringList{"Cut", "Copy"}));
    uitest::ChooseAction(menu, "Copy");
    menu = p.PopUp(0);
    // After the copy Paste is on. Pasting with row 0 selected puts the copied Offers above
    // Welcome.
    QCOMPARE(uitest::EnabledActions(menu), (QStringList{"Cut", "Copy", "Paste"}));
    uitest::ChooseAction(menu, "Paste");
    QCOMPARE(p.Rows(), (QStringList{"Offers.dlg", "Welcome.dlg", "Offers.dlg"}));
    menu = p.PopUp(1);
    // The paste moved the old rows down, so row 1 is now Welcome, and cutting it leaves the two
    // Offers rows.
    uitest::ChooseAction(menu, "Cut");
    QCOMPARE(p.Rows(), (QStringList{"Offers.dlg", "Offers.dlg"}));
  }

  void TheDeleteKeyCutsAndCountsAsAnEditEvenWithoutARow() {
    Page p;
    QSignalSpy playable(p.page.get(), &ui::EditorPage::PlayableChanged);
    uitest::DoubleClickRow(*p.files, p.FileRow("Welcome.dlg"));
    // Saved clears the session's changed flag, so the next check shows that the Delete key alone
    // set it again, even with no row to cut.
    p.session.Saved();
    p.entries->setFocus();
    QTest::keyClick(p.entries, Qt::Key_Delete);  // no row selected
    QCOMPARE(p.Rows(), QStringList{"Welcome.dlg"});
    QVERIFY(p.session.Changed());
    uitest::ClickRow(*p.entries, 0);
    QTest::keyClick(p.entries, Qt::Key_Delete);
    QCOMPARE(p.Rows(), QStringList());
    // The list is now empty, so the page must report that nothing can be played.
    QCOMPARE(playable.last().at(0).toBool(), false);
  }

  void AClickOnARowIsWhereTheSignStarts() {
    Page p;
    QSignalSpy chosen(p.page.get(), &ui::EditorPage::RowChosen);
    uitest::DoubleClickRow(*p.files, p.FileRow("Welcome.dlg"));
    uitest::DoubleClickRow(*p.files, p.FileRow("Offers.dlg"));
    uitest::ClickRow(*p.entries, 1);
    QCOMPARE(chosen.last().at(0).toInt(), 1);
  }

  void WhilePlayingTheListIsOffAndDoubleClickAddsNothing() {
    Page p;
    uitest::DoubleClickRow(*p.files, 0);
    // Both the session and the page are told the display is running. The next double-click is
    // refused with a beep and a message through the scripted dialogs, and the list keeps its one
    // row.
    p.session.SetPlay(editor::PlayState::Playing);
    p.page->SetPlaying(true);
    QVERIFY(!p.entries->isEnabled());
    uitest::DoubleClickRow(*p.files, 0);
    QCOMPARE(p.Rows().size(), 1);
    QCOMPARE(p.app.Dialogs().Shown(),
             (QStringList{"beep", "info:The display is running. Stop it first."}));
  }

  void SavedAndOpenedAgainInTheSameOrder() {
    Page p;
    uitest::DoubleClickRow(*p.files, p.FileRow("Welcome.dlg"));
    uitest::DoubleClickRow(*p.files, p.FileRow("Offers.dlg"));
    uitest::DoubleClickRow(*p.files, p.FileRow("Welcome.dlg"));
    const auto file = p.app.StartDirectory() / "Sequences" / "Day.squ";
    QVERIFY(p.page->Save(file));
    // Showing the page again and calling Setup empties the list, so the rows after Load come only
    // from the saved file, duplicate and order included.
    p.session.ShowPage(content::ContentKind::Sequence);
    p.page->Setup();
    QCOMPARE(p.Rows(), QStringList());
    p.page->Load(file);
    QCOMPARE(p.Rows(), (QStringList{"Welcome.dlg", "Offers.dlg", "Welcome.dlg"}));
  }
};

QTEST_MAIN(SequencePageViewTest)
#include "sequence_page_view_test.moc"
