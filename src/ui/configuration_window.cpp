/*
 * Builds a three-page settings dialog (language, sign model with LED colours, serial port) whose
 * controls store each choice straight into the settings as a 1-based number and save it at once.
 * The constructor builds the pages, ties every widget to a caption key, fills the lists and then
 * applies the captions, which also fills the colour lists. Programmatic fills run under signal
 * blockers, so only a person's choice reaches the Chosen handlers. Each showing reapplies the
 * captions and rescans the ports. A language choice broadcasts LanguageChanged, and a model or
 * colour choice broadcasts SignLookChanged.
 */
#include "ui/configuration_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "settings/port_choice.h"
#include "settings/settings.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

// Settings keys that hold 1-based positions: the first entry of a list is stored as 1.
constexpr const char* kLanguageSetting = "Idiom";
constexpr const char* kModelSetting = "ModelSelected";
constexpr const char* kOuterColourSetting = "ExternalLedSelected";
constexpr const char* kInnerColourSetting = "InternalLedSelected";
constexpr int kCloseMargin = 20;

using qtseam::FromCore;

// Selects the 1-based `position` when the list has it, nothing otherwise.
void SelectQuietly(QComboBox* list, int position) {
  // No signal of the list fires while the selection changes. With 3 entries, position 3 selects
  // index 2, and position 0 or 4 selects index -1, which leaves the list blank.
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}

// The label starts empty and later gets its text from Captions; as the field's buddy, its mnemonic
// moves focus to the field.
QLabel* LabelFor(QWidget* field, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setBuddy(field);
  return label;
}

}  // namespace

// The widgets are created before RegisterCaptions, whose callback uses them, and the first Apply
// runs only after the language list and model group are filled.
ConfigurationWindow::ConfigurationWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  pages_ = new QTabWidget(this);
  languagePage_ = BuildLanguagePage();
  panelPage_ = BuildPanelPage();
  portPage_ = BuildPortPage();
  // The tabs start untitled; the caption callback titles them by index 0, 1 and 2, so this order
  // must match that callback.
  pages_->addTab(languagePage_, QString());
  pages_->addTab(panelPage_, QString());
  pages_->addTab(portPage_, QString());
  close_ = new QPushButton(this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The close button sits 20 pixels from the right and bottom edges.
  layout->setContentsMargins(kCloseMargin, kCloseMargin, kCloseMargin, kCloseMargin);
  // The window takes the size its contents ask for and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RegisterCaptions();
  FillLanguageList();
  FillModelGroup();
  captions_.Apply();  // also fills the colour lists

  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // activated is raised only by a person's choice, so selections made in code never store a value.
  connect(languages_, &QComboBox::activated, this, &ConfigurationWindow::LanguageChosen);
  // idToggled also fires for the button being unchecked; only the newly checked id goes on. Ids
  // are 0-based, like combo positions, and Store turns them into 1-based values.
  connect(models_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) ModelChosen(id);
  });
  // Both colour lists share one handler and are told apart by the settings key each one writes.
  connect(outerColours_, &QComboBox::activated, this,
          [this](int position) { ColourChosen(kOuterColourSetting, position); });
  connect(innerColours_, &QComboBox::activated, this,
          [this](int position) { ColourChosen(kInnerColourSetting, position); });
  connect(ports_, &QComboBox::activated, this, &ConfigurationWindow::PortChosen);
  // This also runs when this window itself is the sender, because LanguageChosen emits the same
  // signal.
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

QWidget* ConfigurationWindow::BuildLanguagePage() {
  auto* page = new QWidget(this);
  languages_ = new QComboBox(page);
  languageLabel_ = LabelFor(languages_, page);
  auto* form = new QFormLayout(page);
  form->addRow(languageLabel_, languages_);
  return page;
}

