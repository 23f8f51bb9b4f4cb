/*
 * Shows one calendar entry's start date, end date and mode, and passes every change to `editing_`
 * (an editor::CalendarEntryEditing), which holds the rules and the entry being edited. Widget
 * changes flow into `editing_`, and ShowEditing copies its state back into the widgets with their
 * signals blocked. Start dates and modes apply at once. An end date is only marked pending and is
 * checked later, when its drop-down closes, when typing ends or when Accept is pressed. Edit
 * drives the whole cycle: Begin, a modal show, then Accept, and it keeps the accepted entry's
 * column texts.
 */
#include "ui/calendar_entry_window.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

// The drop-down calendar's title strip.
constexpr const char* kCalendarTitleStyle =
    "#qt_calendar_navigationbar { background-color: rgb(101, 145, 148); }";
constexpr int kButtonMargin = 20;

// The order matches the mode numbers: index i is the button with id i, is passed to ChooseMode and
// is checked for editing_.Mode() == i.
constexpr std::array<const char*, 4> kModeKeys = {"xxOnlyThisDay", "xxFromThisDay",
                                                  "xxFromThisDayTo", "xxAlwaysInThisDay"};

const QDate& DayZero() {
  // Day 0 of the calendar dates, so 1 January 1900 is day 2.
  static const QDate day(1899, 12, 30);
  return day;
}

// The locale's short date, with the whole year so that no date is
// ambiguous.
QString ShortDateFormat() {
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // Replaces every "yy" when no four-digit year is present, so "dd/MM/yy" becomes "dd/MM/yyyy".
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), "yyyy");
  return format;
}

QDateEdit* MakeDateBox(QWidget* parent) {
  auto* box = new QDateEdit(parent);
  box->setCalendarPopup(true);
  box->setDisplayFormat(ShortDateFormat());
  box->calendarWidget()->setStyleSheet(QString::fromLatin1(kCalendarTitleStyle));
  box->calendarWidget()->setLocale(QLocale());
  return box;
}

}  // namespace

double CalendarEntryWindow::DayOf(const QDate& date) {
  return static_cast<double>(DayZero().daysTo(date));
}

QDate CalendarEntryWindow::DateOf(double day) {
  // The cast drops any fractional part of the day.
  return DayZero().addDays(static_cast<qint64>(day));
}

CalendarEntryWindow::CalendarEntryWindow(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      captions_(context.language),
      editing_(DayOf(QDate::currentDate())) {
  captions_.SetWindowTitle(this, "xxCalendar");
  auto* dates = new QGroupBox(this);
  captions_.Set(dates, "xxCalendarSelection");
  BuildDates(dates);

  auto* options = new QGroupBox(this);
  captions_.Set(options, "xxCalendarOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  auto* group = new QButtonGroup(this);
  for (int mode = 0; mode < static_cast<int>(modes_.size()); ++mode) {
    modes_[mode] = new QRadioButton(options);
    captions_.Set(modes_[mode], kModeKeys[mode]);
    // The button id is the mode number, which the idClicked handler passes straight to ChooseMode.
    group->addButton(modes_[mode], mode);
    optionsLayout->addWidget(modes_[mode]);
  }
  // idClicked comes from the user only, not from setting the mode shown.
  connect(group, &QButtonGroup::idClicked, this, [this](int mode) {
    editing_.ChooseMode(mode);
    // ShowEditing rewrites the end box from `editing_`, so any unchecked end date is dropped with
    // the mode change.
    endPending_ = false;
    ShowEditing();
  });

  accept_ = new QPushButton(this);
  cancel_ = new QPushButton(this);
  captions_.Set(accept_, "xxAccept");
  captions_.Set(cancel_, "xxCancel");
  accept_->setDefault(true);
  connect(accept_, &QPushButton::clicked, this, &CalendarEntryWindow::AcceptClicked);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // `editing_` is told of the cancel before the dialog closes.
    editing_.Cancel();
    reject();
  });

  auto* top = new QHBoxLayout;
  top->addWidget(dates);
  top->addWidget(options);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonMargin);
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // The window keeps the size its contents need and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
}

