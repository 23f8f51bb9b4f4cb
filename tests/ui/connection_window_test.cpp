/*
 * Runs ui::ConnectionWindow against quorel-signsim, a simulated sign served on a pseudo-terminal
 * registered as COM5, and checks the simulated flash afterwards. Handlers queued on app.Dialogs()
 * drive the window while SendItem or SendFirmware has it open. Controls finds the window's parts
 * by name, and the captured values are checked once the call returns. Missing-port setups make
 * every transfer fail so the retry questions and the partial-image question can be followed.
 * HexRecord and WriteFirmwareFile build an Intel HEX file of a known size for firmware mode.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "image/image_linker.h"
#include "item_window_checks.h"
#include "settings/language_tables.h"
#include "support/test_app.h"
#include "transfer/port_map.h"
#include "ui/connection_window.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kCom = 5;  // the port the tests configure
constexpr uint32_t kImageSector = 0x30000;
constexpr uint32_t kConfigurationSector = 0x1000;
constexpr uint32_t kSectorBytes = 4096;
// Two minutes, the longest any test waits for a transfer to end.
constexpr int kLongWaitMs = 120000;

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// quorel-signsim serving a simulated sign on a new pseudo-terminal, which
// the "ports" folder of the start directory names as COM5; stopped with the
// object.
class Simulator {
 public:
  // Starts the simulator from the tools folder beside the test binary, serving a flash file inside
  // root and naming itself COM5. Extra arguments such as a line speed are appended.
  explicit Simulator(const std::filesystem::path& root, const QStringList& extra = {})
      : flash_(root / "flash.bin") {
    const QString program =
        QCoreApplication::applicationDirPath() + "/../tools/signsim/quorel-signsim";
    process_.start(program, QStringList{"serve", "--flash", QString::fromStdString(flash_.string()),
                                        "--root", QString::fromStdString(root.string()), "--com",
                                        QStringLiteral("COM%1").arg(kCom)} +
                                extra);
    // The simulator's first output line is taken as its device name; if it does not start or print
    // within ten seconds each, the name stays empty and Started() is false.
    if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000)) {
      device_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
  }
  ~Simulator() {
    // Terminate first, then wait up to five seconds, so the test does not leave the simulator
    // running.
    process_.terminate();
    process_.waitForFinished(5000);
  }
  bool Started() const { return !device_.isEmpty(); }

  // Bytes of the simulated flash; an erased flash (0xFF) until the first
  // write saves its file.
  Bytes Flash(uint32_t address, uint32_t count) const {
    const Bytes all = ReadBytes(flash_);
    // The flash file is read whole on each call; while it is shorter than the range asked for, the
    // range reads as erased 0xFF bytes.
    if (all.size() < address + count) return Bytes(count, 0xFF);
    return Bytes(all.begin() + address, all.begin() + address + count);
  }

 private:
  std::filesystem::path flash_;
  QProcess process_;
  QString device_;
};

// A start directory whose settings send through COM5.
void UsePort(uitest::TestApp& app) {
  // The setting is stored zero-based, so COM5 is saved as 4.
  app.Settings().SetInt("PuertoSerie", kCom - 1);
  app.Settings().Save();
}

// COM5 names a device that is not there: every transfer fails.
void UseMissingPort(uitest::TestApp& app) {
  UsePort(app);
  // The same entry is rewritten to a device path that does not exist.
  devicelink::WritePortEntry(app.StartDirectory(), kCom - 1,
                             devicelink::PortDevice{"/dev/no-such-port", false});
}

uint16_t Word(const Bytes& block, size_t at) {
  // Little-endian: block[at] is the low byte and block[at + 1] the high byte.
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

// An Intel HEX data record of `bytes` at `address`.
std::string HexRecord(unsigned address, const Bytes& bytes) {
  // The checksum sums the length byte, both address bytes, the record type (00, adding nothing)
  // and every data byte. For 19 bytes at 416 (0x01A0) it starts at 0x13 + 0x01 + 0xA0.
  unsigned sum = static_cast<unsigned>(bytes.size()) + (address >> 8) + (address & 0xFF);
  char text[16];
  std::snprintf(text, sizeof text, ":%02zX%04X00", bytes.size(), address);
  std::string line = text;
  for (uint8_t b : bytes) {
    std::snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum += b;
  }
  // Two's complement of the low byte of the sum, so all the record's bytes plus the checksum add
  // to zero modulo 256.
  std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
  return line + text;
}

// A firmware file of exactly 1234 bytes: 26 records of 16 bytes, one of 19
// and the end record, 435 bytes of data from address 0.
Bytes WriteFirmwareFile(const std::filesystem::path& path) {
  // Each 16-byte line is 1 + 2 + 4 + 2 + 32 + 2 + 2 = 45 characters, so 26 make 1170. The 19-byte
  // line is 51 and the end record 13, giving 1234. Data byte i is i * 7 + 3 truncated to a byte.
  Bytes data(435);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  std::string text;
  for (unsigned at = 0; at < 416; at += 16) {
    text += HexRecord(at, Bytes(data.begin() + at, data.begin() + at + 16));
  }
  text += HexRecord(416, Bytes(data.begin() + 416, data.end()));
  text += ":00000001FF\r\n";
  WriteBytes(path, text);
  return data;
}

void KeepPicture(QWidget& window, const char* name) {
  const QString folder = qEnvironmentVariable("QUOREL_SHOTS");
  if (!folder.isEmpty()) window.grab().save(folder + "/" + name + ".png");
}

// What the window shows, found as a screen reader finds it.
struct Controls {
  // Every member is null when its control is absent; progress is found by type, as the only
  // progress bar.
  explicit Controls(QDialog& d)
      : start(uitest::Named<QPushButton>(d, "Send")),
        close(uitest::Named<QPushButton>(d, "Close")),
        sendSettings(uitest::Named<QCheckBox>(d, "Send settings")),
        sendContent(uitest::Named<QCheckBox>(d, "Send content")),
        time(uitest::Named<QTimeEdit>(d, "Time:")),
        date(uitest::Named<QDateEdit>(d, "Date:")),
        model(uitest::Named<QComboBox>(d, "Model")),
        language(uitest::Named<QComboBox>(d, "Language")),
        mode(uitest::Named<QComboBox>(d, "Mode")),
        entries(uitest::Named<QTreeWidget>(d, "What will be sent")),
        progress(d.findChild<QProgressBar*>()) {}
  bool Found() const {
    // All eleven must be present; tests reject the window at once otherwise.
    return start && close && sendSettings && sendContent && time && date && model && language &&
           mode && entries && progress;
  }
  // Presses the start button and waits until the run is over.
  bool SendAndWait() const {
    QTest::mouseClick(start, Qt::LeftButton);
    return WaitForEnd();
  }
  bool WaitForEnd() const {
    // The run is over once the start button is enabled and reads "Send" again; false if that has
    // not happened within kLongWaitMs.
    return QTest::qWaitFor(
        [this] { return start->isEnabled() && start->text() == QStringLiteral("Send"); },
        kLongWaitMs);
  }

  QPushButton* start;
  QPushButton* close;
  QCheckBox* sendSettings;
  QCheckBox* sendContent;
  QTimeEdit* time;
  QDateEdit* date;
  QComboBox* model;
  QComboBox* language;
  QComboBox* mode;
  QTreeWidget* entries;
  QProgressBar* progress;
};

// A check box changes with the space bar, wherever its label ends.
void Toggle(QCheckBox* box) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
}

void ChooseWithKeys(QComboBox* list, int position) {
  // Only Down is pressed, so position must not be before the current entry, or the list stays
  // where it is.
  list->setFocus();
  while (list->currentIndex() < position) QTest::keyClick(list, Qt::Key_Down);
}

QStringList LabelTexts(QDialog& d) {
  QStringList texts;
  for (auto* label : d.findChildren<QLabel*>()) {
    // Hidden labels are left out, so switching modes changes what this returns.
    if (label->isVisible()) texts << label->text();
  }
  return texts;
}

}  // namespace

// The connection window against the simulated sign: what goes into its
// flash, the retry question, cancel, the image summary and firmware mode.
class ConnectionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The linker words its messages in the process's language.
    settings::TheLanguage().Load(QUOREL_SOURCE_DIR "/data/Idioma.def");
    // Language number 1 is English here, as the English texts checked below expect.
    settings::TheLanguage().SetLanguage(1);
  }

  void SendsTheImageAndTheConfigurationBlockFromTheControls() {
    uitest::TestApp app;
    UsePort(app);
    Simulator sign(app.StartDirectory());
    QVERIFY(sign.Started());
    // The literal is split so the escape ends after 19; written as one string, the following hex
    // digits would be read as part of the same escape.
    WriteBytes(app.StartDirectory() / "Dialogs" / "Hello.dlg",
               "\x19"
               "2410AOpen today");
    ui::ConnectionWindow window(app.Context());
    QString sizeShown;
    int rows = -1;
    bool lockedWhileSending = false, closedWhileSending = true, ended = false;
    QStringList raw, unnamed;
    // Everything the window shows is read before the controls change, so the size label and the
    // entry count describe the dialog as first linked.
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      raw = uitest::RawKeys(d);
      unnamed = uitest::Unnamed(d);
      sizeShown = LabelTexts(d).filter("Device image").join("|");
      rows = c.entries->topLevelItemCount();
      KeepPicture(d, "connection_window");
      c.date->setDate(QDate(2024, 1, 1));
      c.time->setTime(QTime(13, 5, 9));
      ChooseWithKeys(c.mode, 1);      // slave
      ChooseWithKeys(c.language, 1);  // second language
      ChooseWithKeys(c.model, 2);     // third model
      QTest::mouseClick(c.start, Qt::LeftButton);
      // Right after the click the start button has become Cancel and the other controls are
      // disabled, before any waiting.
      lockedWhileSending = !c.close->isEnabled() && !c.time->isEnabled() &&
                           !c.sendSettings->isEnabled() && c.start->text() == "Cancel";
      // A close request during the send is refused: the dialog must still be visible after reject.
      d.reject();
      closedWhileSending = !d.isVisible();
      ended = c.WaitForEnd();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Dialog, "Hello");
    QCOMPARE(raw, QStringList());
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(sizeShown, QStringLiteral("Device image: 67 of 32768 bytes"));
    QCOMPARE(rows, 1);
    QVERIFY(lockedWhileSending);
    QVERIFY(!closedWhileSending);
    QVERIFY(ended);
    // Only the window's own run is recorded, so no beep or question came up during the send.
    QCOMPARE(app.Dialogs().Shown(), QStringList{"exec:ui::ConnectionWindow"});

    // The flash holds exactly the image the linker builds, zeros after it,
    // and the image copy holds the same bytes.
    devicelink::ImageLinker linker;
    linker.SetRootFolder(app.StartDirectory());
    Bytes expected(devicelink::ImageLinker::kDataAreaSize, 0);
    // LinkDialog fills the zeroed buffer and returns how many bytes it used; the buffer is cut to
    // that length, 67 here.
    expected.resize(linker.LinkDialog("Hello.dlg", expected, true));
    QCOMPARE(expected.size(), size_t{67});
    // The image copy holds just the linked bytes, while the flash holds them padded with zeros to
    // the whole data area.
    QCOMPARE(ReadBytes(app.StartDirectory() / "Vexil.log"), expected);
    expected.resize(devicelink::ImageLinker::kDataAreaSize, 0);
    QCOMPARE(sign.Flash(kImageSector, devicelink::ImageLinker::kDataAreaSize), expected);

    const Bytes block = sign.Flash(kConfigurationSector, kSectorBytes);
    // The clock comes from the controls set above: 9, 5 and 13 are the seconds, minutes and hour
    // of 13:05:09, and 2024 is the year.
    const uint16_t clock[] = {1, 9, 5, 13, 0, 0, 2024, 0};
    for (size_t w = 0; w < 8; ++w) QCOMPARE(Word(block, 2 * w), clock[w]);
    QCOMPARE(Word(block, 514), uint16_t{0x0100});
    QCOMPARE(Word(block, 518), uint16_t{0});
    QCOMPARE(block[525], uint8_t{2});
    // List positions are saved one higher: model position 2 becomes 3 and language position 1
    // becomes 2, both in memory and in Config.ini.
    QCOMPARE(app.Settings().GetInt("ModelForDisplaySelected"), 3);
    QCOMPARE(app.Settings().GetInt("IdiomForDisplaySelected"), 2);
    Bytes onDisk = ReadBytes(app.StartDirectory() / "Config.ini");
    const std::string text(onDisk.begin(), onDisk.end());
    QVERIFY(text.find("\r\nModelForDisplaySelected=3\r\n") != std::string::npos);
    QVERIFY(text.find("\r\nIdiomForDisplaySelected=2\r\n") != std::string::npos);
  }

  void TheCheckBoxesChooseWhatIsSent_data() {
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("content");
    QTest::newRow("only the configuration") << true << false;
    // Both rows clear the content box, so the image sector and its copy stay untouched; they
    // differ only in whether the configuration block is written.
    QTest::newRow("both cleared sends nothing") << false << false;
  }

  void TheCheckBoxesChooseWhatIsSent() {
    QFETCH(bool, settings);
    QFETCH(bool, content);
    uitest::TestApp app;
    UsePort(app);
    Simulator sign(app.StartDirectory());
    QVERIFY(sign.Started());
    WriteBytes(app.StartDirectory() / "Dialogs" / "Hello.dlg", "0123456789");
    ui::ConnectionWindow window(app.Context());
    bool ended = false, enabledAfter = false;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      if (c.sendSettings->isChecked() != settings) Toggle(c.sendSettings);
      if (c.sendContent->isChecked() != content) Toggle(c.sendContent);
      ended = c.SendAndWait();
      enabledAfter = c.close->isEnabled() && c.time->isEnabled() && c.sendContent->isEnabled();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Dialog, "Hello");
    QVERIFY(ended);
    QVERIFY(enabledAfter);
    // With content cleared no image is linked, so neither the image copy nor the image sector
    // changes.
    QVERIFY(!std::filesystem::exists(app.StartDirectory() / "Vexil.log"));
    QCOMPARE(sign.Flash(kImageSector, devicelink::ImageLinker::kDataAreaSize),
             Bytes(devicelink::ImageLinker::kDataAreaSize, 0xFF));
    const Bytes block = sign.Flash(kConfigurationSector, kSectorBytes);
    if (settings) {
      // A written block starts with 1, as in the full send above; with both boxes cleared the
      // sector stays erased.
      QCOMPARE(Word(block, 0), uint16_t{1});
    } else {
      QCOMPARE(block, Bytes(kSectorBytes, 0xFF));
    }
  }

  void CancelDuringTheImageSkipsTheConfigurationBlock() {
    uitest::TestApp app;
    UsePort(app);
    // Paced at the delivered line speed, so the transfer is still running
    // when Cancel is pressed.
    Simulator sign(app.StartDirectory(), {"--baud", "38400"});
    QVERIFY(sign.Started());
    WriteBytes(app.StartDirectory() / "Dialogs" / "Hello.dlg", "0123456789");
    ui::ConnectionWindow window(app.Context());
    bool moving = false, disabledAtOnce = false, ended = false;
    int stoodAt = -1, shownAfter = -1;
    qint64 cancelMs = -1, longestGapMs = 0;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      // How long the window's own events wait while the transfer runs.
      QElapsedTimer sinceTick;
      // The 10 ms ticker measures the longest gap between its ticks, the time the window's event
      // loop was kept busy by the transfer.
      QTimer ticker;
      ticker.setInterval(10);
      QObject::connect(&ticker, &QTimer::timeout,
                       [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
      QTest::mouseClick(c.start, Qt::LeftButton);
      sinceTick.start();
      ticker.start();
      // Cancel is pressed only once the progress reaches 5, so the image is known to be partly
      // sent.
      moving = QTest::qWaitFor([&] { return c.progress->value() >= 5; }, kLongWaitMs);
      KeepPicture(d, "connection_window_sending");
      ticker.stop();
      QElapsedTimer answer;
      answer.start();
      QTest::mouseClick(c.start, Qt::LeftButton);  // now "Cancel"
      // The start button is disabled at the moment of the click, before the transfer has stopped.
      disabledAtOnce = !c.start->isEnabled();
      stoodAt = c.progress->value();
      ended = c.WaitForEnd();
      cancelMs = answer.elapsed();
      shownAfter = c.progress->value();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Dialog, "Hello");
    QVERIFY(moving);
    QVERIFY(disabledAtOnce);
    QVERIFY(ended);
    QVERIFY(stoodAt < 100);
    QVERIFY(shownAfter < 100);
    // The configuration block never went: sector 1 is still erased.
    QCOMPARE(sign.Flash(kConfigurationSector, kSectorBytes), Bytes(kSectorBytes, 0xFF));
    QCOMPARE(app.Dialogs().Shown(), QStringList{"exec:ui::ConnectionWindow"});
    // The timings are reported, not checked.
    qInfo(
        "cancel to the end of the transfer: %lld ms; longest wait of the window's events "
        "while sending: %lld ms",
        cancelMs, longestGapMs);
  }

  // A sign that never answers: the window says what it waits for, and Cancel
  // ends the wait at once instead of after the wait's time-out.
  void ASilentSignIsShownWaitingAndCancelEndsTheWait() {
    uitest::TestApp app;
    UsePort(app);
    // A pseudo-terminal whose master is never read or written, so the sign registered as COM5
    // never answers; it is closed after the window returns.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0);
    QCOMPARE(grantpt(terminal), 0);
    QCOMPARE(unlockpt(terminal), 0);
    devicelink::WritePortEntry(app.StartDirectory(), kCom - 1,
                               devicelink::PortDevice{ptsname(terminal), false});
    ui::ConnectionWindow window(app.Context());
    QString shownWaiting, shownAfter;
    bool waited = false, ended = false;
    qint64 cancelMs = -1;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      Toggle(c.sendContent);  // the block alone
      QTest::mouseClick(c.start, Qt::LeftButton);
      // Within six seconds the progress text must say what the window waits for; the text is kept
      // for the check below.
      waited = QTest::qWaitFor([&] { return c.progress->text().startsWith("Waiting"); }, 6000);
      shownWaiting = c.progress->text();
      QElapsedTimer answer;
      answer.start();
      QTest::mouseClick(c.start, Qt::LeftButton);  // now "Cancel"
      ended = c.WaitForEnd();
      cancelMs = answer.elapsed();
      shownAfter = c.progress->text();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Dialog, "Hello");
    ::close(terminal);
    QVERIFY(waited);
    QVERIFY2(shownWaiting.contains(QStringLiteral("Synchronized")), qPrintable(shownWaiting));
    QVERIFY(ended);
    // Well before the 8 s that end a silent wait on their own.
    QVERIFY2(cancelMs < 4000, qPrintable(QString::number(cancelMs)));
    QVERIFY(!shownAfter.startsWith("Waiting"));
  }

  void FailedTransfersAskAfterFourTriesThenAfterThreeMore() {
    uitest::TestApp app;
    UseMissingPort(app);
    ui::ConnectionWindow window(app.Context());
    bool ended = false, enabledAfter = false;
    app.Dialogs().QueueAnswer(true);   // go on after four failures
    app.Dialogs().QueueAnswer(false);  // give up after three more
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      Toggle(c.sendContent);  // the block alone
      ended = c.SendAndWait();
      enabledAfter = c.close->isEnabled() && c.sendSettings->isEnabled();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Dialog, "Hello");
    QVERIFY(ended);
    QVERIFY(enabledAfter);
    const QString question = QStringLiteral("ask:The transfer failed. Try again?");
    // Two rounds of beep and question: the first answer (true) goes on, the second (false) gives
    // up and the run ends.
    QCOMPARE(app.Dialogs().Shown(),
             (QStringList{"exec:ui::ConnectionWindow", "beep", question, "beep", question}));
  }

  void AnImageWithMissingItemsIsShownAndAskedAbout() {
    uitest::TestApp app;
    UseMissingPort(app);
    WriteBytes(app.StartDirectory() / "Dialogs" / "Hello.dlg", "0123456789");
    // The sequence names Hello.dlg, the absent Gone.dlg and Hello.dlg again.
    WriteBytes(app.StartDirectory() / "Sequences" / "Week.squ", "Hello.dlg/Gone.dlg/Hello.dlg/");
    ui::ConnectionWindow window(app.Context());
    QStringList shownBefore;
    bool ended = false;
    app.Dialogs().QueueAnswer(false);  // do not send the partial image
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      Controls c(d);
      if (!c.Found()) return static_cast<int>(QDialog::Rejected);
      shownBefore = LabelTexts(d);
      KeepPicture(d, "connection_window_missing");
      Toggle(c.sendSettings);  // the image alone
      ended = c.SendAndWait();
      return uitest::Press(d, "Close");
    });
    window.SendItem(content::ContentKind::Sequence, "Week");
    QVERIFY(ended);
    QVERIFY(shownBefore.contains("Dialog Gone.dlg not found."));
    // The entry, the lead, the first dialog and the entry's end: the walk
    // stopped at the missing dialog.
    QVERIFY2(shownBefore.contains("Device image: 61 of 32768 bytes"),
             qPrintable(shownBefore.join("|")));
    const QStringList shown = app.Dialogs().Shown();
    // The window's run, a beep and one question naming the missing dialog; answering no sends
    // nothing, so no image copy is written.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[1], QStringLiteral("beep"));
    QVERIFY(shown[2].startsWith("ask:Not everything was found"));
    QVERIFY(shown[2].contains("Dialog Gone.dlg not found."));
    QVERIFY(!std::filesystem::exists(app.StartDirectory() / "Vexil.log"));
  }

  void FirmwareModeShowsTheFileAndWritesItsBlocks() {
    uitest::TestApp app;
    UsePort(app);
    Simulator sign(app.StartDirectory());
    QVERIFY(sign.Started());
    const auto file = app.StartDirectory() / "sign.hex";
    const Bytes data = WriteFirmwareFile(file);
    // The file size must match the 1234 bytes worked out for WriteFirmwareFile, or the "Size"
    // label check below would not hold.
    QCOMPARE(std::filesystem::file_size(file), uintmax_t{1234});
    ui::ConnectionWindow window(app.Context());
    QStringList labels;
    bool dataControlsHidden = false, ended = false;
    int progress = -1;
    app.Dialogs().QueueWindow([&](QDialog& d) {
      uitest::ShowForUser(d);
      labels = LabelTexts(d);
      auto* sendContent = uitest::Named<QCheckBox>(d, "Send content");
      auto* time = uitest::Named<QTimeEdit>(d, "Time:");
      // In firmware mode the content and time controls exist but are hidden; they must be found,
      // and not merely absent, for this to be true.
      dataControlsHidden = sendContent && time && !sendContent->isVisible() && !time->isVisible();
      KeepPicture(d, "connection_window_firmware");
      auto* start = uitest::Named<QPushButton>(d, "Send");
      if (start == nullptr) return static_cast<int>(QDialog::Rejected);
      QTest::mouseClick(start, Qt::LeftButton);
      ended = QTest::qWaitFor([&] { return start->isEnabled() && start->text() == "Send"; },
                              kLongWaitMs);
      progress = d.findChild<QProgressBar*>()->value();
      return uitest::Press(d, "Close");
    });
    window.SendFirmware(file);
    QVERIFY(labels.contains("File name: sign.hex"));
    QVERIFY(labels.contains("Size: 1234 Bytes"));
    QVERIFY(labels.filter(QRegularExpression("^Modified: \\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d$"))
                .size() == 1);
    QVERIFY(dataControlsHidden);
    QVERIFY(ended);
    QCOMPARE(progress, 100);
    // The 435 data bytes lie from address 0 and the rest of the 4096-byte sector stays erased; the
    // configuration sector is never written in this mode.
    Bytes block(kSectorBytes, 0xFF);
    std::copy(data.begin(), data.end(), block.begin());
    QCOMPARE(sign.Flash(0, kSectorBytes), block);
    QCOMPARE(sign.Flash(kConfigurationSector, kSectorBytes), Bytes(kSectorBytes, 0xFF));
  }

  void AFileThatIsNoFirmwareIsRefusedBeforeTheWindowOpens() {
    uitest::TestApp app;
    UseMissingPort(app);
    WriteBytes(app.StartDirectory() / "notes.hex", "just some words\r\n");
    ui::ConnectionWindow window(app.Context());
    // Neither file opens the window: the shown list has no exec entry.
    window.SendFirmware(app.StartDirectory() / "notes.hex");
    window.SendFirmware(app.StartDirectory() / "missing.hex");
    const QStringList shown = app.Dialogs().Shown();
    // The text file is refused with a beep and an error naming it, and the absent file only leaves
    // a message in app.Messages().
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], QStringLiteral("beep"));
    QVERIFY(shown[1].startsWith("error:notes.hex cannot be sent as firmware."));
    QCOMPARE(app.Messages().Texts(), std::vector<std::string>{"Can't perform open file operation"});
  }
};

QTEST_MAIN(ConnectionWindowTest)
#include "connection_window_test.moc"