QWidget* ConfigurationWindow::BuildPanelPage() {
  auto* page = new QWidget(this);
  modelGroup_ = new QGroupBox(page);
  modelButtons_ = new QVBoxLayout(modelGroup_);
  // The button group is no widget; it only keeps the radio buttons exclusive and maps each one to
  // its id.
  models_ = new QButtonGroup(this);
  colourGroup_ = new QGroupBox(page);
  outerColours_ = new QComboBox(colourGroup_);
  innerColours_ = new QComboBox(colourGroup_);
  outerLabel_ = LabelFor(outerColours_, colourGroup_);
  innerLabel_ = LabelFor(innerColours_, colourGroup_);
  auto* colours = new QFormLayout(colourGroup_);
  colours->addRow(outerLabel_, outerColours_);
  colours->addRow(innerLabel_, innerColours_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(modelGroup_);
  layout->addWidget(colourGroup_);
  layout->addStretch();
  return page;
}

QWidget* ConfigurationWindow::BuildPortPage() {
  auto* page = new QWidget(this);
  ports_ = new QComboBox(page);
  // The list widens to the longest port name, because the dialog has a fixed size.
  ports_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  portLabel_ = LabelFor(ports_, page);
  auto* form = new QFormLayout(page);
  form->addRow(portLabel_, ports_);
  return page;
}

void ConfigurationWindow::RegisterCaptions() {
  captions_.SetWindowTitle(this, "xxConfiguration");
  captions_.SetAccessibleName(pages_, "xxConfiguration");
  captions_.SetAccessibleName(languagePage_, "xxIdioms");
  captions_.SetAccessibleName(panelPage_, "xxPanel");
  captions_.SetAccessibleName(portPage_, "xxPort");
  captions_.Set(languageLabel_, "xxIdiom Selection:");
  captions_.SetAccessibleName(languages_, "xxIdiom Selection:");
  captions_.Set(modelGroup_, "xxPanel Model Selection");
  captions_.Set(colourGroup_, "xxLed Colour Selection");
  captions_.Set(outerLabel_, "xxExternal Leds:");
  captions_.SetAccessibleName(outerColours_, "xxExternal Leds:");
  captions_.Set(innerLabel_, "xxInternal Leds:");
  captions_.SetAccessibleName(innerColours_, "xxInternal Leds:");
  captions_.Set(portLabel_, "xxPortSelection");
  captions_.SetAccessibleName(ports_, "xxPortSelection");
  captions_.Set(close_, "xxClose");
  // The callback runs at every Apply and covers what the per-widget keys do not: tab titles, the
  // placeholder, and the colour lists.
  captions_.Add([this] {
    pages_->setTabText(0, captions_.Text("xxIdioms"));
    pages_->setTabText(1, captions_.Text("xxPanel"));
    pages_->setTabText(2, captions_.Text("xxPort"));
    // This text shows while the port list has no current entry, including when it is empty.
    ports_->setPlaceholderText(captions_.Text("xxNoSerialPort"));
    FillColourLists();
  });
}

// Each language's own name, whatever language is in force.
void ConfigurationWindow::FillLanguageList() {
  const QSignalBlocker quiet(languages_);
  languages_->clear();
  // Language numbers run from 1 to LanguageCount, so list position = number − 1, which matches
  // what LanguageChosen stores.
  for (int number = 1; number <= context_.language.LanguageCount(); ++number) {
    languages_->addItem(FromCore(context_.language.LanguageName(number)));
  }
  SelectQuietly(languages_, context_.settings.GetInt(kLanguageSetting));
}

// Filled once; selecting the configured model here is no choice of the
// person's, so it does not rebuild the sign.
void ConfigurationWindow::FillModelGroup() {
  // The signals are blocked so that checking the stored model does not reach ModelChosen through
  // idToggled.
  const QSignalBlocker quiet(models_);
  int id = 0;
  for (const std::string& name : context_.settings.GetList("Model")) {
    auto* button = new QRadioButton(FromCore(name), modelGroup_);
    button->setAccessibleName(button->text());
    models_->addButton(button, id++);
    modelButtons_->addWidget(button);
  }
  // A stored 1 checks button id 0. A stored value outside the buttons gives a null pointer, and
  // then nothing is checked.
  if (QAbstractButton* selected = models_->button(context_.settings.GetInt(kModelSetting) - 1)) {
    selected->setChecked(true);
  }
}

// The colour names may be language keys: filled again at every language
// change, keeping the stored choices selected.
void ConfigurationWindow::FillColourLists() {
  // The list is read once and used for both combo boxes.
  const std::vector<std::string> names = context_.settings.GetList("Led");
  for (QComboBox* list : {outerColours_, innerColours_}) {
    const QSignalBlocker quiet(list);
    // The lists are cleared because this runs at every Apply; without it the entries would pile
    // up.
    list->clear();
    for (const std::string& name : names) {
      list->addItem(FromCore(context_.language.Translate(name)));
    }
  }
  SelectQuietly(outerColours_, context_.settings.GetInt(kOuterColourSetting));
  SelectQuietly(innerColours_, context_.settings.GetInt(kInnerColourSetting));
}

void ConfigurationWindow::FillPortList() {
  std::vector<devicelink::PortDiscovery::SerialPortInfo> found;
  // Only runtime_error is caught, and the error is shown in a dialog over this window.
  try {
    devicelink::PortDiscovery::ListPorts(found, context_.startDirectory);
  } catch (const std::runtime_error& error) {
    // What was found before the failure is still offered.
    context_.dialogs.Error(this, captions_.Text("xxError"), QString::fromStdString(error.what()),
                           captions_.Text("xxClose"));
  }
  // The ports are kept in list order, so PortChosen can map a list position back to its port.
  portsFound_ = std::move(found);
  std::vector<std::string> entries;
  const QSignalBlocker quiet(ports_);
  ports_->clear();
  for (const auto& port : portsFound_) {
    entries.push_back(port.friendlyName);
    ports_->addItem(QString::fromStdString(port.friendlyName));
  }
  // The configured port is matched among the friendly names. An index of -1 leaves the placeholder
  // shown.
  ports_->setCurrentIndex(settings::SelectConfiguredPort(context_.settings, entries));
  // With no ports the list is disabled, so no choice can reach PortChosen.
  ports_->setEnabled(!portsFound_.empty());
}

void ConfigurationWindow::ShowLanguagesPage() {
  // The tab is chosen before Exec, so the window opens on it; showEvent still refreshes the
  // captions and the ports.
  pages_->setCurrentWidget(languagePage_);
  context_.dialogs.Exec(*this);
}

// At every showing the captions are brought up to date and the ports rescanned, so devices
// attached while the window was hidden appear.
void ConfigurationWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  FillPortList();
  QDialog::showEvent(event);
}

