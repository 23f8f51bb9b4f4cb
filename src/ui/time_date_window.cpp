/*
 * Runs a modal window in which the user picks one time or date form from five radio groups spread
 * over two tabs, and shows a live example of that form. Each click goes into the
 * editor::TimeDateChoice held in choice_. ShowChoice then redraws every group from that choice,
 * greys out the format groups it disables, and renders the example. Choose runs the window and, on
 * accept, turns the choice's position into the variable's display name. SetExampleSources can
 * replace the clock and locale names used for the example; otherwise the current ones are used.
 */
#include "ui/time_date_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "content/text_variables.h"
#include "platform/locale_names.h"
#include "qt/qt_messages.h"
#include "render/text_tokens_time_forms.h"
#include "render/time_of_day.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"
#include "ui/radio_group.h"

namespace ui {

namespace {

// Checks item `id`, or no item at all for nothing.
void ShowChecked(QButtonGroup* items, std::optional<int> id) {
  if (id) {
    items->button(*id)->setChecked(true);
    return;
  }
  // An exclusive group never lets its last checked item go.
  items->setExclusive(false);
  for (QAbstractButton* item : items->buttons()) item->setChecked(false);
  items->setExclusive(true);
}

// Turns an optional enum into an optional button id, so an absent choice stays absent and the
// group ends up with nothing checked.
template <typename Item>
std::optional<int> IdOf(std::optional<Item> item) {
  if (!item) return std::nullopt;
  return static_cast<int>(*item);
}

}  // namespace

TimeDateWindow::TimeDateWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), captions_(context.language) {
  // Removes the title-bar help button, which this window does not use.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  pages_ = new QTabWidget(this);
  auto* timePage = new QWidget;
  auto* timeLayout = new QVBoxLayout(timePage);
  showTime_ =
      AddGroup(timePage, timeLayout, "xxShowTime",
               {"xxHoursMinutesSeconds", "xxHoursMinutes", "xxHours", "xxMinutes", "xxSeconds"});
  hourFormat_ = AddGroup(timePage, timeLayout, "xxHourFormat", {"xx12HourClock", "xx24HourClock"});
  timeLayout->addStretch();
  auto* datePage = new QWidget;
  auto* dateLayout = new QVBoxLayout(datePage);
  showDate_ =
      AddGroup(datePage, dateLayout, "xxShowDate",
               {"xxDayMonthYear", "xxMonthDayYear", "xxYear", "xxMonth", "xxDay", "xxWeekDay"});
  auto* formats = new QHBoxLayout;
  dateLayout->addLayout(formats);
  auto* yearColumn = new QVBoxLayout;
  auto* monthColumn = new QVBoxLayout;
  formats->addLayout(yearColumn);
  formats->addLayout(monthColumn);
  yearFormat_ = AddGroup(datePage, yearColumn, "xxYearFormat", {"xxTwoDigits", "xxFourDigits"});
  monthFormat_ = AddGroup(datePage, monthColumn, "xxMonthFormat", {"xxAsName", "xxAsNumber"});
  dateLayout->addStretch();
  pages_->addTab(timePage, QString());
  pages_->addTab(datePage, QString());

  auto* exampleLabel = new QLabel(this);
  example_ = new QLabel(this);
  example_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Wide enough for the longest form, so the window keeps its size as the
  // example changes.
  example_->setMinimumWidth(
      example_->fontMetrics().horizontalAdvance(QStringLiteral("September/30/2026 WW")));
  auto* exampleRow = new QHBoxLayout;
  exampleRow->addWidget(exampleLabel);
  exampleRow->addWidget(example_, 1);

  auto* accept = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(exampleRow);
  layout->addLayout(buttons);
  // The window takes its layout's size hint and cannot be resized; the example's minimum width
  // keeps that hint steady as the text changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxTimeAndDateOptions");
  // Tab texts have no widget of their own to caption, so this callback sets them each time the
  // captions are applied.
  captions_.Add([this] {
    pages_->setTabText(0, captions_.Text("xxTimeIntroduction"));
    pages_->setTabText(1, captions_.Text("xxDateIntroduction"));
  });
  captions_.SetAccessibleName(timePage, "xxTimeIntroduction");
  captions_.SetAccessibleName(datePage, "xxDateIntroduction");
  captions_.SetAccessibleName(pages_, "xxTimeAndDateOptions");
  captions_.Set(exampleLabel, "xxExample");
  captions_.SetAccessibleName(example_, "xxExample");
  captions_.Set(accept, "xxAccept");
  captions_.Set(cancel, "xxCancel");

  using editor::HourFormat, editor::MonthFormat, editor::ShowDate, editor::ShowTime,
      editor::YearFormat;
  // Each clicked id is cast straight to the group's enum, so the ids the radio group gives its
  // items must match the enum values. The whole choice is then redrawn, because one pick can
  // change which formats apply.
  connect(showTime_.items, &QButtonGroup::idClicked, this, [this](int id) {
    choice_.Choose(static_cast<ShowTime>(id));
    ShowChoice();
  });
  connect(hourFormat_.items, &QButtonGroup::idClicked, this, [this](int id) {
    choice_.Choose(static_cast<HourFormat>(id));
    ShowChoice();
  });
  connect(showDate_.items, &QButtonGroup::idClicked, this, [this](int id) {
    choice_.Choose(static_cast<ShowDate>(id));
    ShowChoice();
  });
  connect(yearFormat_.items, &QButtonGroup::idClicked, this, [this](int id) {
    choice_.Choose(static_cast<YearFormat>(id));
    ShowChoice();
  });
  connect(monthFormat_.items, &QButtonGroup::idClicked, this, [this](int id) {
    choice_.Choose(static_cast<MonthFormat>(id));
    ShowChoice();
  });
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // On a language change only the captions are redone; the example is rendered again on the next
  // click or showing.
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
  // Draws the initial state of choice_ before the window is first shown.
  ShowChoice();
}

