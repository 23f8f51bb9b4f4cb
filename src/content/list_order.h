#pragma once

#include <algorithm>
#include <vector>

namespace content {

// Puts panel rows in ascending order of slot, or calendar rows in ascending
// order of start date: rows that compare equal never pass each other. The
// editor's rule (move the first smaller row in front of the first row that
// has one after it, until none has) gives exactly this stable order.
template <typename Row, typename KeyOf>
void PutInOrder(std::vector<Row>& rows, KeyOf keyOf) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&keyOf](const Row& a, const Row& b) { return keyOf(a) < keyOf(b); });
}

}  // namespace content