void ConfigurationWindow::Store(const char* setting, int position) {
  // The 0-based widget position becomes 1-based: the third entry (2) is stored as 3. Every call
  // saves the file.
  context_.settings.SetInt(setting, position + 1);
  context_.settings.Save();
}

// The setting is stored and the language switched before the captions are applied and the signal
// is sent, so every listener reads the new language.
void ConfigurationWindow::LanguageChosen(int position) {
  Store(kLanguageSetting, position);
  context_.language.SetLanguage(position + 1);
  captions_.Apply();
  emit context_.events.LanguageChanged();
}

void ConfigurationWindow::ModelChosen(int position) {
  // The position here is the button id given in FillModelGroup.
  Store(kModelSetting, position);
  emit context_.events.SignLookChanged();
}

void ConfigurationWindow::ColourChosen(const char* setting, int position) {
  Store(setting, position);
  emit context_.events.SignLookChanged();
}

void ConfigurationWindow::PortChosen(int position) {
  // This rejects -1 and any position past the ports found, so portsFound_ is only indexed in
  // range.
  if (position < 0 || position >= static_cast<int>(portsFound_.size())) return;
  // The port is stored by friendly name, the same names that SelectConfiguredPort is given on the
  // next scan.
  settings::StorePortOfEntry(context_.settings,
                             portsFound_[static_cast<size_t>(position)].friendlyName);
}

}  // namespace ui
