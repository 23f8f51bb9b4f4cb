/*
 * Runs the modal transfer dialog in one of two modes. Data mode sends a configuration block built
 * from the time, date and list controls plus the linked image of one item; firmware mode sends an
 * Intel HEX file. SendItem or SendFirmware sets the mode and executes the window; showEvent resets
 * the controls and creates a BootLoader, and done destroys it. A Start click builds a TransferRun
 * of steps: each step is prepared into the loader's data area and handed to TransferRunner, whose
 * Finished signal goes to TryFinished, which asks the run whether to retry, ask the person, move
 * on or stop. A timer polls the runner for progress, and the dialog refuses to close while a
 * transfer is busy.
 */
#include "ui/connection_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "editor/image_summary.h"
#include "image/intel_hex_reader.h"
#include "image/linker_lookup.h"
#include "platform/messages.h"
#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "transfer/boot_loader.h"
#include "transfer/boot_loader_settings.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

// Often enough for a bar that moves smoothly; the worker reports at every
// data line, so reading it more often would show nothing new.
constexpr int kProgressIntervalMs = 100;
// The entry list is at least the font height times kSummaryRows + 2 tall: room for four rows plus
// two more line heights.
constexpr int kSummaryRows = 4;
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;
constexpr const char* kFileOpenError = "Can't perform open file operation";
// These keys are separate from ConfigurationWindow's; the positions are stored 1-based.
constexpr const char* kModelSetting = "ModelForDisplaySelected";
constexpr const char* kLanguageSetting = "IdiomForDisplaySelected";

using qtseam::FromCore;

std::string Lines(const std::vector<std::string>& texts) {
  std::string joined;
  // The texts are joined with newlines and no trailing one: {"a","b"} gives "a\nb", and an empty
  // vector gives an empty string.
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "\n") + text;
  return joined;
}

// Fills a list from the numbered settings `stem`1, `stem`2, ... and selects
// the 1-based position stored under `selected`, without raising a choice.
void FillFromSettings(QComboBox* list, const settings::Settings& configuration,
                      const std::string& stem, const std::string& selected) {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& name : configuration.GetList(stem)) list->addItem(FromCore(name));
  // A stored 1 selects index 0; 0, or a value past the count, gives -1 and leaves the list blank.
  const int position = configuration.GetInt(selected) - 1;
  list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The screen-reader name is kept equal to the visible text.
void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(text);
}

}  // namespace

ConnectionWindow::ConnectionWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language), runner_(this) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  linker_.SetRootFolder(context_.startDirectory);
  // BuildControls must come first, because Arrange, FillDisplayLists and RegisterCaptions all use
  // its widgets.
  BuildControls();
  Arrange();
  FillDisplayLists();
  RegisterCaptions();
  ShowDataMode();

  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(kProgressIntervalMs);
  connect(progressTimer_, &QTimer::timeout, this, &ConnectionWindow::ShowProgress);
  // The second argument is ignored. The format is reset so that no waiting text outlives the try.
  connect(&runner_, &TransferRunner::Finished, this, [this](bool succeeded, bool) {
    progress_->setFormat(QStringLiteral("%p%"));
    TryFinished(succeeded);
  });
  connect(startButton_, &QPushButton::clicked, this, &ConnectionWindow::StartClicked);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  // A choice is saved at once: position 0 is stored as 1.
  connect(modelList_, &QComboBox::activated, this, [this](int position) {
    context_.settings.SetInt(kModelSetting, position + 1);
    context_.settings.Save();
  });
  connect(languageList_, &QComboBox::activated, this, [this](int position) {
    context_.settings.SetInt(kLanguageSetting, position + 1);
    context_.settings.Save();
  });
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

ConnectionWindow::~ConnectionWindow() = default;

