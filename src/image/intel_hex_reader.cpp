/*
 * Turns Intel HEX text into a 512 KiB flash image. Load reads the file and passes its text to
 * LoadText, which cuts the text at a zero byte, reads it line by line through ReadLine, and then
 * requires both a data record and an end-of-file record. ReadLine checks a record's length, digits
 * and checksum. It then either stores the data at the record address plus the current extended
 * offset, or updates that offset. Every load starts with Clear, and the first failure stops the
 * load with its text, reason and line kept.
 */
#include "image/intel_hex_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/files.h"

namespace devicelink {

namespace {

using Failure = IntelHexReader::Failure;

// Each pair holds the reader's short text, which ErrorMessage shows in parentheses, and the reason
// it gives before that text.
constexpr Failure kFileNotFound = {"No se encuentra el fichero", "the file does not exist"};
constexpr Failure kBadCharacter = {"Caracter no valido",
                                   "a character that is not 0-9 or A-F stands where a "
                                   "hexadecimal digit belongs"};
constexpr Failure kNoColon = {"La linea no empieza por ':'", "the line does not begin with ':'"};
constexpr Failure kBadLength = {"Longitud de linea incorrecta",
                                "the line's length does not fit its byte count"};
constexpr Failure kBadChecksum = {"Checksum incorrecto", "the line's bytes do not sum to 0"};
constexpr Failure kUnknownType = {"Tipo de datos desconocido.",
                                  "the record type is not 00, 01, 02 or 04"};
constexpr Failure kCannotRead = {"No se puede abrir el fichero.", "the file cannot be read"};
constexpr Failure kTooLarge = {"Fichero demasiado grande", "the file is too large"};
constexpr Failure kOutsideMemory = {"Direccion fuera de la memoria de 512 KB",
                                    "the data lies beyond the sign's 512 KiB of flash"};
constexpr Failure kEmpty = {"Fichero vacio", "the file holds no record"};
constexpr Failure kNoData = {"No hay registros de datos", "the file holds no data record"};
constexpr Failure kNoEnd = {"Falta el registro de fin de fichero",
                            "the file has no end-of-file record (:00000001FF); it may be cut "
                            "short"};
constexpr Failure kTextAfterZero = {"Texto despues de un byte cero",
                                    "a zero byte stands in the text and more text follows it"};

// Far above any firmware for the sign (512 KiB in one-byte records is about
// 7 MB of text); larger files are refused before they are read.
constexpr std::uintmax_t kLargestFile = 64u << 20;

// Bytes of a record besides its data: count, two address bytes, type, checksum.
constexpr size_t kRecordOverhead = 5;

enum RecordType : uint8_t {
  kData = 0,
  kEndOfFile = 1,
  kExtendedSegmentAddress = 2,
  kExtendedLinearAddress = 4,
};

// Only the digits and the capital letters A to F are hexadecimal here.
std::optional<uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

std::optional<uint8_t> HexByte(std::string_view line, size_t position) {
  const auto high = HexDigit(line[position]);
  const auto low = HexDigit(line[position + 1]);
  if (!high || !low) return std::nullopt;
  return static_cast<uint8_t>(*high << 4 | *low);
}

// The end of the line that starts at `start`, and where the next one starts
// (CR LF is one line end).
std::pair<size_t, size_t> LineBounds(std::string_view text, size_t start) {
  // find_first_of gives npos on a last line without a line end, and the min turns that into the
  // text's size.
  const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  size_t next = end + 1;
  // In "AB\r\nC" the first line ends at 2 and the next starts at 4; a lone CR or a lone LF is one
  // line end.
  if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++next;
  return {end, next};
}

// Lines of `text` before `offset`, plus one: the line that holds it.
int LineOf(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t start = 0;;) {
    const auto [end, next] = LineBounds(text, start);
    // Stops on the line whose end is at or after `offset`, or on the last line when the text runs
    // out.
    if (offset <= end || next > text.size()) return line;
    start = next;
    ++line;
  }
}

}  // namespace

IntelHexReader::IntelHexReader() : image_(kImageSize) {
  Clear();
}

void IntelHexReader::Clear() {
  // Only a block that received data can hold anything but the fill.
  for (size_t block = 0; block < kBlockCount; ++block) {
    if (!empty_[block]) {
      std::fill_n(image_.begin() + static_cast<long>(block * kBlockSize), kBlockSize, 0xFF);
    }
  }
  empty_.fill(true);
  addressOffset_ = 0;
  errorText_.clear();
  errorReason_.clear();
  errorLine_ = 0;
  sawData_ = false;
  sawEnd_ = false;
}

bool IntelHexReader::Fail(const Failure& failure, int line) {
  errorText_ = failure.text;
  errorReason_ = failure.reason;
  errorLine_ = line;
  return false;
}

std::string IntelHexReader::ErrorMessage() const {
  if (errorText_.empty()) return {};
  const std::string where = errorLine_ > 0 ? "line " + std::to_string(errorLine_) + ": " : "";
  return where + errorReason_ + " (" + errorText_ + ")";
}