void CalendarEntryWindow::BuildDates(QGroupBox* group) {
  auto* startLabel = new QLabel(group);
  auto* endLabel = new QLabel(group);
  start_ = MakeDateBox(group);
  end_ = MakeDateBox(group);
  // A buddy lets the label's shortcut letter put focus in its date box.
  startLabel->setBuddy(start_);
  endLabel->setBuddy(end_);
  captions_.Set(startLabel, "xxDateSelection");
  captions_.Set(endLabel, "xxEndDateSelection");
  captions_.SetAccessibleName(start_, "xxDateSelection");
  captions_.SetAccessibleName(end_, "xxEndDateSelection");
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(startLabel);
  layout->addWidget(start_);
  layout->addWidget(endLabel);
  layout->addWidget(end_);
  layout->addStretch();

  connect(start_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    // A start date is applied at once and shown again, because the editor may adjust the end date
    // or the Accept state.
    editing_.SetStartDate(DayOf(date));
    ShowEditing();
  });
  connect(end_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    // The end date is stored but not checked, so no error box appears while the user is still
    // stepping through dates.
    editing_.SetEndDate(DayOf(date));
    endPending_ = true;
  });
  // The end date is checked when its drop-down calendar closes (a day
  // picked or not), and a typed end date when the typing is finished.
  end_->calendarWidget()->window()->installEventFilter(this);
  connect(end_, &QDateEdit::editingFinished, this, [this] {
    if (endPending_) ConfirmEndDate();
  });
}

std::optional<editor::DateChoice> CalendarEntryWindow::Edit(const content::CalendarRecord& record) {
  // Begin loads the record, and the pending flag is cleared so nothing from the last session is
  // checked.
  editing_.Begin(record);
  endPending_ = false;
  ShowEditing();
  if (context_.dialogs.Exec(*this) != QDialog::Accepted) return std::nullopt;
  const auto accepted = editing_.Accept();
  // Accept can still refuse the entry, and that counts like a cancel.
  if (!accepted) return std::nullopt;
  const auto [start, end] = editor::CalendarColumnTexts(
      *accepted, [this](const std::string& key) { return context_.language.Translate(key); });
  // The column texts are stored only for an accepted entry. StartText and EndText keep the last
  // ones.
  startText_ = qtseam::FromCore(start);
  endText_ = qtseam::FromCore(end);
  return editor::DateChoice{*accepted, editing_.Changed()};
}

bool CalendarEntryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == end_->calendarWidget()->window()) {
    // After the drop-down has gone: the check may show a box.
    QMetaObject::invokeMethod(this, &CalendarEntryWindow::ConfirmEndDate, Qt::QueuedConnection);
  }
  // The event is always passed on. The filter only watches and never consumes.
  return QDialog::eventFilter(watched, event);
}

void CalendarEntryWindow::ShowEditing() {
  // Blocking stops setDate from firing dateChanged back into `editing_` and marking the end date
  // pending.
  const QSignalBlocker blockStart(start_);
  const QSignalBlocker blockEnd(end_);
  start_->setDate(DateOf(editing_.StartDate()));
  end_->setDate(DateOf(editing_.EndDate()));
  end_->setEnabled(editing_.EndDateEnabled());
  // Mode() must be 0 to 3 here, because it indexes modes_ directly.
  modes_[editing_.Mode()]->setChecked(true);
  accept_->setEnabled(editing_.AcceptEnabled());
}

void CalendarEntryWindow::ConfirmEndDate() {
  // Cleared first, so the queued call and the editingFinished handler cannot check the same date
  // twice.
  endPending_ = false;
  // Modes without an end date have nothing to check.
  if (!editing_.EndDateEnabled()) return;
  if (!editing_.ConfirmEndDate()) {
    context_.dialogs.Beep();
    context_.dialogs.Error(this, captions_.Text("xxApplication Name"),
                           captions_.Text("xxEndDateMustBeLater"), QStringLiteral("OK"));
  }
  // The widgets are refreshed either way, showing whatever end date `editing_` kept after the
  // check.
  ShowEditing();
}

void CalendarEntryWindow::AcceptClicked() {
  // A typed end date not yet checked is checked now, before it is taken.
  if (endPending_) ConfirmEndDate();
  // If the check left Accept disabled, the dialog stays open.
  if (!editing_.AcceptEnabled()) return;
  accept();
}

void CalendarEntryWindow::showEvent(QShowEvent* event) {
  // Captions are applied on each show, so a language change made while the window was hidden still
  // appears.
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
