#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devicelink {

// Memory image of the sign's flash read from an Intel HEX file: 128 blocks
// of 4096 bytes from address 0, 0xFF where no record wrote, with a flag per
// block telling whether any record wrote into it.
class IntelHexReader {
 public:
  static constexpr int kBlockCount = 128;
  static constexpr int kBlockSize = 4096;
  static constexpr size_t kImageSize = size_t{kBlockCount} * kBlockSize;

  IntelHexReader();

  // Reads the file; true when every line was accepted, otherwise false with
  // ErrorText() set (blocks filled before the failing line keep their data).
  bool Load(const std::filesystem::path& fileName);
  // The same for a file's content already in memory.
  bool LoadText(std::string_view text);

  const std::string& ErrorText() const { return errorText_; }
  static constexpr int BlockCount() { return kBlockCount; }
  static constexpr int BlockSize() { return kBlockSize; }
  // Out-of-range block numbers throw std::out_of_range.
  bool BlockHasData(int block) const;
  std::span<const uint8_t, kBlockSize> BlockData(int block) const;
  // The whole image, block 0 first.
  std::span<const uint8_t> Image() const { return image_; }

 private:
  void Clear();
  bool Fail(const char* text);
  bool ReadLine(std::string_view line);
  bool StoreData(uint32_t address, std::span<const uint8_t> data);

  std::string errorText_;
  std::vector<uint8_t> image_;
  std::array<bool, kBlockCount> empty_{};  // none empty at first: Clear fills every block once
  uint32_t addressOffset_ = 0;
};

}  // namespace devicelink
