#pragma once

namespace editor {

// How a file of the level below reached the open item's list. A double-click
// counts as an edit at once, even when the entry's window is then cancelled;
// a drop counts only once the entry is accepted.
enum class EntrySource { DoubleClick, Drop };

}  // namespace editor
