#pragma once

#include <cstddef>
#include <vector>

#include "content/calendar_file.h"

namespace editor {

// The calendar page's list: panel file names with their dates and modes.
class CalendarPage {
 public:
  size_t Count() const { return rows_.size(); }
  const std::vector<content::CalendarEntry>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

 private:
  std::vector<content::CalendarEntry> rows_;
};

}  // namespace editor
