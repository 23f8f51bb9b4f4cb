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
// block telling whether any record wrote into it. A file is firmware only
// when it holds a data record and an end-of-file record; an empty file, or
// one whose text goes on after a zero byte (the zero byte would silently cut
// the firmware short), is refused.
class IntelHexReader {
 public:
  static constexpr int kBlockCount = 128;
  static constexpr int kBlockSize = 4096;
  static constexpr size_t kImageSize = size_t{kBlockCount} * kBlockSize;

  // One kind of failure: the reader's short text and what it means.
  struct Failure {
    const char* text;
    const char* reason;
  };

  IntelHexReader();

  // Reads the file; true when every line was accepted, otherwise false with
  // ErrorText() set (blocks filled before the failing line keep their data).
  bool Load(const std::filesystem::path& fileName);
  // The same for a file's content already in memory.
  bool LoadText(std::string_view text);

  // The reader's own short text of the last failure (empty after success).
  const std::string& ErrorText() const { return errorText_; }
  // The line of the file (from 1; CR, LF and CR LF end a line) at which the
  // last load failed; 0 when the file could not be read at all.
  int ErrorLine() const { return errorLine_; }
  // The failure for people: "line N: what is wrong (short text)".
  std::string ErrorMessage() const;
  static constexpr int BlockCount() { return kBlockCount; }
  static constexpr int BlockSize() { return kBlockSize; }
  // Out-of-range block numbers throw std::out_of_range.
  bool BlockHasData(int block) const;
  std::span<const uint8_t, kBlockSize> BlockData(int block) const;
  // The whole image, block 0 first.
  std::span<const uint8_t> Image() const { return image_; }

 private:
  void Clear();
  bool Fail(const Failure& failure, int line);
  // Reads each line in turn; the line number reached in `lines`.
  bool ReadLines(std::string_view text, int& lines);
  const Failure* ReadLine(std::string_view line);
  const Failure* StoreData(uint32_t address, std::span<const uint8_t> data);

  std::string errorText_;
  std::string errorReason_;
  int errorLine_ = 0;
  bool sawData_ = false;
  bool sawEnd_ = false;
  std::vector<uint8_t> image_;
  std::array<bool, kBlockCount> empty_{};  // none empty at first: Clear fills every block once
  uint32_t addressOffset_ = 0;
};

}  // namespace devicelink
