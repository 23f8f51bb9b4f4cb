#include "signsim/flash_file.h"

#include <fstream>
#include <system_error>

#include "signsim/isp_simulator.h"

namespace signsim {

bool LoadFlashFile(const std::filesystem::path& path, std::vector<uint8_t>& flash,
                   std::string& error) {
  std::error_code code;
  if (!std::filesystem::exists(path, code)) {
    flash.assign(IspSimulator::kFlashBytes, 0xFF);
    if (SaveFlashFile(path, flash)) return true;
    error = "cannot create the flash file " + path.string();
    return false;
  }
  const auto size = std::filesystem::file_size(path, code);
  if (code || size != IspSimulator::kFlashBytes) {
    error = "the flash file " + path.string() + " is not " +
            std::to_string(IspSimulator::kFlashBytes) + " bytes long";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  flash.assign(IspSimulator::kFlashBytes, 0xFF);
  if (!in.read(reinterpret_cast<char*>(flash.data()), static_cast<std::streamsize>(flash.size()))) {
    error = "cannot read the flash file " + path.string();
    return false;
  }
  return true;
}

bool SaveFlashFile(const std::filesystem::path& path, const std::vector<uint8_t>& flash) {
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(flash.data()),
              static_cast<std::streamsize>(flash.size()));
    if (!out.flush()) return false;
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) std::filesystem::remove(temporary, code);
  return !code;
}

}  // namespace signsim