void ConnectionWindow::BuildControls() {
  settingsGroup_ = new QGroupBox(this);
  timeLabel_ = new QLabel(settingsGroup_);
  timePicker_ = new QTimeEdit(settingsGroup_);
  timePicker_->setDisplayFormat("HH:mm:ss");
  dateLabel_ = new QLabel(settingsGroup_);
  datePicker_ = new QDateEdit(settingsGroup_);
  datePicker_->setDisplayFormat("dd:MM:yy");
  // Two-digit years are read in this century only.
  datePicker_->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
  datePicker_->setCalendarPopup(true);
  modelLabel_ = new QLabel(settingsGroup_);
  modelList_ = new QComboBox(settingsGroup_);
  languageLabel_ = new QLabel(settingsGroup_);
  languageList_ = new QComboBox(settingsGroup_);
  modeLabel_ = new QLabel(settingsGroup_);
  modeList_ = new QComboBox(settingsGroup_);
  fileNameLabel_ = new QLabel(settingsGroup_);
  fileSizeLabel_ = new QLabel(settingsGroup_);
  fileDateLabel_ = new QLabel(settingsGroup_);
  // Each label's mnemonic moves focus to its field.
  for (auto [label, field] : {std::pair<QLabel*, QWidget*>{timeLabel_, timePicker_},
                              {dateLabel_, datePicker_},
                              {modelLabel_, modelList_},
                              {languageLabel_, languageList_},
                              {modeLabel_, modeList_}}) {
    label->setBuddy(field);
  }

  sendConfiguration_ = new QCheckBox(this);
  sendData_ = new QCheckBox(this);
  // Both parts are sent by default; the boxes are read only when a data run starts.
  sendConfiguration_->setChecked(true);
  sendData_->setChecked(true);

  summaryGroup_ = new QGroupBox(this);
  imageSizeLabel_ = new QLabel(summaryGroup_);
  entries_ = new QTreeWidget(summaryGroup_);
  entries_->setColumnCount(4);
  entries_->setRootIsDecorated(false);
  entries_->setSelectionMode(QAbstractItemView::NoSelection);
  entries_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  entries_->setMinimumHeight(entries_->fontMetrics().height() * (kSummaryRows + 2));
  problemsLabel_ = new QLabel(summaryGroup_);
  problemsLabel_->setWordWrap(true);
  // Problems are shown in dark red, the same colour a refused image size gets.
  problemsLabel_->setStyleSheet("color: #b00000;");

  progressLabel_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  startButton_ = new QPushButton(this);
  closeButton_ = new QPushButton(this);
  // As the default button, it is pressed by Enter, which starts or cancels a transfer.
  startButton_->setDefault(true);
}

void ConnectionWindow::Arrange() {
  auto* grid = new QGridLayout(settingsGroup_);
  int row = 0;
  for (auto [label, field] : {std::pair<QLabel*, QWidget*>{timeLabel_, timePicker_},
                              {dateLabel_, datePicker_},
                              {modelLabel_, modelList_},
                              {languageLabel_, languageList_},
                              {modeLabel_, modeList_}}) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  }
  for (QLabel* label : {fileNameLabel_, fileSizeLabel_, fileDateLabel_}) {
    // The file labels have no field, so each one spans both columns.
    grid->addWidget(label, row++, 0, 1, 2);
  }
  grid->setColumnStretch(1, 1);

  auto* summary = new QVBoxLayout(summaryGroup_);
  summary->addWidget(imageSizeLabel_);
  summary->addWidget(entries_);
  summary->addWidget(problemsLabel_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(startButton_);
  buttons->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(settingsGroup_);
  layout->addWidget(sendConfiguration_);
  layout->addWidget(sendData_);
  layout->addWidget(summaryGroup_);
  layout->addWidget(progressLabel_);
  layout->addWidget(progress_);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  setMinimumWidth(560);
}

// The two lists of the sign's own settings are filled once, as the settings
// file offers them.
void ConnectionWindow::FillDisplayLists() {
  FillFromSettings(modelList_, context_.settings, "ModelForDisplay", kModelSetting);
  FillFromSettings(languageList_, context_.settings, "IdiomForDisplay", kLanguageSetting);
}

