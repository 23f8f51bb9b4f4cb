/*
 * A fixed pool of kCapacity records is allocated once at construction. Add hands out records in
 * order, and an index stays valid until Renew sets the count back to zero.
 */
#include "content/item_store.h"

#include <stdexcept>

namespace content {

ItemStore::ItemStore() : records_(kCapacity) {}

void ItemStore::Renew() {
  for (size_t i = 0; i < count_; ++i) records_[i] = DialogItem{};
  count_ = 0;
}

std::optional<size_t> ItemStore::Add(const DialogItem& record) {
  if (Full()) return std::nullopt;
  records_[count_] = record;
  // Every stored record carries the control character, whatever the copied item held.
  records_[count_].control = kControlCharacter;
  return count_++;
}

const DialogItem& ItemStore::At(size_t index) const {
  if (index >= count_) throw std::out_of_range("no dialog record " + std::to_string(index));
  return records_[index];
}

DialogItem& ItemStore::At(size_t index) {
  const ItemStore& self = *this;
  // The non-const overload goes through the const one, so both share one bounds check.
  return const_cast<DialogItem&>(self.At(index));
}

}  // namespace content
