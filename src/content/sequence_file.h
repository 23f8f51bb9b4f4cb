#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace content {

// A sequence file: the dialogs' file names in play order, each followed by
// "/". Text after the last "/" is no name; it is reported and left out.
std::vector<std::string> ParseSequence(std::span<const uint8_t> bytes);
std::vector<std::string> LoadSequenceFile(const std::filesystem::path& path);

std::string SequenceRowText(const std::string& name);
// False, writing nothing, when a name holds "/" or the file cannot be written.
bool SaveSequenceFile(const std::filesystem::path& path, const std::vector<std::string>& names);

}  // namespace content