void ConnectionWindow::RegisterCaptions() {
  captions_.SetWindowTitle(this, "xxConnection");
  captions_.Set(settingsGroup_, "xxActualConfiguration");
  captions_.Set(timeLabel_, "xxTimeLabel");
  captions_.SetAccessibleName(timePicker_, "xxTimeLabel");
  captions_.Set(dateLabel_, "xxDateLabel");
  captions_.SetAccessibleName(datePicker_, "xxDateLabel");
  captions_.Set(modelLabel_, "xxModel");
  captions_.SetAccessibleName(modelList_, "xxModel");
  captions_.Set(languageLabel_, "xxIdiom");
  captions_.SetAccessibleName(languageList_, "xxIdiom");
  captions_.Set(modeLabel_, "xxMode");
  captions_.SetAccessibleName(modeList_, "xxMode");
  captions_.Set(sendConfiguration_, "xxSendConfiguration");
  captions_.Set(sendData_, "xxSendData");
  captions_.Set(summaryGroup_, "xxImagePreview");
  captions_.SetAccessibleName(entries_, "xxImagePreview");
  captions_.SetAccessibleName(progress_, "xxProgress");
  captions_.Set(closeButton_, "xxClose");
  // The callback runs at each Apply, so the texts that depend on state (running_, the run's
  // current step, the firmware facts) follow that state; StartRun, BeginStep and FinishRun call
  // Apply for this.
  captions_.Add([this] {
    entries_->setHeaderLabels({Tr("xxItemName"), Tr("xxStart"), Tr("xxFinish"), Tr("xxDays")});
    // The configuration caption shows only in a data run whose current step is the configuration
    // block; firmware mode, no run, or any other step shows the plain caption.
    SetLabel(progressLabel_, Tr(mode_ == Mode::kFirmware || !run_ ||
                                        run_->Current() != editor::TransferStep::kConfiguration
                                    ? "xxProgress"
                                    : "xxProgressConfig"));
    // One button both starts and cancels, and its text follows running_.
    startButton_->setText(Tr(running_ ? "xxCancel" : "xxLoadData"));
    startButton_->setAccessibleName(startButton_->text());
    // Only firmware mode sets the facts; SendItem clears them, so data mode writes no file labels.
    if (firmwareFacts_) {
      const auto translate = Translator();
      SetLabel(fileNameLabel_, FromCore(editor::FileNameLabel(*firmwareFacts_, translate)));
      SetLabel(fileSizeLabel_, FromCore(editor::FileSizeLabel(*firmwareFacts_, translate)));
      SetLabel(fileDateLabel_, FromCore(editor::FileDateLabel(*firmwareFacts_, translate)));
    }
  });
}

QString ConnectionWindow::Tr(const std::string& key) const {
  return FromCore(context_.language.Translate(key));
}

editor::TranslateKey ConnectionWindow::Translator() const {
  // The function captures this, so it must not outlive the window.
  return [this](const std::string& key) { return context_.language.Translate(key); };
}

void ConnectionWindow::ShowDataMode() {
  mode_ = Mode::kData;
  // Data mode shows every setting control and the summary and hides the three file labels;
  // ShowFirmwareMode does exactly the opposite on the same widgets.
  for (QWidget* widget : std::initializer_list<QWidget*>{
           timeLabel_, timePicker_, dateLabel_, datePicker_, modelLabel_, modelList_,
           languageLabel_, languageList_, modeLabel_, modeList_, sendConfiguration_, sendData_,
           summaryGroup_}) {
    widget->show();
  }
  for (QLabel* label : {fileNameLabel_, fileSizeLabel_, fileDateLabel_}) label->hide();
}

void ConnectionWindow::ShowFirmwareMode() {
  mode_ = Mode::kFirmware;
  for (QWidget* widget : std::initializer_list<QWidget*>{
           timeLabel_, timePicker_, dateLabel_, datePicker_, modelLabel_, modelList_,
           languageLabel_, languageList_, modeLabel_, modeList_, sendConfiguration_, sendData_,
           summaryGroup_}) {
    widget->hide();
  }
  for (QLabel* label : {fileNameLabel_, fileSizeLabel_, fileDateLabel_}) label->show();
}

void ConnectionWindow::SendItem(content::ContentKind kind, const std::string& itemName) {
  // The facts are cleared so the caption pass shows no earlier file. Exec blocks until the window
  // closes.
  kind_ = kind;
  itemName_ = itemName;
  firmwareFacts_.reset();
  ShowDataMode();
  context_.dialogs.Exec(*this);
}

