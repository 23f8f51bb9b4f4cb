#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/dialog_item.h"
#include "content/item_store.h"

namespace content {
class TextVariables;
}

namespace editor {

class EditorSession;
class Prompter;

// Shown when every record of the store has been taken since the dialog was
// opened or started: nothing more can be added or pasted until then.
inline constexpr const char* kStoreFullKey = "xxItemStoreFull";

// How the pause window opens for a pause or a random item.
struct PauseWindowSetup {
  int time = 1;
  int step = 1;
  int minimum = 1;
  int maximum = 60;
  bool operator==(const PauseWindowSetup&) const = default;
};

// A new item of `kind` (pause or random); any other kind opens as a pause.
PauseWindowSetup NewPauseSetup(uint8_t kind);
// An existing pause or random item, filled with its time.
PauseWindowSetup EditPauseSetup(const content::DialogItem& item);

// The animation window's "nothing chosen" selection.
inline constexpr int kNoEffectChosen = 255;

// Records made from what the item windows hand back.
content::DialogItem MakePauseItem(int seconds);
// The random item keeps the animation window's selection, which adding
// sets to none.
content::DialogItem MakeRandomItem(int seconds);
// Nothing for a movement index outside the movement part of the table.
std::optional<content::DialogItem> MakeTextItem(const std::string& text, int movementIndex,
                                                int font, int speed);
// Nothing for a position that carries no animation effect (a blank slot, or
// past the animation part of the table): such a choice is never stored.
std::optional<content::DialogItem> MakeAnimationItem(int effectIndex, int seconds);

// `item` with the time the pause window handed back (pause and random
// items); everything else stays as it was.
content::DialogItem WithTime(content::DialogItem item, int seconds);

// The language key of a kind's name, shown in the information column for
// every kind but text.
const char* KindKey(uint8_t kind);

// The dialog page's list: the rows of the open dialog, in play order, each
// referring to a record of the store. Every added, pasted or read item takes
// a fresh record; a cut row's record is not given back until the store is
// renewed (Open, New), and when all records are taken the page says so
// instead of adding. The copied item is kept by value, so a renewed store
// or an edit of the copied row never changes what Paste inserts.
class DialogPage {
 public:
  explicit DialogPage(EditorSession& session) : session_(session) {}
  DialogPage(const DialogPage&) = delete;
  DialogPage& operator=(const DialogPage&) = delete;

  size_t Count() const { return rows_.size(); }
  // Row `row`'s record; throws std::out_of_range past the last row.
  const content::DialogItem& At(size_t row) const;
  // The records of every row, in row order.
  std::vector<content::DialogItem> Items() const;
  size_t RecordsUsed() const { return store_.Count(); }

  // Page setup and New: no rows. The store and the copied item are kept.
  void Clear() { rows_.clear(); }
  // New: no rows and every record free again.
  void ClearAndRenew();
  // Page setup: Paste is off until the next Copy.
  void ForgetCopy() { copied_.reset(); }

  // Before an item's window opens: refused while playing (by double-click
  // or the menu; a drop is not), and when the store has no free record.
  bool MayAdd(bool byDrop, Prompter& prompter) const;
  // The item accepted by its window goes in front of `row` (at the end when
  // `row` is past the last row). Its row, or nothing when the store is full.
  std::optional<size_t> Add(size_t row, const content::DialogItem& item, Prompter& prompter);
  // Whether adding an item of `kind` gives the sign something to play.
  static bool PlayableKind(uint8_t kind) { return kind != content::kPauseKind; }

  // An edit accepted by the item's window; true (and the item changed) when
  // any value differs.
  bool Replace(size_t row, const content::DialogItem& item);

  // Drag and drop: row `from` goes in front of row `to` (to the end when `to`
  // is past the last row); true (changed) when the order changed.
  bool Drag(size_t from, size_t to);
  // The arrows: one place up or down, a beep at the end of the list. They do
  // not count as an edit. The row's new index, or nothing.
  std::optional<size_t> MoveUp(size_t row, Prompter& prompter);
  std::optional<size_t> MoveDown(size_t row, Prompter& prompter);

  // Removes row `row`; false when there is no such row.
  bool Cut(size_t row);
  // Remembers row `row`'s item as it is now.
  bool Copy(size_t row);
  bool CanPaste() const { return copied_.has_value(); }
  // The copied item, in front of `row` (at the end when there is none or it
  // is past the last row). Its row, or nothing.
  std::optional<size_t> Paste(std::optional<size_t> row, Prompter& prompter);

  // Open: the store renewed, then the file's items (reading faults shown
  // through the core's messages; the items before a fault stay).
  void Load(const std::filesystem::path& file, const content::TextVariables& variables);
  // Every row's record, first to last; false when the file was not written.
  bool Save(const std::filesystem::path& file, const content::TextVariables& variables) const;

 private:
  bool StoreFull(Prompter& prompter) const;

  EditorSession& session_;
  content::ItemStore store_;
  std::vector<size_t> rows_;  // store index of each row's record
  std::optional<content::DialogItem> copied_;
};

}  // namespace editor
