/*
 * Builds dialog items from the values the item windows hand back, and implements DialogPage's
 * list. rows_ holds store indices while store_ holds the records. Add takes a fresh record and
 * inserts its index. Cut drops only the index, so the record stays taken until ClearAndRenew or
 * Load renews the store. Save writes the records in row order through Items. Adding, replacing,
 * dragging and cutting mark the session changed; the arrow moves do not.
 */
#include "editor/dialog_page.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/dialog_file.h"
#include "content/effect_codes.h"
#include "editor/editor_session.h"
#include "editor/prompter.h"

namespace editor {

namespace {

constexpr int kLargestTime = 255;  // the time field is one byte
constexpr int kLargestFont = 15;   // one hexadecimal digit

// Values are clamped to one byte: 300 gives "255" and -4 gives "0".
std::string TimeText(int value) {
  return std::to_string(std::clamp(value, 0, kLargestTime));
}

// The table is indexed without a check, so callers pass only positions already known to be inside
// it.
std::string CodeText(size_t entry) {
  return std::string(content::kEffectCodes[entry]);
}

bool IsAnimationCode(uint8_t code) {
  return code >= 0x80 && code <= 0xAD;
}

}  // namespace

PauseWindowSetup NewPauseSetup(uint8_t kind) {
  // A new random item opens at 10 seconds in steps of 5, up to 255; every other kind opens at 1
  // second in steps of 1, up to 60.
  if (kind == content::kRandomKind) return {10, 5, 1, kLargestTime};
  return {1, 1, 1, 60};
}

PauseWindowSetup EditPauseSetup(const content::DialogItem& item) {
  // atoi gives 0 for text that is not a number, and the time is not clamped to the minimum here;
  // an edited random item steps by 10, not 5.
  const int time = std::atoi(item.time.c_str());
  if (item.kind == content::kRandomKind) return {time, 10, 1, kLargestTime};
  return {time, 1, 1, 60};
}

content::DialogItem MakePauseItem(int seconds) {
  content::DialogItem item;
  item.kind = content::kPauseKind;
  item.effectIndex = static_cast<int32_t>(content::kPauseEntry);
  item.code = CodeText(content::kPauseEntry);
  item.time = TimeText(seconds);
  return item;
}

content::DialogItem MakeRandomItem(int seconds) {
  content::DialogItem item;
  item.kind = content::kRandomKind;
  item.effectIndex = kNoEffectChosen;
  item.code = CodeText(content::kRandomEntry);
  item.time = TimeText(seconds);
  return item;
}

std::optional<content::DialogItem> MakeTextItem(const std::string& text, int movementIndex,
                                                int font, int speed) {
  // The movement index must lie inside the movement part of the table; the font is clamped to
  // 0..15 (20 gives 15) and the speed is stored like a time.
  if (movementIndex < 0 || movementIndex >= static_cast<int>(content::kMovementCount)) {
    return std::nullopt;
  }
  content::DialogItem item;
  item.kind = content::kTextKind;
  item.effectIndex = movementIndex;
  item.font = static_cast<uint8_t>(std::clamp(font, 0, kLargestFont));
  item.code = CodeText(content::kMovementEntry + static_cast<size_t>(movementIndex));
  item.time = TimeText(speed);
  item.text = text;
  return item;
}

std::optional<content::DialogItem> MakeAnimationItem(int effectIndex, int seconds) {
  // A negative index is rejected before the cast to size_t, where it would wrap to a huge
  // position.
  if (effectIndex < 0) return std::nullopt;
  const auto code = content::EffectCodeAt(static_cast<size_t>(effectIndex));
  // A position must be inside the animation part of the table and have a code in the animation
  // range.
  if (static_cast<size_t>(effectIndex) >= content::kAnimationPositionCount || !code ||
      !IsAnimationCode(*code)) {
    return std::nullopt;
  }
  content::DialogItem item;
  item.kind = content::kAnimationKind;
  item.effectIndex = effectIndex;
  item.code = CodeText(static_cast<size_t>(effectIndex));
  item.time = TimeText(seconds);
  return item;
}

content::DialogItem WithTime(content::DialogItem item, int seconds) {
  item.time = TimeText(seconds);
  return item;
}

const char* KindKey(uint8_t kind) {
  switch (kind) {
    case content::kTextKind:
      return "xxText";
    case content::kAnimationKind:
      return "xxAnimation";
    case content::kRandomKind:
      return "xxRandom";
    default:
      return "xxPause";
  }
}

const content::DialogItem& DialogPage::At(size_t row) const {
  // Bounds are checked here because rows_ holds store indices, not records.
  if (row >= rows_.size()) throw std::out_of_range("no dialog row " + std::to_string(row));
  return store_.At(rows_[row]);
}

std::vector<content::DialogItem> DialogPage::Items() const {
  std::vector<content::DialogItem> items;
  items.reserve(rows_.size());
  for (size_t record : rows_) items.push_back(store_.At(record));
  return items;
}

void DialogPage::ClearAndRenew() {
  rows_.clear();
  store_.Renew();
}

bool DialogPage::StoreFull(Prompter& prompter) const {
  if (!store_.Full()) return false;
  // A full store beeps and shows kStoreFullKey; true means the add is refused.
  prompter.Beep();
  prompter.ShowError(kStoreFullKey);
  return true;
}

bool DialogPage::MayAdd(bool byDrop, Prompter& prompter) const {
  // A drop skips the playing check but is still refused when the store is full.
  if (!byDrop && !session_.AllowedUnlessPlaying(prompter)) return false;
  return !StoreFull(prompter);
}

std::optional<size_t> DialogPage::Add(size_t row, const content::DialogItem& item,
                                      Prompter& prompter) {
  if (StoreFull(prompter)) return std::nullopt;
  // The store can still refuse the record; that gives nothing, with no message of its own.
  const auto record = store_.Add(item);
  if (!record) return std::nullopt;
  // A row past the end is clamped: with 5 rows, row 9 inserts at 5.
  row = std::min(row, rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), *record);
  session_.MarkChanged();
  return row;
}

