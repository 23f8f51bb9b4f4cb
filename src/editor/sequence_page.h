#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace editor {

// The sequence page's list: dialog file names (with extension), in play
// order.
class SequencePage {
 public:
  size_t Count() const { return names_.size(); }
  const std::vector<std::string>& Names() const { return names_; }
  void Clear() { names_.clear(); }

 private:
  std::vector<std::string> names_;
};

}  // namespace editor
