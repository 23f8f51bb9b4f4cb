/*
 * Keeps the simulated flash image in a file. Loading creates an erased image when no file exists
 * and refuses any file whose size is not exactly kFlashBytes; saving hands the whole image to the
 * platform's atomic writer.
 */
#include "signsim/flash_file.h"

#include <system_error>

#include "platform/files.h"
#include "signsim/isp_simulator.h"

namespace signsim {

bool LoadFlashFile(const std::filesystem::path& path, std::vector<uint8_t>& flash,
                   std::string& error) {
  std::error_code code;
  // If exists reports an error through `code`, it returns false, so the flash is then created
  // erased at that path.
  if (!std::filesystem::exists(path, code)) {
    flash.assign(IspSimulator::kFlashBytes, 0xFF);
    if (SaveFlashFile(path, flash)) return true;
    error = "cannot create the flash file " + path.string();
    return false;
  }
  // The read is capped at kFlashBytes, so kTooLarge means a longer file; it is checked before
  // other read failures so that it gets the size message.
  const platform::WholeFile file = platform::ReadWholeFile(path, IspSimulator::kFlashBytes);
  if (file.failure == platform::ReadFailure::kTooLarge ||
      (file.ok() && file.bytes.size() != IspSimulator::kFlashBytes)) {
    error = "the flash file " + path.string() + " is not " +
            std::to_string(IspSimulator::kFlashBytes) + " bytes long";
    return false;
  }
  if (!file.ok()) {
    error = "cannot read the flash file " + path.string();
    return false;
  }
  flash.assign(file.bytes.begin(), file.bytes.end());
  return true;
}

bool SaveFlashFile(const std::filesystem::path& path, const std::vector<uint8_t>& flash) {
  return platform::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(flash.data()), flash.size()));
}

}  // namespace signsim
