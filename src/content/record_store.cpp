/*
 * Keeps up to kCapacity dialog records in a fixed-size vector filled from the front, with count_
 * marking how many are live; Add appends, Renew empties, and At reaches only live records.
 */
#include "content/record_store.h"

#include <stdexcept>

namespace content {

CRecordStore::CRecordStore() : records_(kCapacity) {}

void CRecordStore::Renew() {
  for (size_t i = 0; i < count_; ++i) records_[i] = _DialogComponents{};
  count_ = 0;
}

std::optional<size_t> CRecordStore::Add(const _DialogComponents& record) {
  if (Full()) return std::nullopt;
  records_[count_] = record;
  // Every added record gets kControlCharacter as its control, whatever the caller passed in.
  records_[count_].control = kControlCharacter;
  return count_++;
}

const _DialogComponents& CRecordStore::At(size_t index) const {
  if (index >= count_) throw std::out_of_range("no dialog record " + std::to_string(index));
  return records_[index];
}

_DialogComponents& CRecordStore::At(size_t index) {
  const CRecordStore& self = *this;
  return const_cast<_DialogComponents&>(self.At(index));
}

}  // namespace content
