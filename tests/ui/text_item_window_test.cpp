/*
 * Drives the text item window through scripted dialogs. Each test queues handlers on the test
 * app's dialog host, then calls Edit. Edit shows the window, and the next queued handler acts as
 * the user: it types, pastes or clicks, and then presses a button. Handlers are used in the order
 * the windows appear: the text window first, then each temperature or time/date window that its
 * insert buttons open. After Edit returns, the test checks what the handler recorded, the dialog
 * host's log of windows, beeps and messages, and the optional item handed back. That item carries
 * text, movement index, font and speed.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "item_window_checks.h"
#include "support/test_app.h"
#include "ui/temperature_window.h"
#include "ui/text_item_window.h"
#include "ui/thumbnail_grid.h"
#include "ui/time_date_window.h"

namespace {

// The log entry for the message that refuses an edit which would leave a bracket alone or cut into
// a variable; entries in Shown() are tagged with their kind, here "error:".
const QString kRefused =
    QStringLiteral("error:A variable can only be inserted with its button and removed as a whole.");

// The text window with its two insert windows, as the program makes them.
struct TextWindows {
  // Members are built in declaration order, so the temperature and time/date windows already exist
  // when the text window is given references to them.
  explicit TextWindows(uitest::TestApp& app)
      : temperature(app.Context()),
        timeDate(app.Context()),
        text(app.Context(), temperature, timeDate) {}
  ui::TemperatureWindow temperature;
  ui::TimeDateWindow timeDate;
  ui::TextItemWindow text;
};

// Direct children only, so the line edit inside the speed spin box is never taken for the text
// field; returns the first such edit, or nullptr.
QLineEdit* Field(QDialog& d) {
  return d.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Linear search over every thumbnail in the dialog for the one whose Index matches; nullptr when
// the grid holds no such movement.
ui::Thumbnail* ThumbnailOf(QDialog& d, int movement) {
  for (auto* thumbnail : d.findChildren<ui::Thumbnail*>()) {
    if (thumbnail->Index() == movement) return thumbnail;
  }
  return nullptr;
}

// The grab renders the thumbnail as currently painted; converting to RGB32 lets pixels and whole
// images be compared against qRgb values whatever format the grab produced.
QImage Picture(ui::Thumbnail* thumbnail) {
  return thumbnail->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A temperature window answered with the items named clicked.
uitest::ScriptedDialogHost::WindowHandler Answering(QStringList items) {
  // Items are captured by value because the handler runs later, inside Edit; names with no
  // matching radio button are skipped, so Answering({}) accepts whatever the window already has
  // chosen.
  return [items](QDialog& d) {
    uitest::ShowForUser(d);
    for (const QString& name : items) {
      if (auto* item = uitest::Named<QRadioButton>(d, name)) uitest::ClickOption(item);
    }
    return uitest::Press(d, QStringLiteral("OK"));
  };
}

// The click opens the temperature window, which runs the next queued handler before the click
// returns, so the field already holds the inserted variable afterwards.
void PressInsertTemperature(QDialog& d) {
  QTest::mouseClick(uitest::Named<QPushButton>(d, QStringLiteral("Insert temperature")),
                    Qt::LeftButton);
}

}  // namespace

class TextItemWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row types keys that would leave a lone bracket or cut into a variable; every row is a
  // single key, so exactly one refusal is expected.
  void BrokenVariablesAreRefused_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");  // typed at the cursor; "\b" a backspace
    QTest::newRow("lone [ at the end") << "Sale" << 4 << "[";
    QTest::newRow("lone [ at the start") << "Sale" << 0 << "[";
    QTest::newRow("lone ] in the middle") << "Sale" << 2 << "]";
    QTest::newRow("a letter of a variable deleted") << "Hot [TC]" << 8 << "\b";
    QTest::newRow("a letter typed into a variable") << "Hot [TC]" << 6 << "x";
    QTest::newRow("bracket of a variable deleted") << "[TC] hot" << 1 << "\b";
  }

  // Expected for every row: text unchanged and cursor moved to the end, e.g. typing x at 6 in "Hot
  // [TC]" leaves "Hot [TC]" with the cursor at 8.
  void BrokenVariablesAreRefused() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    uitest::TestApp app;
    TextWindows windows(app);
    QString after;
    // Starts at -1 so a handler that never ran cannot match start.size().
    int cursorAfter = -1;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QLineEdit* field = Field(d);
      field->setCursorPosition(cursor);
      for (const QChar key : keys) {
        if (key == '\b') {
          QTest::keyClick(field, Qt::Key_Backspace);
        } else {
          QTest::keyClicks(field, QString(key));
        }
      }
      after = field->text();
      cursorAfter = field->cursorPosition();
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    // Edit blocks until the handler presses Cancel; its result is not checked here.
    windows.text.Edit({start.toStdString(), 0, 0, 1});
    QCOMPARE(after, start);
    QCOMPARE(cursorAfter, start.size());
    // Exactly these three entries in this order: the window, one beep, one refusal, and no other
    // dialog.
    QCOMPARE(app.Dialogs().Shown(), (QStringList{"exec:ui::TextItemWindow", "beep", kRefused}));
  }

  void PastedPlaceholderIsRefused() {
    uitest::TestApp app;
    TextWindows windows(app);
    QString after;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      // Text shaped like a variable but not inserted with a button must be refused on paste just
      // as when typed.
      QApplication::clipboard()->setText(QStringLiteral("[Blanc]"));
      QTest::keyClick(Field(d), Qt::Key_V, Qt::ControlModifier);
      after = Field(d)->text();
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    windows.text.Edit({"Open ", 0, 0, 1});
    QCOMPARE(after, QStringLiteral("Open "));
    QVERIFY(app.Dialogs().Shown().contains(kRefused));
  }

  // Trace from "Hot now": insert at 4 gives "Hot [TMINF]now"; two at the end add "[TMINF][TMINF]";
  // deleting the last whole variable leaves "Hot [TMINF]now[TMINF]"; replacing "Hot " gives the
  // final text.
  void VariablesGoInWholeAndComeOutWhole() {
    uitest::TestApp app;
    TextWindows windows(app);
    QStringList texts;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QLineEdit* field = Field(d);
      field->setCursorPosition(4);
      PressInsertTemperature(d);  // the minimum in Fahrenheit, between the words
      texts << field->text();
      field->setCursorPosition(field->text().size());
      PressInsertTemperature(d);  // twice side by side
      PressInsertTemperature(d);
      texts << field->text();
      // The whole variable selected and deleted goes.
      field->setCursorPosition(field->text().size());
      // Seven characters is exactly the length of "[TMINF]", so the selection covers the last
      // variable whole and Delete is allowed.
      for (int i = 0; i < 7; ++i) QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
      QTest::keyClick(field, Qt::Key_Delete);
      texts << field->text();
      // A selection is replaced by the variable.
      field->setSelection(0, 4);
      PressInsertTemperature(d);
      texts << field->text();
      // After the insert window closes, focus must be back on the field and the replaced selection
      // gone.
      texts << (d.focusWidget() == field && !field->hasSelectedText() ? "focus back"
                                                                      : "focus lost");
      return uitest::Press(d, QStringLiteral("OK"));
    });
    // Four inserts are made: this first temperature window picks the choices, and the three later
    // ones click nothing yet still give [TMINF], so the temperature window keeps its last choice
    // between showings.
    app.Dialogs().QueueWindow(
        Answering({QStringLiteral("Minimum of the day"), QStringLiteral("Fahrenheit")}));
    for (int i = 0; i < 3; ++i) app.Dialogs().QueueWindow(Answering({}));
    const auto value = windows.text.Edit({"Hot now", 0, 0, 1});
    QCOMPARE(texts,
             (QStringList{"Hot [TMINF]now", "Hot [TMINF]now[TMINF][TMINF]", "Hot [TMINF]now[TMINF]",
                          "[TMINF][TMINF]now[TMINF]", "focus back"}));
    // Inserting, deleting and replacing whole variables never triggers the refusal.
    QVERIFY(!app.Dialogs().Shown().contains(kRefused));
    QVERIFY(value.has_value());
    QCOMPARE(value->text, std::string("[TMINF][TMINF]now[TMINF]"));
  }

  // The second handler answers the time/date window that the first one's button opens, choosing
  // Year in four digits on its second tab.
  void InsertsTheChosenTimeOrDate() {
    uitest::TestApp app;
    TextWindows windows(app);
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QTest::mouseClick(uitest::Named<QPushButton>(d, QStringLiteral("Insert time/date")),
                        Qt::LeftButton);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    app.Dialogs().QueueWindow([](QDialog& d) {
      uitest::ShowForUser(d);
      d.findChild<QTabWidget*>()->setCurrentIndex(1);
      uitest::ClickOption(uitest::Named<QRadioButton>(d, QStringLiteral("Year")));
      uitest::ClickOption(uitest::Named<QRadioButton>(d, QStringLiteral("Four digits")));
      return uitest::Press(d, QStringLiteral("OK"));
    });
    const auto value = windows.text.Edit({"Year ", 0, 0, 1});
    // A missing value becomes "cancelled", so the comparison fails readably instead of
    // dereferencing an empty optional.
    QCOMPARE(QString::fromStdString(value ? value->text : "cancelled"),
             QStringLiteral("Year [YYYY]"));
  }

  void HandsBackTextMovementFontAndSpeed() {
    uitest::TestApp app;
    TextWindows windows(app);
    // Each starts opposite to its expected value, so a handler that never ran fails the checks.
    bool acceptWhenEmpty = true, acceptWithText = false;
    QRgb chosenCorner = 0, formerCorner = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      auto* accept = uitest::Named<QPushButton>(d, QStringLiteral("OK"));
      acceptWhenEmpty = accept->isEnabled();
      QTest::keyClicks(Field(d), QStringLiteral("Caf"));
      // The é is sent as one key event carrying its text, so the field receives the character
      // itself.
      QTest::sendKeyEvent(QTest::Click, Field(d), Qt::Key_Eacute, QString::fromUtf8("é"), {});
      acceptWithText = accept->isEnabled();
      // Clicking thumbnail 5 moves the highlight from the given movement 2: the corner of 5 takes
      // the highlight colour and 2 turns white again.
      QTest::mouseClick(ThumbnailOf(d, 5), Qt::LeftButton);
      chosenCorner = Picture(ThumbnailOf(d, 5)).pixel(1, 1);
      formerCorner = Picture(ThumbnailOf(d, 2)).pixel(1, 1);
      d.findChild<QComboBox*>()->setCurrentIndex(3);
      auto* speed = d.findChild<QSpinBox*>();
      speed->setFocus();
      // Selecting all first makes "40" replace the starting speed of 7 rather than join it.
      speed->selectAll();
      QTest::keyClicks(speed, QStringLiteral("40"));
      return uitest::Press(d, QStringLiteral("OK"));
    });
    const auto value = windows.text.Edit({"", 2, 0, 7});
    QVERIFY(!acceptWhenEmpty);
    QVERIFY(acceptWithText);
    QCOMPARE(chosenCorner, qRgb(78, 123, 112));
    QCOMPARE(formerCorner, qRgb(255, 255, 255));
    QVERIFY(value.has_value());
    QCOMPARE(value->text, std::string("Caf\xE9"));  // Windows-1252
    QCOMPARE(value->movementIndex, 5);
    QCOMPARE(value->font, 3);
    QCOMPARE(value->speed, 40);
  }

  // The given item is shown as is: the byte \xB7 appears as "·", font 15 selects its name in the
  // box and movement 13 is highlighted; OK without changes returns the same bytes and numbers.
  void ShowsTheItemAsGiven() {
    uitest::TestApp app;
    TextWindows windows(app);
    QString shown, font;
    int speed = 0;
    QRgb chosenCorner = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      shown = Field(d)->text();
      font = d.findChild<QComboBox*>()->currentText();
      speed = d.findChild<QSpinBox*>()->value();
      chosenCorner = Picture(ThumbnailOf(d, 13)).pixel(1, 1);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    const auto value = windows.text.Edit({"Sale \xB7 [TC]", 13, 15, 100});
    QCOMPARE(shown, QString::fromUtf8("Sale · [TC]"));
    QCOMPARE(font, QStringLiteral("Rock Well Bold"));
    QCOMPARE(speed, 100);
    QCOMPARE(chosenCorner, qRgb(78, 123, 112));
    QVERIFY(value.has_value());
    QCOMPARE(value->text, std::string("Sale \xB7 [TC]"));
    QCOMPARE(value->movementIndex, 13);
    QCOMPARE(value->font, 15);
    QCOMPARE(value->speed, 100);
  }

  // Movement -1 selects no thumbnail, so OK stays disabled; pressing it does not accept, and Edit
  // yields no item.
  void NoMovementChosenCannotBeAccepted() {
    uitest::TestApp app;
    TextWindows windows(app);
    bool acceptEnabled = true;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      acceptEnabled = uitest::Named<QPushButton>(d, QStringLiteral("OK"))->isEnabled();
      return uitest::Press(d, QStringLiteral("OK"));
    });
    QCOMPARE(windows.text.Edit({"Words", -1, 0, 1}), std::nullopt);
    QVERIFY(!acceptEnabled);
  }

  // Clearing the speed box and then hovering must still play at speed 1, and leaving the thumbnail
  // must stop the play.
  void HoverPlaysAtLeastAtSpeedOne() {
    uitest::TestApp app;
    TextWindows windows(app);
    int speedAfterHover = 0;
    bool playing = false, changed = false, stopped = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      auto* speed = d.findChild<QSpinBox*>();
      speed->setFocus();
      speed->selectAll();
      // Deleting the selected text empties the spin box; after the hover it reads 1.
      QTest::keyClick(speed, Qt::Key_Delete);
      ui::Thumbnail* scroll = ThumbnailOf(d, 1);
      const QImage before = Picture(scroll);
      uitest::MoveMouseOnto(scroll);
      speedAfterHover = speed->value();
      playing = windows.text.Movements()->Playing();
      // The words enter after a run of blanks; time goes on while we look.
      changed = QTest::qWaitFor([&] {
        // The picture changes only as the test app's clock moves, so each poll advances it 20 ms
        // until the words appear or qWaitFor times out.
        app.Clock().Advance(20);
        return Picture(scroll) != before;
      });
      uitest::MoveMouseOnto(Field(d));
      stopped = QTest::qWaitFor([&] { return !windows.text.Movements()->Playing(); });
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    windows.text.Edit({"x", 0, 0, 50});
    QCOMPARE(speedAfterHover, 1);
    QVERIFY(playing);
    QVERIFY(changed);
    QVERIFY(stopped);
  }

  // The program may end while the window is shown and a thumbnail plays.
  void ClosedWhilePlaying() {
    // The test passes if nothing fails when the windows are destroyed during play; reset destroys
    // the text window first, then the two insert windows, in reverse declaration order.
    uitest::TestApp app;
    auto windows = std::make_unique<TextWindows>(app);
    windows->text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->text));
    QVERIFY(uitest::MoveMouseOnto(windows->text.Movements()->ThumbnailAt(3)));
    QVERIFY(windows->text.Movements()->Playing());
    windows.reset();
  }

  // The first showing records English; after the language changes, the Spanish captions are used
  // to find buttons in both windows, and the inserted variable comes out in the new language's
  // form.
  void LanguageChangeReachesCaptionsExampleAndVariables() {
    uitest::TestApp app;
    TextWindows windows(app);
    QImage english, spanish;
    QString title;
    QStringList raw, unnamed;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      english = Picture(ThumbnailOf(d, 0));
      // Raw keys and unnamed controls from both showings are gathered and must be empty at the
      // end.
      raw << uitest::RawKeys(d);
      unnamed << uitest::Unnamed(d);
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    windows.text.Edit({"", 0, 0, 1});
    // The language is set and LanguageChanged is emitted before the second Edit, so the window is
    // already updated when it is shown again.
    app.Language().SetLanguage(2);
    emit app.Events().LanguageChanged();
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      spanish = Picture(ThumbnailOf(d, 0));
      title = d.windowTitle();
      raw << uitest::RawKeys(d);
      unnamed << uitest::Unnamed(d);
      QTest::mouseClick(uitest::Named<QPushButton>(d, QStringLiteral("Insertar hora/fecha")),
                        Qt::LeftButton);
      return uitest::Press(d, QStringLiteral("Aceptar"));
    });
    app.Dialogs().QueueWindow([](QDialog& d) {
      uitest::ShowForUser(d);
      d.findChild<QTabWidget*>()->setCurrentIndex(1);
      uitest::ClickOption(uitest::Named<QRadioButton>(d, QString::fromUtf8("Año")));
      uitest::ClickOption(uitest::Named<QRadioButton>(d, QStringLiteral("Cuatro cifras")));
      return uitest::Press(d, QStringLiteral("Aceptar"));
    });
    const auto value = windows.text.Edit({"", 0, 0, 1});
    QCOMPARE(title, QStringLiteral("Elemento de texto"));
    QVERIFY(english != spanish);  // HELLO, then HOLA
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
    QVERIFY(value.has_value());
    QCOMPARE(value->text, std::string("[AAAA]"));
  }
};

// QTEST_MAIN supplies main for this test class; the moc include is needed because Q_OBJECT is
// declared in a .cpp.
QTEST_MAIN(TextItemWindowTest)
#include "text_item_window_test.moc"