TimeDateWindow::Group TimeDateWindow::AddGroup(QWidget* page, QVBoxLayout* layout,
                                               const char* captionKey,
                                               std::initializer_list<const char*> itemKeys) {
  // Of the radio group only its box, for greying out, and its button group, for checking and
  // clicks, are kept.
  const RadioGroup group = AddRadioGroup(this, page, layout, captions_, captionKey, itemKeys);
  return {group.box, group.items};
}

void TimeDateWindow::SetExampleSources(const platform::WallClock* clock,
                                       const platform::LocaleNames* names) {
  exampleClock_ = clock;
  exampleNames_ = names;
  // Redrawn at once, so a window that is already visible shows the new sources; passing null
  // restores the defaults.
  ShowExample();
}

void TimeDateWindow::ShowChoice() {
  ShowChecked(showTime_.items, IdOf(choice_.Time()));
  // Hour, year and month formats always have a value, so each of these groups always has exactly
  // one item checked.
  ShowChecked(hourFormat_.items, static_cast<int>(choice_.Hours()));
  ShowChecked(showDate_.items, IdOf(choice_.Date()));
  ShowChecked(yearFormat_.items, static_cast<int>(choice_.Years()));
  ShowChecked(monthFormat_.items, static_cast<int>(choice_.Months()));
  // Which format groups apply comes from the choice alone, for example whether an hour format
  // matters for the chosen time form.
  hourFormat_.box->setEnabled(choice_.HourFormatEnabled());
  yearFormat_.box->setEnabled(choice_.YearFormatEnabled());
  monthFormat_.box->setEnabled(choice_.MonthFormatEnabled());
  ShowExample();
}

void TimeDateWindow::ShowExample() {
  const platform::WallClock& clock =
      exampleClock_ != nullptr ? *exampleClock_ : render::CurrentTimeOfDay();
  const platform::LocaleNames& names =
      exampleNames_ != nullptr ? *exampleNames_ : platform::CurrentLocaleNames();
  // The variable code is the first time and date code plus the position: position 3 gives
  // kFirstTimeDateCode + 3, narrowed to one byte.
  const auto code = static_cast<uint8_t>(content::kFirstTimeDateCode + choice_.Position());
  example_->setText(qtseam::FromCore(render::TimeVariableText(code, clock.Now(), names)));
}

std::optional<std::string> TimeDateWindow::Choose() {
  // Any result other than Accepted, including a cancel or a closed window, gives no name.
  if (context_.dialogs.Exec(*this) != QDialog::Accepted) return std::nullopt;
  const auto names = content::TextVariables::FromLanguage(context_.language);
  // The names are looked up in the current language and indexed by the same position used for the
  // example's code.
  return names.TimeDate()[static_cast<size_t>(choice_.Position())];
}

void TimeDateWindow::showEvent(QShowEvent* event) {
  // Applying the captions and rendering the example before showing gives the current language and
  // the moment of this showing.
  captions_.Apply();
  ShowExample();
  QDialog::showEvent(event);
}

}  // namespace ui