bool IntelHexReader::Load(const std::filesystem::path& fileName) {
  Clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return Fail(kFileNotFound, 0);
  const platform::WholeFile file = platform::ReadWholeFile(fileName, kLargestFile);
  if (file.failure == platform::ReadFailure::kTooLarge) {
    Fail(kTooLarge, 0);
    // Replaces the fixed reason with the text the platform gives for this file and this limit.
    errorReason_ = "the file " + platform::ReadFailureText(file, kLargestFile);
    return false;
  }
  if (!file.ok()) return Fail(kCannotRead, 0);
  return LoadText(file.bytes);
}

bool IntelHexReader::LoadText(std::string_view whole) {
  Clear();
  // A zero byte ends the text, as it ends a C string; text after it would be
  // firmware silently left out.
  const size_t zero = whole.find('\0');
  // Only zeros, CR and LF may follow the first zero byte. ":00000001FF\0\0" is read, while
  // ":00000001FF\0:00" is refused at the zero's line.
  if (zero != std::string_view::npos &&
      whole.find_first_not_of(std::string_view("\0\r\n", 3), zero) != std::string_view::npos) {
    return Fail(kTextAfterZero, LineOf(whole, zero));
  }
  int lines = 0;
  if (!ReadLines(whole.substr(0, zero), lines)) return false;
  if (!sawData_ && !sawEnd_) return Fail(kEmpty, std::max(lines, 1));
  if (!sawData_) return Fail(kNoData, lines);
  if (!sawEnd_) return Fail(kNoEnd, lines);
  return true;
}

bool IntelHexReader::ReadLines(std::string_view text, int& lines) {
  for (size_t start = 0; start < text.size();) {
    const auto [end, next] = LineBounds(text, start);
    ++lines;
    if (end > start) {
      if (const Failure* failure = ReadLine(text.substr(start, end - start))) {
        return Fail(*failure, lines);
      }
    }
    start = next;
  }
  return true;
}

const IntelHexReader::Failure* IntelHexReader::ReadLine(std::string_view line) {
  if (line[0] != ':') return &kNoColon;
  if (line.size() < 3) return &kBadLength;
  const auto count = HexByte(line, 1);
  if (!count) return &kBadCharacter;
  // A colon plus two digits for each of the count + 5 bytes, so a 16-byte record is 43 characters
  // long.
  if (line.size() != 2 * size_t{*count} + 11) return &kBadLength;

  std::array<uint8_t, 255 + kRecordOverhead> record;
  const size_t recordSize = *count + kRecordOverhead;
  uint8_t sum = 0;
  // The checksum byte is summed with the rest; a valid record's bytes total a multiple of 256.
  for (size_t i = 0; i < recordSize; ++i) {
    const auto byte = HexByte(line, 1 + 2 * i);
    if (!byte) return &kBadCharacter;
    record[i] = *byte;
    sum = static_cast<uint8_t>(sum + *byte);
  }
  if (sum != 0) return &kBadChecksum;

  // Record bytes are the count, the address high and low bytes, and the type, then data from index
  // 4, with the checksum last.
  const uint16_t address = static_cast<uint16_t>(record[1] << 8 | record[2]);
  const std::span<const uint8_t> data(record.data() + 4, *count);
  switch (record[3]) {
    case kData:
      // A data record of zero bytes is accepted but does not count as data.
      sawData_ = sawData_ || !data.empty();
      return StoreData(address + addressOffset_, data);
    case kEndOfFile:
      // Lines after the end-of-file record are still read and must be valid.
      sawEnd_ = true;
      return nullptr;
    case kExtendedSegmentAddress:
    case kExtendedLinearAddress: {
      // These records carry exactly one 16-bit value.
      if (data.size() != 2) return &kBadLength;
      const uint32_t value = static_cast<uint32_t>(data[0] << 8 | data[1]);
      // Both record types set the one offset that later data records use: a segment value of
      // 0x1000 gives 0x10000, and a linear value of 0x0001 also gives 0x10000.
      addressOffset_ = record[3] == kExtendedSegmentAddress ? value * 16 : value * 65536;
      return nullptr;
    }
    default:
      return &kUnknownType;
  }
}

// Writes `data` at `address` and marks the block of each byte as holding data, so a record that
// crosses a 4096-byte boundary marks both blocks. For example, 16 bytes at 0x7FFF0 end exactly at
// 0x80000 and are stored; one byte more is refused and nothing is written.
const IntelHexReader::Failure* IntelHexReader::StoreData(uint32_t address,
                                                         std::span<const uint8_t> data) {
  // Checked before anything is written, in 64 bits so no sum wraps.
  if (uint64_t{address} + data.size() > kImageSize) return &kOutsideMemory;
  std::copy(data.begin(), data.end(), image_.begin() + address);
  for (size_t i = 0; i < data.size(); ++i) empty_[(address + i) / kBlockSize] = false;
  return nullptr;
}

bool IntelHexReader::BlockHasData(int block) const {
  if (block < 0 || block >= kBlockCount) throw std::out_of_range("block number");
  return !empty_[static_cast<size_t>(block)];
}

std::span<const uint8_t, IntelHexReader::kBlockSize> IntelHexReader::BlockData(int block) const {
  if (block < 0 || block >= kBlockCount) throw std::out_of_range("block number");
  return std::span<const uint8_t, kBlockSize>(image_.data() + size_t(block) * kBlockSize,
                                              kBlockSize);
}

}  // namespace devicelink
