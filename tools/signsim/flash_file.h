#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace signsim {

// The simulated sign's 512 KiB flash kept in a file. Loads it, or creates it
// erased (all 0xFF) when it does not exist; a file of another size is
// refused with a message in `error`.
bool LoadFlashFile(const std::filesystem::path& path, std::vector<uint8_t>& flash,
                   std::string& error);

// Replaces the file through the one atomic writer.
bool SaveFlashFile(const std::filesystem::path& path, const std::vector<uint8_t>& flash);

}  // namespace signsim
