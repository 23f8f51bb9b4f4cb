#pragma once

#include <cstddef>
#include <vector>

#include "content/panel_file.h"

namespace editor {

// The panel page's list: sequence file names with their slots (0-5 a band
// of the day, 128 the night, 255 not placed yet).
class PanelPage {
 public:
  size_t Count() const { return rows_.size(); }
  const std::vector<content::PanelFileEntry>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

 private:
  std::vector<content::PanelFileEntry> rows_;
};

}  // namespace editor
