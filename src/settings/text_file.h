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
// when it is missing, unreadable, not a regular file or too large
// (platform::ReadWholeFile tells these apart).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);
// The same; when nothing comes, `why` says why in words that follow the
// file's name (platform::ReadFailureText).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit,
                                         std::string& why);

// Lines as a text editor sees them: each ends at CR, LF or CR LF; a final
// line terminator does not start an extra empty line.
std::vector<std::string> SplitLines(const std::string& bytes);

// Replaces `path` with `bytes` through platform::WriteFileAtomically, so the
// old content survives any failure or crash.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace settings