bool DialogPage::Replace(size_t row, const content::DialogItem& item) {
  if (row >= rows_.size()) return false;
  content::DialogItem& record = store_.At(rows_[row]);
  content::DialogItem updated = item;
  // The control character is set before the comparison, so an item that differs only in that field
  // counts as unchanged.
  updated.control = content::kControlCharacter;
  if (updated == record) return false;
  record = updated;
  session_.MarkChanged();
  return true;
}

bool DialogPage::Drag(size_t from, size_t to) {
  if (from >= rows_.size()) return false;
  to = std::min(to, rows_.size());
  // In front of itself or of the row after it: the order stays.
  if (to == from || to == from + 1) return false;
  const size_t record = rows_[from];
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
  // Once the row is erased, later positions shift down by one: with A, B, C, D, dragging 0 in
  // front of 3 gives B, C, A, D.
  const size_t target = to > from ? to - 1 : to;
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(target), record);
  session_.MarkChanged();
  return true;
}

std::optional<size_t> DialogPage::MoveUp(size_t row, Prompter& prompter) {
  if (row == 0 || row >= rows_.size()) {
    prompter.Beep();
    return std::nullopt;
  }
  // Only the two indices are swapped; the records stay where they are in the store.
  std::swap(rows_[row - 1], rows_[row]);
  return row - 1;
}

std::optional<size_t> DialogPage::MoveDown(size_t row, Prompter& prompter) {
  // This test also catches the last row, a row past the end, and an empty list.
  if (row + 1 >= rows_.size()) {
    prompter.Beep();
    return std::nullopt;
  }
  std::swap(rows_[row], rows_[row + 1]);
  return row + 1;
}

bool DialogPage::Cut(size_t row) {
  if (row >= rows_.size()) return false;
  // The record is not given back; it stays taken until the store is renewed.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  session_.MarkChanged();
  return true;
}

bool DialogPage::Copy(size_t row) {
  if (row >= rows_.size()) return false;
  // The item is copied by value, so later edits or a renewed store leave the copy as it is.
  copied_ = At(row);
  return true;
}

std::optional<size_t> DialogPage::Paste(std::optional<size_t> row, Prompter& prompter) {
  if (!copied_) return std::nullopt;
  // With no row the copy goes to the end; Add does the store check and the clamping.
  return Add(row.value_or(rows_.size()), *copied_, prompter);
}

void DialogPage::Load(const std::filesystem::path& file, const content::TextVariables& variables) {
  // The store is renewed before reading so the file's items take records from a free store; rows_
  // becomes the indices the reader returns.
  ClearAndRenew();
  rows_ = content::LoadDialogFile(file, store_, variables);
}

bool DialogPage::Save(const std::filesystem::path& file,
                      const content::TextVariables& variables) const {
  return content::SaveDialogFile(file, Items(), variables);
}

}  // namespace editor
