#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devicelink {

// The four kinds of stored item the linker resolves, each in its folder
// below the start directory.
enum class ItemLevel { Dialog, Sequence, Panel, Calendar };

// Resolved path of a stored item named `name` (extension included, as the
// referring file writes it). When there is no such file, or the name could
// lead out of the item's folder, shows the level's "not found" message and
// gives nothing. A file that a symbolic link takes outside the content
// folders is refused with a message that says so.
std::optional<std::filesystem::path> FindStoredItem(const std::filesystem::path& root,
                                                    ItemLevel level, const std::string& name);

// Shows a linker message: a beep, then the error box captioned "xxError".
void ShowLinkerError(const std::string& text);

// The translation of `key`, or `fallback` while the language tables have
// none for it.
std::string TranslateOr(const std::string& key, const std::string& fallback);

// Puts `argument` where `format` says "%s" ("%%" is one "%"); any other "%"
// sequence is shown as written, so a translation can never make the
// formatting read what is not there.
std::string FormatWithArgument(const std::string& format, const std::string& argument);

}  // namespace devicelink
