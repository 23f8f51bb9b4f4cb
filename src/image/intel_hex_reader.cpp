#include "image/intel_hex_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "settings/text_file.h"

namespace devicelink {

namespace {

constexpr const char* kFileNotFound = "No se encuentra el fichero";
constexpr const char* kBadCharacter = "Caracter no valido";
constexpr const char* kNoColon = "La linea no empieza por ':'";
constexpr const char* kBadLength = "Longitud de linea incorrecta";
constexpr const char* kBadChecksum = "Checksum incorrecto";
constexpr const char* kUnknownType = "Tipo de datos desconocido.";
constexpr const char* kCannotRead = "No se puede abrir el fichero.";
constexpr const char* kOutsideMemory = "Direccion fuera de la memoria de 512 KB";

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
}

bool IntelHexReader::Fail(const char* text) {
  errorText_ = text;
  return false;
}

bool IntelHexReader::Load(const std::filesystem::path& fileName) {
  Clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return Fail(kFileNotFound);
  const auto text = settings::ReadWholeFile(fileName, kLargestFile);
  if (!text) return Fail(kCannotRead);
  return LoadText(*text);
}

bool IntelHexReader::LoadText(std::string_view text) {
  Clear();
  // A zero byte ends the text, as it ends a C string.
  text = text.substr(0, text.find('\0'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end > start && !ReadLine(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

bool IntelHexReader::ReadLine(std::string_view line) {
  if (line[0] != ':') return Fail(kNoColon);
  if (line.size() < 3) return Fail(kBadLength);
  const auto count = HexByte(line, 1);
  if (!count) return Fail(kBadCharacter);
  if (line.size() != 2 * size_t{*count} + 11) return Fail(kBadLength);

  std::array<uint8_t, 255 + kRecordOverhead> record;
  const size_t recordSize = *count + kRecordOverhead;
  uint8_t sum = 0;
  for (size_t i = 0; i < recordSize; ++i) {
    const auto byte = HexByte(line, 1 + 2 * i);
    if (!byte) return Fail(kBadCharacter);
    record[i] = *byte;
    sum = static_cast<uint8_t>(sum + *byte);
  }
  if (sum != 0) return Fail(kBadChecksum);

  const uint16_t address = static_cast<uint16_t>(record[1] << 8 | record[2]);
  const std::span<const uint8_t> data(record.data() + 4, *count);
  switch (record[3]) {
    case kData:
      return StoreData(address + addressOffset_, data);
    case kEndOfFile:
      return true;
    case kExtendedSegmentAddress:
    case kExtendedLinearAddress: {
      // These records carry exactly one 16-bit value.
      if (data.size() != 2) return Fail(kBadLength);
      const uint32_t value = static_cast<uint32_t>(data[0] << 8 | data[1]);
      addressOffset_ = record[3] == kExtendedSegmentAddress ? value * 16 : value * 65536;
      return true;
    }
    default:
      return Fail(kUnknownType);
  }
}

bool IntelHexReader::StoreData(uint32_t address, std::span<const uint8_t> data) {
  // Checked before anything is written, in 64 bits so no sum wraps.
  if (uint64_t{address} + data.size() > kImageSize) return Fail(kOutsideMemory);
  std::copy(data.begin(), data.end(), image_.begin() + address);
  for (size_t i = 0; i < data.size(); ++i) empty_[(address + i) / kBlockSize] = false;
  return true;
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
