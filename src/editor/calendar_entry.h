#pragma once

#include <optional>

#include "content/calendar_file.h"

namespace editor {

// The calendar entry window's rules for one entry at a time: the mode, the
// start and end dates (days since 30 December 1899), when Accept may be
// pressed, and the date offered to the next new entry, which carries over
// from one entry to the next.
class CalendarEntryEditing {
 public:
  // `today` is the first date offered.
  explicit CalendarEntryEditing(double today) : remembered_(today) {}

  // Opens on `record`: a new entry (mode 255) in mode 0 on the remembered
  // date, an existing one on its own mode and dates.
  void Begin(const content::CalendarRecord& record);

  int Mode() const { return mode_; }
  double StartDate() const { return start_; }
  double EndDate() const { return end_; }
  bool EndDateEnabled() const { return mode_ == content::kFromThisDayTo; }
  bool AcceptEnabled() const { return acceptEnabled_; }
  bool Changed() const { return changed_; }
  double RememberedDate() const { return remembered_; }

  // Mode 2 offers the day after the start as end date and waits for it to
  // be confirmed before Accept.
  void ChooseMode(int mode);
  void SetStartDate(double date);
  void SetEndDate(double date);
  // The end date's drop-down closed: false when the end date is not later
  // than the start date ("xxEndDateMustBeLater"); it then becomes the day
  // after the start and Accept waits.
  bool ConfirmEndDate();

  // The record of the entry, or nothing while Accept is not offered.
  // Remembers the start date (in mode 2 the end date) for the next entry.
  std::optional<content::CalendarRecord> Accept();
  void Cancel() { changed_ = false; }

 private:
  bool EndIsLater() const;

  double remembered_;
  int mode_ = content::kOnlyThisDay;
  double start_ = 0;
  double end_ = 0;
  bool acceptEnabled_ = false;
  bool changed_ = false;
};

}  // namespace editor
