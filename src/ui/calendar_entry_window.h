#pragma once

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

#include "content/calendar_file.h"
#include "editor/calendar_entry.h"
#include "editor/calendar_page.h"
#include "ui/captions.h"

class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ui {

struct AppContext;

// Sets the dates and mode of a calendar entry: one day, from a day on, from
// a day to a day, or every week on a weekday. The date offered to a new
// entry is the last one chosen (today at first).
class CalendarEntryWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CalendarEntryWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window, modal, on `record` (mode 255: a new entry). On accept,
  // the entry's record and whether the user changed anything; nothing on
  // cancel.
  std::optional<editor::DateChoice> Edit(const content::CalendarRecord& record);
  // The texts of the two date columns of the last accepted entry.
  const QString& StartText() const { return startText_; }
  const QString& EndText() const { return endText_; }

  // Calendar dates (days since 30 December 1899) and the picker's dates.
  static double DayOf(const QDate& date);
  static QDate DateOf(double day);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildDates(QGroupBox* group);
  void ShowEditing();
  void ConfirmEndDate();
  void AcceptClicked();

  AppContext& context_;
  Captions captions_;
  editor::CalendarEntryEditing editing_;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  std::array<QRadioButton*, 4> modes_{};
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // The end date was typed or picked and not yet checked against the start.
  bool endPending_ = false;
  QString startText_;
  QString endText_;
};

}  // namespace ui
