/*
 * Tests the pause window through ui::PauseWindow::Edit, whose arguments, as the checks read them,
 * are the starting time, the step, the minimum and the maximum. Before each call to Edit a test
 * queues a handler on the test app's scripted dialog host. When Edit shows the window, the handler
 * reads or types into the seconds spin box and then presses OK or Cancel. Edit returns the value
 * on OK and std::nullopt on Cancel, and the values the handler captured are compared only after
 * Edit returns.
 */
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "item_window_checks.h"
#include "support/test_app.h"
#include "ui/pause_window.h"

// The pause window: the caller's time, step and range; the time typed comes
// back on accept and nothing on cancel; an emptied field gives 1.
class PauseWindowTest : public QObject {
  Q_OBJECT

 private:
  // Looks the spin box up by its prompt; every handler cancels when it is missing, so the expected
  // values below then fail to match.
  static QSpinBox* Seconds(QDialog& window) {
    return uitest::Named<QSpinBox>(window, QStringLiteral("Pause in seconds:"));
  }

 private slots:
  void ShowsTheCallersTimeAndRange() {
    uitest::TestApp app;
    ui::PauseWindow window(app.Context());
    // Filled in by the handler and compared only after Edit returns, because the handler runs only
    // inside that call.
    int minimum = 0, maximum = 0, step = 0, shown = 0;
    QStringList raw, unnamed;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QSpinBox* seconds = Seconds(d);
      if (seconds == nullptr) return uitest::Press(d, QStringLiteral("Cancel"));
      minimum = seconds->minimum();
      maximum = seconds->maximum();
      step = seconds->singleStep();
      shown = seconds->value();
      raw = uitest::RawKeys(d);
      unnamed = uitest::Unnamed(d);
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    // With the arguments 7, 5, 1 and 255, the box must start at 7, step by 5 and accept 1 to 255.
    QCOMPARE(window.Edit(7, 5, 1, 255), std::nullopt);
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, 255);
    QCOMPARE(step, 5);
    QCOMPARE(shown, 7);
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(window.windowTitle(), QStringLiteral("Quorel"));
  }

  void HandsBackWhatWasTypedOrStepped_data() {
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");  // replaces the field's text
    QTest::addColumn<int>("upPresses");
    QTest::addColumn<int>("result");
    QTest::newRow("typed") << 5 << 60 << QStringLiteral("42") << 0 << 42;
    // From 10, two Up presses at the step of 5 give 20.
    QTest::newRow("stepped by the caller's step") << 10 << 255 << QString() << 2 << 20;
    // From 58, three Up presses at the step of 5 are held at the maximum of 60.
    QTest::newRow("not beyond the maximum") << 58 << 60 << QString() << 3 << 60;
    // An empty field on OK gives 1, which here is also the minimum passed to Edit.
    QTest::newRow("emptied field gives 1") << 30 << 60 << QStringLiteral("") << 0 << 1;
    // With a maximum of 60 the box does not take the second 9, so only "9" is left.
    QTest::newRow("typed past the maximum stops at it")
        << 30 << 60 << QStringLiteral("99") << 0 << 9;
  }

  void HandsBackWhatWasTypedOrStepped() {
    QFETCH(int, time);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(int, upPresses);
    QFETCH(int, result);
    uitest::TestApp app;
    ui::PauseWindow window(app.Context());
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QSpinBox* seconds = Seconds(d);
      if (seconds == nullptr) return uitest::Press(d, QStringLiteral("Cancel"));
      // A null QString means the field is left alone; QStringLiteral("") is not null, so the
      // "emptied field" row still clears the text and then types nothing.
      if (!typed.isNull()) {
        seconds->setFocus();
        seconds->selectAll();
        QTest::keyClick(seconds, Qt::Key_Backspace);
        QTest::keyClicks(seconds, typed);
      }
      for (int i = 0; i < upPresses; ++i) QTest::keyClick(seconds, Qt::Key_Up);
      return uitest::Press(d, QStringLiteral("OK"));
    });
    QCOMPARE(window.Edit(time, 5, 1, maximum), std::optional<int>(result));
  }

  // Delete empties the field and Tab moves the focus away; the box must then show "1", even though
  // the window is cancelled afterwards.
  void EmptiedFieldShowsOneWhenLeft() {
    uitest::TestApp app;
    ui::PauseWindow window(app.Context());
    QString shownAfterLeaving;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      QSpinBox* seconds = Seconds(d);
      if (seconds == nullptr) return uitest::Press(d, QStringLiteral("Cancel"));
      seconds->setFocus();
      seconds->selectAll();
      QTest::keyClick(seconds, Qt::Key_Delete);
      QTest::keyClick(seconds, Qt::Key_Tab);  // leave the field
      shownAfterLeaving = seconds->text();
      return uitest::Press(d, QStringLiteral("Cancel"));
    });
    QCOMPARE(window.Edit(12, 1, 1, 60), std::nullopt);
    QCOMPARE(shownAfterLeaving, QStringLiteral("1"));
  }

  // Language 2 is chosen and LanguageChanged is emitted before Edit. The spin box is therefore
  // found as the only one in the window, since its prompt is translated, and the window is closed
  // with the translated Cancel caption; the Shown check proves it was executed exactly once.
  void CaptionsFollowTheLanguage() {
    uitest::TestApp app;
    ui::PauseWindow window(app.Context());
    app.Language().SetLanguage(2);
    emit app.Events().LanguageChanged();
    QString prompt;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      auto* seconds = d.findChild<QSpinBox*>();
      prompt = seconds == nullptr ? QString() : seconds->accessibleName();
      return uitest::Press(d, QStringLiteral("Cancelar"));
    });
    window.Edit(1, 1, 1, 60);
    QCOMPARE(app.Dialogs().Shown(), QStringList{QStringLiteral("exec:ui::PauseWindow")});
    QCOMPARE(prompt, QStringLiteral("Pausa en segundos:"));
  }
};

QTEST_MAIN(PauseWindowTest)
#include "pause_window_test.moc"