void ConnectionWindow::SendFirmware(const std::filesystem::path& hexFile) {
  // The facts are read first, so a file that cannot be opened at all gets the plain file error and
  // not the firmware error.
  const auto facts = editor::ReadFirmwareFileFacts(hexFile);
  if (!facts) {
    context_.messages.ShowFileError(kFileOpenError);
    return;
  }
  // A file that is no firmware would only fail every try; say why at once.
  devicelink::IntelHexReader hex;
  if (!hex.Load(hexFile)) {
    context_.dialogs.Beep();
    context_.dialogs.Error(
        this, Tr("xxError"),
        FromCore(devicelink::FormatWithArgument(
                     context_.language.Translate("xxInvalidFirmwareFile"), facts->name) +
                 "\n" + hex.ErrorMessage()),
        Tr("xxClose"));
    return;
  }
  // The file and facts are stored only after both checks pass, so a rejected file changes nothing.
  firmwareFile_ = hexFile;
  firmwareFacts_ = facts;
  ShowFirmwareMode();
  context_.dialogs.Exec(*this);
}

void ConnectionWindow::showEvent(QShowEvent* event) {
  {
    // The mode names are rebuilt at each showing so they are in the current language. Signals are
    // blocked so clearing raises no choice, and the first entry is selected each time.
    const QSignalBlocker quiet(modeList_);
    modeList_->clear();
    modeList_->addItems({Tr("xxMaster"), Tr("xxSlave")});
    modeList_->setCurrentIndex(0);
  }
  // The time and date start from the computer's clock at each showing.
  const QDateTime now = QDateTime::currentDateTime();
  timePicker_->setTime(now.time());
  datePicker_->setDate(now.date());
  // Any run state left from an earlier showing is dropped.
  running_ = false;
  run_.reset();
  progress_->setValue(0);
  // The port is open while the window is shown.
  loader_ = std::make_unique<devicelink::BootLoader>(
      devicelink::ReadBootLoaderSettings(context_.settings), context_.startDirectory);
  captions_.Apply();
  // In data mode the item is previewed into a scratch buffer before anything is sent.
  if (mode_ == Mode::kData) RefreshSummary();
  // The window is reused: it takes the size of this mode's controls.
  adjustSize();
  QDialog::showEvent(event);
}

bool ConnectionWindow::Busy() const {
  // CancelRun clears running_ before the worker stops, so the runner's own state also counts; a
  // cancelled transfer stays busy until the runner ends.
  return running_ || runner_.Running();
}

// Closing from the title bar is refused while busy.
void ConnectionWindow::closeEvent(QCloseEvent* event) {
  if (Busy()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ConnectionWindow::reject() {
  // Escape ends here and is ignored while busy.
  if (!Busy()) QDialog::reject();
}

// Every close path ends in done. While busy it is refused; otherwise the timer stops and the
// loader is destroyed before the dialog closes.
void ConnectionWindow::done(int result) {
  if (Busy()) return;
  progressTimer_->stop();
  loader_.reset();  // closes the port
  QDialog::done(result);
}

void ConnectionWindow::EnableSettings(bool on) {
  // This locks the controls a run reads, and Close, while a transfer runs; Start stays enabled so
  // it can act as Cancel.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{timePicker_, datePicker_, modelList_, languageList_,
                                       modeList_, closeButton_, sendConfiguration_, sendData_}) {
    widget->setEnabled(on);
  }
}

editor::ConnectionControls ConnectionWindow::Controls() const {
  // The controls are copied into plain numbers; list positions are 0-based and -1 when a list has
  // nothing selected.
  editor::ConnectionControls controls;
  const QTime time = timePicker_->time();
  const QDate date = datePicker_->date();
  controls.hours = time.hour();
  controls.minutes = time.minute();
  controls.seconds = time.second();
  controls.day = date.day();
  controls.month = date.month();
  controls.year = date.year();
  controls.modePosition = modeList_->currentIndex();
  controls.languagePosition = languageList_->currentIndex();
  controls.modelPosition = modelList_->currentIndex();
  return controls;
}

