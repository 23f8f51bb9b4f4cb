/*
 * Keeps the state of the calendar entry window for one entry at a time. Begin resets it from a
 * record, and ChooseMode, SetStartDate and SetEndDate record edits in changed_. ConfirmEndDate
 * decides whether Accept is offered while the mode is kFromThisDayTo. Accept builds the record and
 * updates remembered_, which the next Begin on a record with no valid mode starts from.
 */
#include "editor/calendar_entry.h"

namespace editor {

namespace {

bool IsMode(int mode) {
  return mode >= content::kOnlyThisDay && mode <= content::kAlwaysInThisDay;
}

}  // namespace

void CalendarEntryEditing::Begin(const content::CalendarRecord& record) {
  changed_ = false;
  acceptEnabled_ = true;
  // A record whose mode is outside the accepted range opens in kOnlyThisDay on the remembered
  // date, with the end one day later.
  if (!IsMode(record.mode)) {
    mode_ = content::kOnlyThisDay;
    start_ = remembered_;
    end_ = remembered_ + 1;
    return;
  }
  mode_ = record.mode;
  start_ = record.startDate;
  // Only kFromThisDayTo keeps the record's end date; every other mode gets the day after the
  // start.
  end_ = mode_ == content::kFromThisDayTo ? record.endDate : start_ + 1;
}

bool CalendarEntryEditing::EndIsLater() const {
  // A tenth of a day, so that two picks of the same day never pass.
  return end_ - start_ > 0.1;
}

void CalendarEntryEditing::ChooseMode(int mode) {
  if (!IsMode(mode)) return;
  // Choosing the same mode again does not count as a change, but choosing kFromThisDayTo again
  // still resets the end and turns Accept off.
  if (mode != mode_) changed_ = true;
  mode_ = mode;
  acceptEnabled_ = true;
  if (mode == content::kFromThisDayTo) {
    acceptEnabled_ = false;
    end_ = start_ + 1;
  }
}

void CalendarEntryEditing::SetStartDate(double date) {
  if (date == start_) return;
  start_ = date;
  changed_ = true;
  // An end date confirmed before may no longer be later than the start.
  if (mode_ == content::kFromThisDayTo && !EndIsLater()) acceptEnabled_ = false;
}

void CalendarEntryEditing::SetEndDate(double date) {
  if (date == end_) return;
  end_ = date;
  changed_ = true;
}

// For example, start 45000 and end 45000.05 differ by 0.05, which is not over 0.1, so the end
// becomes 45001, Accept goes off and the answer is false.
bool CalendarEntryEditing::ConfirmEndDate() {
  if (EndIsLater()) {
    acceptEnabled_ = true;
    return true;
  }
  end_ = start_ + 1;
  acceptEnabled_ = false;
  return false;
}

std::optional<content::CalendarRecord> CalendarEntryEditing::Accept() {
  if (!acceptEnabled_) return std::nullopt;
  content::CalendarRecord record;
  record.startDate = start_;
  record.mode = mode_;
  remembered_ = start_;
  // kOnlyThisDay stores the start as its end, kFromThisDayTo stores the chosen end and remembers
  // it, and the other modes store 0.
  switch (mode_) {
    case content::kOnlyThisDay:
      record.endDate = start_;
      break;
    case content::kFromThisDayTo:
      record.endDate = end_;
      remembered_ = end_;
      break;
    default:
      record.endDate = 0;
      break;
  }
  return record;
}

}  // namespace editor
