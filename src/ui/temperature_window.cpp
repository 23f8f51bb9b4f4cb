/*
 * Builds a fixed-size dialog with two radio groups, which temperature to show and in which unit,
 * and turns the checked pair into the display name of a temperature variable. The constructor lays
 * out the groups and buttons and registers their captions. Choose runs the dialog through the
 * context's dialog host. On accept it maps Shown and Unit through editor::TemperaturePosition to
 * an index, then looks that index up in the current language's variable names. Captions are
 * applied again on each show and on each language change, so the texts follow the language even
 * after construction.
 */
#include "ui/temperature_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "content/text_variables.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"
#include "ui/radio_group.h"

namespace ui {

TemperatureWindow::TemperatureWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  show_ =
      AddGroup(layout, "xxShowTemperature",
               {"xxActualTemperature", "xxMaximumTemperatureOfDay", "xxMinimumTemperatureOfDay"});
  unit_ = AddGroup(layout, "xxTemperatureUnits", {"xxCelsius", "xxFahrenheit"});

  auto* accept = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxTemperatureOptions");
  captions_.Set(accept, "xxAccept");
  captions_.Set(cancel, "xxCancel");
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

QButtonGroup* TemperatureWindow::AddGroup(QVBoxLayout* layout, const char* captionKey,
                                          std::initializer_list<const char*> itemKeys) {
  QButtonGroup* group = AddRadioGroup(this, this, layout, captions_, captionKey, itemKeys).items;
  // Checking the first item means a group never opens with nothing checked, so checkedId has a
  // button to report from the first showing on.
  group->button(0)->setChecked(true);
  return group;
}

editor::ShowTemperature TemperatureWindow::Shown() const {
  return static_cast<editor::ShowTemperature>(show_->checkedId());
}

editor::TemperatureUnit TemperatureWindow::Unit() const {
  return static_cast<editor::TemperatureUnit>(unit_->checkedId());
}

std::optional<std::string> TemperatureWindow::Choose() {
  if (context_.dialogs.Exec(*this) != QDialog::Accepted) return std::nullopt;
  const auto names = content::TextVariables::FromLanguage(context_.language);
  // The names are fetched here on each call instead of being kept, so a choice made after a
  // language change comes out in that language.
  return names.Temperature()[static_cast<size_t>(editor::TemperaturePosition(Shown(), Unit()))];
}

void TemperatureWindow::showEvent(QShowEvent* event) {
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