void ConnectionWindow::RefreshSummary() {
  // The linker writes into a zeroed buffer of the data area's size, so the preview never touches
  // the loader's data area.
  std::vector<uint8_t> scratch(devicelink::ImageLinker::kDataAreaSize, 0);
  ShowSummary(editor::LinkAndSummarise(linker_, kind_, itemName_, scratch));
}

void ConnectionWindow::ShowSummary(const editor::ImageSummary& summary) {
  const auto translate = Translator();
  SetLabel(imageSizeLabel_, FromCore(editor::ImageSizeText(summary, translate)));
  // A refused image turns the size line red; the empty style sheet resets it for the next summary.
  imageSizeLabel_->setStyleSheet(summary.Refused() ? "color: #b00000;" : "");
  entries_->clear();
  for (const auto& entry : summary.entries) {
    const editor::EntryTexts texts = editor::DescribeEntry(entry, translate);
    entries_->addTopLevelItem(new QTreeWidgetItem(
        {FromCore(texts.name), FromCore(texts.start), FromCore(texts.end), FromCore(texts.days)}));
  }
  SetLabel(problemsLabel_, FromCore(Lines(summary.problems)));
  // The label is hidden when there are no problems, so it takes no space in the layout.
  problemsLabel_->setVisible(!summary.problems.empty());
}

void ConnectionWindow::StartClicked() {
  // While running, a click cancels. After a cancel running_ is false but the runner may still be
  // busy; the button was disabled and stays so until FinishRun.
  if (running_) {
    CancelRun();
  } else if (!Busy()) {
    StartRun();
  }
}

void ConnectionWindow::StartRun() {
  running_ = true;
  EnableSettings(false);
  progress_->setValue(0);
  // The steps depend on the mode and, for data, on the two check boxes. Apply after the timer
  // starts turns the button into Cancel before the first step.
  run_ = mode_ == Mode::kFirmware ? editor::TransferRun::ForFirmware()
                                  : editor::TransferRun::ForData(sendData_->isChecked(),
                                                                 sendConfiguration_->isChecked());
  progressTimer_->start();
  captions_.Apply();
  BeginStep();
}

void ConnectionWindow::BeginStep() {
  const auto step = run_->Current();
  // No current step ends the run, and so does an image that is refused or declined. The
  // configuration step restarts the bar at 0 and writes its block before its try.
  if (!step) {
    FinishRun();
    return;
  }
  if (*step == editor::TransferStep::kImage && !PrepareImage(true)) {
    FinishRun();
    return;
  }
  if (*step == editor::TransferStep::kConfiguration) {
    progress_->setValue(0);
    PrepareConfiguration();
  }
  captions_.Apply();
  TryStep();
}

bool ConnectionWindow::PrepareImage(bool firstTry) {
  // A view over the loader's own data area, whose size comes from BootLoader.
  const std::span<uint8_t> area(loader_->DataArea(), devicelink::BootLoader::DataAreaSize());
  // Nothing of an earlier image or block goes along behind a shorter one.
  std::fill(area.begin(), area.end(), 0);
  const editor::ImageSummary summary = editor::LinkAndSummarise(linker_, kind_, itemName_, area);
  ShowSummary(summary);
  if (summary.Refused()) {
    context_.dialogs.Beep();
    context_.dialogs.Error(
        this, Tr("xxError"),
        FromCore(devicelink::FormatWithArgument(context_.language.Translate("xxImageNotSent"),
                                                Lines(summary.problems))),
        Tr("xxClose"));
    return false;
  }
  // A retry does not ask about the problems again and writes no copy; those were settled at the
  // first try.
  if (!firstTry) return true;
  if (!summary.problems.empty()) {
    context_.dialogs.Beep();
    // The timer pauses while the question is open and restarts only if the person agrees; if they
    // decline, the caller ends the run.
    progressTimer_->stop();
    const bool send = context_.dialogs.Question(
        this, Tr("xxApplication Name"), FromCore(editor::ProblemsQuestion(summary, Translator())),
        Tr("xxYes"), Tr("xxNo"));
    if (!send) return false;
    progressTimer_->start();
  }
  // The copy is a convenience: the transfer goes on without it.
  editor::WriteImageCopy(context_.startDirectory, area.first(summary.size));
  return true;
}

