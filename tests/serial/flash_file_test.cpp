/*
 * Checks loading and saving of the simulated sign's flash image. A load accepts only a file of
 * exactly IspSimulator::kFlashBytes. It refuses a shorter or longer file with an error that names
 * its path. A missing file is created and filled with 0xFF, the erased value. Saving is checked
 * for three things: it writes the whole image, it leaves a neighbouring file named like a
 * temporary alone, and it fails when the folder does not exist.
 */
#include "signsim/flash_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signsim/isp_simulator.h"
#include "support/temp_dir.h"

namespace {

using signsim::IspSimulator;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(FlashFile, LoadsOnlyAFlashOfTheRightSizeAndCreatesAMissingOneErased) {
  TempDir dir;
  std::string exact(IspSimulator::kFlashBytes, '\0');
  // One marker byte tells a loaded exact.bin apart from a freshly erased image, because a new file
  // reads 0xFF at that same offset.
  exact[0x30000] = 0x5A;
  WriteFile(dir / "exact.bin", exact);
  WriteFile(dir / "short.bin", "0123456789");
  WriteFile(dir / "long.bin", std::string(IspSimulator::kFlashBytes + 1, '\xFF'));
  struct Case {
    const char* name;
    bool loads;
    std::string error;
  };
  const Case cases[] = {
      {"exact.bin", true, ""},
      {"missing.bin", true, ""},
      {"short.bin", false, " is not 524288 bytes long"},
      {"long.bin", false, " is not 524288 bytes long"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> flash;
    std::string error;
    EXPECT_EQ(signsim::LoadFlashFile(dir / c.name, flash, error), c.loads) << c.name;
    if (!c.loads) {
      // The message is the fixed prefix, the full path as given, then the case's suffix, so a
      // failure shows which path was checked.
      EXPECT_EQ(error, "the flash file " + (dir / c.name).string() + c.error);
      continue;
    }
    ASSERT_EQ(flash.size(), IspSimulator::kFlashBytes) << c.name;
    // Only exact.bin carries the marker. missing.bin was just created erased, so it reads 0xFF
    // there.
    EXPECT_EQ(flash[0x30000], std::string(c.name) == "exact.bin" ? 0x5A : 0xFF) << c.name;
  }
  // The missing file was written to disk during the load, not only filled in memory.
  EXPECT_EQ(ReadFile(dir / "missing.bin"), std::string(IspSimulator::kFlashBytes, '\xFF'));
}

// The flash is saved after every erase and copy; a file beside it that
// happens to carry the name of a temporary is someone else's.
TEST(FlashFile, SavingReplacesOnlyTheFlashFile) {
  TempDir dir;
  WriteFile(dir / "flash.bin.tmp", "not ours");
  std::vector<uint8_t> flash(IspSimulator::kFlashBytes, 0x11);
  ASSERT_TRUE(signsim::SaveFlashFile(dir / "flash.bin", flash));
  EXPECT_EQ(ReadFile(dir / "flash.bin"), std::string(IspSimulator::kFlashBytes, '\x11'));
  EXPECT_EQ(ReadFile(dir / "flash.bin.tmp"), "not ours");
  EXPECT_FALSE(signsim::SaveFlashFile(dir / "missing" / "flash.bin", flash));
}

}  // namespace
