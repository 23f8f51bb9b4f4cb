#pragma once

#include <cstddef>
#include <vector>

#include "content/dialog_item.h"

namespace editor {

// The dialog page's list: the items of the open dialog, in play order.
class DialogPage {
 public:
  size_t Count() const { return items_.size(); }
  const std::vector<content::DialogItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<content::DialogItem> items_;
};

}  // namespace editor