void ConnectionWindow::PrepareConfiguration() {
  const auto block =
      devicelink::BuildConfigurationBlock(editor::ConfigurationFromControls(Controls()));
  // The block overwrites the start of the data area; bytes past its length keep their earlier
  // contents.
  std::copy(block.begin(), block.end(), loader_->DataArea());
}

void ConnectionWindow::TryStep() {
  // Callers reach this only after a current step was found.
  const editor::TransferStep step = *run_->Current();
  if (step == editor::TransferStep::kFirmware) {
    // The path is copied into the worker's lambda, so a later change to firmwareFile_ does not
    // affect a send already running.
    runner_.Start(*loader_, [file = firmwareFile_](devicelink::BootLoader& loader) {
      return loader.SendFirmware(file);
    });
  } else {
    const bool configuration = step == editor::TransferStep::kConfiguration;
    // Both data steps use SendImage; the flag marks the configuration step.
    runner_.Start(*loader_, [configuration](devicelink::BootLoader& loader) {
      return loader.SendImage(configuration);
    });
  }
}

void ConnectionWindow::TryFinished(bool succeeded) {
  // A Finished that arrives after FinishRun has reset the run is ignored.
  if (!run_) return;
  // The final percent is read before a next step can reset the bar.
  ShowProgress();
  switch (run_->AfterTry(succeeded)) {
    case editor::TransferRun::Next::kTryAgain:
      TryStep();
      break;
    case editor::TransferRun::Next::kAsk:
      AskToGoOn();
      break;
    case editor::TransferRun::Next::kNextStep:
      BeginStep();
      break;
    case editor::TransferRun::Next::kFinished:
      FinishRun();
      break;
  }
}

void ConnectionWindow::AskToGoOn() {
  // The timer pauses while the question is open. Unless AfterAnswer says to try again, the run
  // ends.
  progressTimer_->stop();
  context_.dialogs.Beep();
  const bool goOn = context_.dialogs.Question(this, Tr("xxApplication Name"), Tr("xxTransmisionKo"),
                                              Tr("xxYes"), Tr("xxNo"));
  if (run_->AfterAnswer(goOn) != editor::TransferRun::Next::kTryAgain) {
    FinishRun();
    return;
  }
  progressTimer_->start();
  // Built anew: the item's files or the clock may have changed meanwhile.
  const editor::TransferStep step = *run_->Current();
  // Passing false rebuilds the image without asking about its problems again.
  if (step == editor::TransferStep::kImage && !PrepareImage(false)) {
    FinishRun();
    return;
  }
  if (step == editor::TransferStep::kConfiguration) PrepareConfiguration();
  TryStep();
}

void ConnectionWindow::CancelRun() {
  // This only asks the runner and the run to stop. The window stays busy until the runner
  // finishes, and Start is disabled so no new run begins meanwhile.
  runner_.Cancel();
  if (run_) run_->Cancel();
  progressTimer_->stop();
  startButton_->setEnabled(false);
  running_ = false;
}

void ConnectionWindow::FinishRun() {
  // This restores the idle state: the controls are enabled, Apply sets the button back to its load
  // text, and the run is dropped last.
  progressTimer_->stop();
  running_ = false;
  startButton_->setEnabled(true);
  EnableSettings(true);
  captions_.Apply();
  run_.reset();
}

void ConnectionWindow::ShowProgress() {
  // The percent comes from the runner, which the worker updates; the timer calls this every 100 ms
  // while a run is active.
  progress_->setValue(runner_.Percent());
  // A sign that is slow to answer is shown waiting, not frozen.
  const TransferRunner::Wait wait = runner_.CurrentWait();
  // The waiting text takes the whole seconds waited (2500 ms shows 2) and then the awaited text
  // made printable.
  progress_->setFormat(wait.awaited.empty()
                           ? QStringLiteral("%p%")
                           : Tr("xxWaitingForSign")
                                 .arg(wait.milliseconds / 1000)
                                 .arg(FromCore(platform::Printable(wait.awaited))));
}

}  // namespace ui
