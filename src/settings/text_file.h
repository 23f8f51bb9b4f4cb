#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace settings {

// The settings files are small; anything larger than this is refused as
// unreadable rather than pulled whole into memory.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// The whole content of a regular file of at most `limit` bytes, or nothing
// when it is missing, unreadable, not a regular file or too large.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

// Lines as a text editor sees them: each ends at CR, LF or CR LF; a final
// line terminator does not start an extra empty line.
std::vector<std::string> SplitLines(const std::string& bytes);

// Replaces `path` with `bytes` through a temporary file in the same folder
// renamed over it, so the old content survives any failure or crash.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// The two halves of that replacement, for writers that stream. The first
// creates a new empty file beside `target`, hidden and with the permissions
// of the file it will replace, and answers its descriptor open for writing
// (-1 when it cannot be created) and its path in `temporary`. The second
// renames the finished, closed temporary over `target` and makes the rename
// durable; on failure the caller removes the temporary.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary);
bool ReplaceWithTemporary(const std::filesystem::path& temporary,
                          const std::filesystem::path& target);

}  // namespace settings
