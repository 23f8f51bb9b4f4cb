#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "content/dialog_item.h"

namespace content {

// The records of the open dialog: a fixed number of item records handed out
// in turn. A record is never given back before the store is renewed, so rows
// may refer to their record by index.
class ItemStore {
 public:
  static constexpr size_t kCapacity = 500;

  ItemStore();

  // Frees every record (count 0).
  void Renew();
  size_t Count() const { return count_; }
  bool Full() const { return count_ == kCapacity; }

  // Copies `record` into the next free record and gives its index; nothing
  // when every record is taken.
  std::optional<size_t> Add(const DialogItem& record);

  // A record handed out since the last renewal; throws std::out_of_range for
  // any other index.
  const DialogItem& At(size_t index) const;
  DialogItem& At(size_t index);

 private:
  std::vector<DialogItem> records_;
  size_t count_ = 0;
};

// Shown when a dialog has more items than the store can hold.
inline constexpr const char* kItemStoreFull =
    "No more than 500 items can be held; the rest of the dialog is left out.";

}  // namespace content
