/*
 * Simulates the chip's serial boot loader byte by byte. Receive applies chosen or random damage,
 * ReceiveByte handles auto-baud and assembles lines, and HandleLine dispatches each line by state:
 * synchronisation, crystal, commands, RAM-write data and answers to memory read-outs. Answers and
 * echoes pile up in output_ until the host takes them. Writes expect a decimal byte-sum checksum
 * after every 20 data lines; read-outs send groups of up to 20 lines of 45 bytes, each followed by
 * such a sum. Erase and copy need an unlock and a covering Prepare, and each one that succeeds
 * cancels that preparation.
 */
#include "signsim/isp_simulator.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "transfer/boot_loader_sectors.h"

namespace signsim {

namespace {

// The boot loader's return codes.
enum ReturnCode {
  // Answer sends these as decimal lines; BlankCheck and Compare emit 8 and 10 themselves, followed
  // by extra lines.
  kSuccess = 0,
  kInvalidCommand = 1,
  kSrcAddrError = 2,
  kDstAddrError = 3,
  kSrcAddrNotMapped = 4,
  kDstAddrNotMapped = 5,
  kCountError = 6,
  kInvalidSector = 7,
  kSectorNotBlank = 8,
  kSectorNotPrepared = 9,
  kCompareError = 10,
  kBusy = 11,
  kParamError = 12,
  kAddrError = 13,
  kAddrNotMapped = 14,
  kCmdLocked = 15,
  kInvalidCode = 16,
  kInvalidBaudRate = 17,
  kInvalidStopBit = 18,
};

constexpr int kLinesPerGroup = 20;
constexpr uint32_t kBytesPerLine = 45;
// A longer line keeps only its first 512 bytes; the rest is dropped until the newline ends it.
constexpr size_t kMaxLine = 512;
// Sector arguments above this index are answered kInvalidSector.
constexpr uint32_t kLastSector = devicelink::kFlashSectorCount - 1;

// Accepts plain decimal digits only, at most 10 of them and no more than 32 bits: "4294967295"
// parses, while "4294967296", "-1" and "" give nothing.
std::optional<uint32_t> ParseNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// Splits on spaces only, so runs of spaces make no empty words and a blank line gives an empty
// list.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Masking to six bits makes both ' ' and '`' decode as 0.
int SixBits(char c) {
  return (static_cast<unsigned char>(c) - 32) & 63;
}

// A UU-encoded data line as the boot loader reads it: the length character
// says how many bytes follow, whatever the line holds; characters missing
// at the end read as 0 and extra ones are ignored, so a damaged line still
// counts its bytes and only the checksum tells.
std::vector<uint8_t> DecodeDataLine(const std::string& line) {
  // The caller must pass a non-empty line, because line[0] is the length character.
  const size_t count = static_cast<size_t>((static_cast<unsigned char>(line[0]) - 32) & 63);
  auto value = [&line](size_t i) { return i < line.size() ? SixBits(line[i]) : 0; };
  std::vector<uint8_t> bytes;
  // Each four characters give three bytes, so a count of 4 decodes two groups into 6 bytes, and
  // resize then keeps the first 4.
  for (size_t g = 0; bytes.size() < count; ++g) {
    const size_t at = 1 + 4 * g;
    const int v0 = value(at), v1 = value(at + 1), v2 = value(at + 2), v3 = value(at + 3);
    bytes.push_back(static_cast<uint8_t>((v0 << 2) | (v1 >> 4)));
    bytes.push_back(static_cast<uint8_t>(((v1 & 15) << 4) | (v2 >> 2)));
    bytes.push_back(static_cast<uint8_t>(((v2 & 3) << 6) | v3));
  }
  bytes.resize(count);
  return bytes;
}

// Writes a zero sextet as '`' rather than a space, which SixBits still reads as 0. At 45 bytes a
// line has 15 groups: 60 characters after the length character, then CR LF.
std::string EncodeDataLine(const uint8_t* bytes, uint32_t count) {
  auto six = [](int v) { return static_cast<char>(v == 0 ? 0x60 : v + 32); };
  std::string line(1, static_cast<char>(count + 32));
  for (uint32_t i = 0; i < count; i += 3) {
    const int b0 = bytes[i];
    const int b1 = i + 1 < count ? bytes[i + 1] : 0;
    const int b2 = i + 2 < count ? bytes[i + 2] : 0;
    line += six(b0 >> 2);
    line += six(((b0 & 3) << 4) | (b1 >> 4));
    line += six(((b1 & 15) << 2) | (b2 >> 6));
    line += six(b2 & 63);
  }
  return line + "\r\n";
}

bool IsStandardBaud(uint32_t baud) {
  // Only these exact rates pass the B command's check.
  for (uint32_t b : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u, 230400u}) {
    if (b == baud) return true;
  }
  return false;
}

}  // namespace

// The generator has a fixed seed of 1 until SetFaults reseeds it. Flash starts erased and RAM
// zeroed.
IspSimulator::IspSimulator(bool inBootLoader)
    : state_(State::kRunning), flash_(kFlashBytes, 0xFF), ram_(kRamBytes, 0), random_(1) {
  if (inBootLoader) EnterBootLoader();
}

void IspSimulator::SetFaults(const IspFaults& faults) {
  faults_ = faults;
  // Reseeding makes the same seed and rates damage the same bytes again.
  random_.seed(faults.seed);
}

// Resets echo, the lock, the prepared sectors and the partial line. Flash, RAM, pending output and
// recorded lines are kept.
void IspSimulator::EnterBootLoader() {
  state_ = State::kAutoBaud;
  echo_ = true;
  unlocked_ = false;
  preparedFirst_ = preparedLast_ = -1;
  line_.clear();
}

// Holding DTR keeps the chip in reset, so it runs and any unsent output is dropped. Only the
// change from held to released picks boot loader or program, going by RTS at that moment.
void IspSimulator::SetDtr(bool asserted) {
  const bool released = dtr_ && !asserted;
  dtr_ = asserted;
  if (asserted) {
    state_ = State::kRunning;
    output_.clear();
  } else if (released) {
    if (rts_) {
      EnterBootLoader();
    } else {
      state_ = State::kRunning;
    }
  }
}

void IspSimulator::SetRts(bool asserted) {
  rts_ = asserted;
}

// The drop test comes first, so a dropped byte is never also flipped. Random draws happen only for
// non-zero rates.
bool IspSimulator::Damage(uint8_t& byte) {
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  if (faults_.dropRate > 0 && chance(random_) < faults_.dropRate) return false;
  if (faults_.corruptRate > 0 && chance(random_) < faults_.corruptRate) {
    byte ^= static_cast<uint8_t>(1u << (random_() % 8));
  }
  return true;
}

void IspSimulator::Receive(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t byte = bytes[i];
    // The callback sees sentLine_ before this byte is added. sentLine_ stores the byte as the host
    // sent it, not as damaged.
    const auto chosen = faults_.damage ? faults_.damage(*this, sentLine_, byte) : std::nullopt;
    // A byte taken for the auto-baud belongs to no line.
    sentLine_.push_back(static_cast<char>(bytes[i]));
    // The line restarts after a newline, after overflowing 512 bytes, or while auto-baud is
    // waiting.
    if (bytes[i] == '\n' || sentLine_.size() > kMaxLine || state_ == State::kAutoBaud) {
      sentLine_.clear();
    }
    if (chosen) byte = *chosen;
    // A chosen replacement still passes through the random drop and corruption.
    if (Damage(byte)) ReceiveByte(byte);
  }
}

void IspSimulator::ReceiveByte(uint8_t byte) {
  // Bytes are lost while the program runs or reset is held.
  if (state_ == State::kRunning || dtr_) return;
  if (state_ == State::kAutoBaud) {
    // In auto-baud only '?' matters. Every other byte is discarded without echo.
    if (byte == '?') {
      Emit("Synchronized\r\n");
      state_ = State::kSynchronising;
    }
    return;
  }
  // The echo comes before line handling, so CR, LF and bytes past the length limit are echoed too.
  if (echo_) Emit(std::string(1, static_cast<char>(byte)));
  if (byte != '\n') {
    if (line_.size() < kMaxLine) line_.push_back(static_cast<char>(byte));
    return;
  }
  std::string line;
  line.swap(line_);
  // Stripping one CR makes "Synchronized\r\n" and "Synchronized\n" compare alike.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  HandleLine(line);
}

void IspSimulator::OnIdle() {
  // Auto-baud bytes never reach line_, so this acts only from synchronisation onward.
  // EnterBootLoader clears the pending line before the new "Synchronized".
  if (line_.empty() || line_.back() != '?' || state_ == State::kRunning) return;
  EnterBootLoader();
  Emit("Synchronized\r\n");
  state_ = State::kSynchronising;
}

void IspSimulator::Emit(const std::string& text) {
  // Silent also suppresses the echo.
  if (!faults_.silent) output_ += text;
}

void IspSimulator::Answer(int code) {
  Emit(std::to_string(code) + "\r\n");
}

size_t IspSimulator::TakeOutput(uint8_t* bytes, size_t count) {
  // Whatever is not taken stays at the front for the next call.
  const size_t n = std::min(count, output_.size());
  std::copy_n(output_.begin(), n, bytes);
  output_.erase(0, n);
  return n;
}

std::string IspSimulator::TakeAllOutput() {
  std::string all;
  all.swap(output_);
  return all;
}

void IspSimulator::HandleLine(const std::string& line) {
  switch (state_) {
    // Any other line falls back to auto-baud, and the host must send "?" again.
    case State::kSynchronising:
      received_.push_back({ReceivedLine::Kind::kCommand, line});
      if (line == "Synchronized") {
        Emit("OK\r\n");
        state_ = State::kCrystal;
      } else {
        state_ = State::kAutoBaud;
      }
      break;
    case State::kCrystal:
      received_.push_back({ReceivedLine::Kind::kCommand, line});
      // Any number up to 32 bits is accepted; its value is not used.
      if (ParseNumber(line)) {
        Emit("OK\r\n");
        state_ = State::kCommand;
      } else {
        state_ = State::kAutoBaud;
      }
      break;
    case State::kCommand:
      // Blank lines get no answer and are not recorded.
      if (!line.empty()) HandleCommand(line);
      break;
    case State::kWriteData:
      // Whether a line is data or a checksum depends only on the group's line count and the bytes
      // written, as AwaitsChecksum decides.
      if (AwaitsChecksum()) {
        HandleChecksum(line);
      } else if (!line.empty()) {
        HandleDataLine(line);
      }
      break;
    // While a read-out is in progress, every line is taken as the host's answer to the last group.
    case State::kReadOut:
      HandleReadAnswer(line);
      break;
    default:
      break;
  }
}

void IspSimulator::HandleCommand(const std::string& line) {
  received_.push_back({ReceivedLine::Kind::kCommand, line});
  const auto words = SplitWords(line);
  // The command must be a single character: "GO 0 A" is answered kInvalidCommand.
  if (words.empty() || words[0].size() != 1) return Answer(kInvalidCommand);
  const char letter = words[0][0];
  // G is parsed apart because its last argument is a letter, not a number.
  if (letter == 'G') return Go(line);
  std::vector<uint32_t> args;
  for (size_t i = 1; i < words.size(); ++i) {
    const auto value = ParseNumber(words[i]);
    // Arguments are checked before the letter is looked up, so an unknown letter with a
    // non-numeric argument gets kParamError.
    if (!value) return Answer(kParamError);
    args.push_back(*value);
  }
  struct Entry {
    char letter;
    size_t arguments;
    void (IspSimulator::*handler)(const std::vector<uint32_t>&);
  };
  static const Entry kCommands[] = {
      {'U', 1, &IspSimulator::Unlock},     {'A', 1, &IspSimulator::Echo},
      {'W', 2, &IspSimulator::WriteToRam}, {'R', 2, &IspSimulator::ReadMemory},
      {'P', 2, &IspSimulator::Prepare},    {'E', 2, &IspSimulator::Erase},
      {'C', 3, &IspSimulator::Copy},       {'I', 2, &IspSimulator::BlankCheck},
      {'M', 3, &IspSimulator::Compare},
  };
  for (const auto& entry : kCommands) {
    if (entry.letter != letter) continue;
    // A known letter with the wrong number of arguments gets kParamError, not kInvalidCommand.
    if (args.size() != entry.arguments) return Answer(kParamError);
    return (this->*entry.handler)(args);
  }
  // J and K answer return code 0 followed by their values, each on its own line.
  if (letter == 'J' && args.empty()) return Emit("0\r\n" + std::to_string(kPartId) + "\r\n");
  if (letter == 'K' && args.empty()) return Emit("0\r\n2\r\n12\r\n");
  // B only validates its arguments; nothing about the line changes.
  if (letter == 'B' && args.size() == 2) {
    if (!IsStandardBaud(args[0])) return Answer(kInvalidBaudRate);
    return Answer(args[1] == 1 || args[1] == 2 ? kSuccess : kInvalidStopBit);
  }
  Answer(letter == 'J' || letter == 'K' || letter == 'B' ? kParamError : kInvalidCommand);
}

void IspSimulator::Unlock(const std::vector<uint32_t>& args) {
  // Any other code leaves the lock as it was.
  if (args[0] != kUnlockCode) return Answer(kInvalidCode);
  unlocked_ = true;
  Answer(kSuccess);
}

void IspSimulator::Echo(const std::vector<uint32_t>& args) {
  // 0 turns echo off and 1 turns it on; anything else is refused and echo is unchanged.
  if (args[0] > 1) return Answer(kParamError);
  Answer(kSuccess);
  echo_ = args[0] == 1;
}

// Returns a pointer only when the whole range lies in flash or in RAM. With address 0x7FFFC and
// count 8, end is 0x80004, past flash and outside RAM, so the result is null. The 64-bit end keeps
// large counts from wrapping.
uint8_t* IspSimulator::Memory(uint32_t address, uint32_t count) {
  const uint64_t end = uint64_t{address} + count;
  if (end <= kFlashBytes) return flash_.data() + address;
  if (address >= kRamStart && end <= uint64_t{kRamStart} + kRamBytes) {
    return ram_.data() + (address - kRamStart);
  }
  return nullptr;
}

void IspSimulator::WriteToRam(const std::vector<uint32_t>& args) {
  const uint32_t address = args[0];
  const uint32_t count = args[1];
  // The checks run in order: address alignment, count alignment, range, then the busy fault. The
  // fault counter is spent only on a request that would otherwise succeed.
  if (address % 4 != 0) return Answer(kAddrError);
  if (count % 4 != 0) return Answer(kCountError);
  const uint64_t end = uint64_t{address} + count;
  // Writes must lie between kUserRamStart and the end of RAM, so an address of kRamStart itself is
  // refused.
  if (address < kUserRamStart || end > uint64_t{kRamStart} + kRamBytes) {
    return Answer(kAddrNotMapped);
  }
  if (faults_.refuseWrites > 0) {
    --faults_.refuseWrites;
    return Answer(kBusy);
  }
  Answer(kSuccess);
  // A zero count is answered success and leaves the loader in command mode.
  if (count == 0) return;
  state_ = State::kWriteData;
  writeAddress_ = address;
  writeCount_ = count;
  written_ = groupStart_ = 0;
  groupLines_ = 0;
  groupSum_ = 0;
  groupDamaged_ = false;
}

bool IspSimulator::AwaitsChecksum() const {
  return state_ == State::kWriteData && (groupLines_ == kLinesPerGroup || written_ == writeCount_);
}

void IspSimulator::HandleDataLine(const std::string& line) {
  received_.push_back({ReceivedLine::Kind::kData, line});
  ++groupLines_;
  auto bytes = DecodeDataLine(line);
  // The bytes that fit are still stored and summed, but the damage flag makes the group's checksum
  // be refused.
  if (written_ + bytes.size() > writeCount_) {
    groupDamaged_ = true;  // more than the command announced: kept out of RAM
    bytes.resize(writeCount_ - written_);
  }
  // The range lies inside the write window checked by WriteToRam, so the target is in RAM.
  uint8_t* target = Memory(writeAddress_ + written_, static_cast<uint32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), target);
  for (uint8_t b : bytes) groupSum_ += b;
  written_ += static_cast<uint32_t>(bytes.size());
}

// A refused group is forgotten: the host sends it again.
void IspSimulator::HandleChecksum(const std::string& line) {
  received_.push_back({ReceivedLine::Kind::kChecksum, line});
  // Refused checksums count too, so resendChecksums numbers attempts, not groups.
  const int number = checksumsSeen_++;
  const auto value = ParseNumber(line);
  // Refused on a bad number, a wrong sum, an overlong line, or a listed checksum number.
  const bool accepted =
      value && *value == groupSum_ && !groupDamaged_ && faults_.resendChecksums.count(number) == 0;
  if (accepted) {
    Emit("OK\r\n");
    groupStart_ = written_;
    if (written_ == writeCount_) state_ = State::kCommand;
  } else {
    Emit("RESEND\r\n");
    // Rewinding makes the resent group overwrite the same RAM bytes.
    written_ = groupStart_;
  }
  groupLines_ = 0;
  groupSum_ = 0;
  groupDamaged_ = false;
}

void IspSimulator::ReadMemory(const std::vector<uint32_t>& args) {
  // kAddrNotMapped covers any range that is not wholly inside flash or wholly inside RAM.
  if (args[0] % 4 != 0) return Answer(kAddrError);
  if (args[1] % 4 != 0) return Answer(kCountError);
  if (Memory(args[0], args[1]) == nullptr) return Answer(kAddrNotMapped);
  Answer(kSuccess);
  if (args[1] == 0) return;
  readAddress_ = args[0];
  readCount_ = args[1];
  readSent_ = readGroupStart_ = 0;
  state_ = State::kReadOut;
  SendReadGroup();
}

// 100 bytes go out as lines of 45, 45 and 10, then the decimal sum of all 100.
void IspSimulator::SendReadGroup() {
  readGroupStart_ = readSent_;
  uint32_t sum = 0;
  for (int line = 0; line < kLinesPerGroup && readSent_ < readCount_; ++line) {
    const uint32_t n = std::min(kBytesPerLine, readCount_ - readSent_);
    const uint8_t* bytes = Memory(readAddress_ + readSent_, n);
    for (uint32_t i = 0; i < n; ++i) sum += bytes[i];
    Emit(EncodeDataLine(bytes, n));
    readSent_ += n;
  }
  Emit(std::to_string(sum) + "\r\n");
}

void IspSimulator::HandleReadAnswer(const std::string& line) {
  if (line == "OK") {
    if (readSent_ == readCount_) {
      state_ = State::kCommand;
    } else {
      SendReadGroup();
    }
  } else if (line == "RESEND") {
    readSent_ = readGroupStart_;
    SendReadGroup();
  } else {
    state_ = State::kCommand;
  }
}

void IspSimulator::Prepare(const std::vector<uint32_t>& args) {
  // Needs no unlock. Each Prepare replaces the previous range, so only one range is ever prepared.
  if (args[0] > args[1] || args[1] > kLastSector) return Answer(kInvalidSector);
  preparedFirst_ = static_cast<int>(args[0]);
  preparedLast_ = static_cast<int>(args[1]);
  Answer(kSuccess);
}

// Nothing is prepared while preparedFirst_ is -1.
bool IspSimulator::SectorsPrepared(uint32_t first, uint32_t last) const {
  return preparedFirst_ >= 0 && static_cast<uint32_t>(preparedFirst_) <= first &&
         last <= static_cast<uint32_t>(preparedLast_);
}

// Clearing the range forces a fresh Prepare before every erase or copy.
void IspSimulator::FlashChanged() {
  preparedFirst_ = preparedLast_ = -1;
  if (flashChanged_) flashChanged_();
}

void IspSimulator::Erase(const std::vector<uint32_t>& args) {
  // The checks run in order: lock, sector range, preparation, then the busy fault.
  if (!unlocked_) return Answer(kCmdLocked);
  if (args[0] > args[1] || args[1] > kLastSector) return Answer(kInvalidSector);
  if (!SectorsPrepared(args[0], args[1])) return Answer(kSectorNotPrepared);
  if (faults_.refuseErases > 0) {
    --faults_.refuseErases;
    return Answer(kBusy);
  }
  const auto& first = devicelink::kFlashSectors[args[0]];
  const auto& last = devicelink::kFlashSectors[args[1]];
  // Erases from the first byte of the first sector through the last byte of the last sector, both
  // included.
  std::fill(flash_.begin() + first.first, flash_.begin() + last.last + 1, 0xFF);
  FlashChanged();
  Answer(kSuccess);
}

void IspSimulator::Copy(const std::vector<uint32_t>& args) {
  const uint32_t destination = args[0];
  const uint32_t source = args[1];
  const uint32_t count = args[2];
  if (!unlocked_) return Answer(kCmdLocked);
  // The destination must be 256-aligned, the source word-aligned, and the count 256, 512, 1024 or
  // 4096. The whole destination must lie in flash and the whole source in RAM.
  if (destination % 256 != 0) return Answer(kDstAddrError);
  if (source % 4 != 0) return Answer(kSrcAddrError);
  if (count != 256 && count != 512 && count != 1024 && count != 4096) return Answer(kCountError);
  if (uint64_t{destination} + count > devicelink::kFlashSize) return Answer(kDstAddrNotMapped);
  if (source < kRamStart || uint64_t{source} + count > uint64_t{kRamStart} + kRamBytes) {
    return Answer(kSrcAddrNotMapped);
  }
  // The prepared range must cover every sector the copy touches.
  const auto first = devicelink::SectorOf(destination);
  const auto last = devicelink::SectorOf(destination + count - 1);
  if (!SectorsPrepared(first->number, last->number)) return Answer(kSectorNotPrepared);
  if (faults_.refuseCopies > 0) {
    --faults_.refuseCopies;
    return Answer(kBusy);
  }
  uint32_t fromAddress = source;
  // Only sources at least 100 bytes above kRamStart are shifted, so the shifted read stays in RAM.
  if (faults_.misdirectCopies > 0 && source >= kRamStart + 100) {
    --faults_.misdirectCopies;
    fromAddress -= 100;  // as a copy command with a damaged digit would
  }
  const uint8_t* from = ram_.data() + (fromAddress - kRamStart);
  // ANDing means a copy can only clear bits, and only an erase sets them again.
  for (uint32_t i = 0; i < count; ++i) flash_[destination + i] &= from[i];
  FlashChanged();
  Answer(kSuccess);
}

void IspSimulator::BlankCheck(const std::vector<uint32_t>& args) {
  // Needs no unlock or preparation.
  if (args[0] > args[1] || args[1] > kLastSector) return Answer(kInvalidSector);
  const uint32_t start = devicelink::kFlashSectors[args[0]].first;
  const uint32_t end = devicelink::kFlashSectors[args[1]].last + 1;
  for (uint32_t a = start; a < end; a += 4) {
    // Bytes are read as little-endian 32-bit words.
    const uint32_t word = flash_[a] | flash_[a + 1] << 8 | flash_[a + 2] << 16 |
                          static_cast<uint32_t>(flash_[a + 3]) << 24;
    if (word != 0xFFFFFFFFu) {
      // Reports code 8, the offset of the first non-blank word from the start of the range, and
      // that word as a decimal number.
      return Emit("8\r\n" + std::to_string(a - start) + "\r\n" + std::to_string(word) + "\r\n");
    }
  }
  Answer(kSuccess);
}

void IspSimulator::Compare(const std::vector<uint32_t>& args) {
  // Either side may be flash or RAM. Both ranges are checked for the full count.
  if (args[0] % 4 != 0 || args[1] % 4 != 0) return Answer(kAddrError);
  if (args[2] % 4 != 0) return Answer(kCountError);
  const uint8_t* a = Memory(args[0], args[2]);
  const uint8_t* b = Memory(args[1], args[2]);
  if (a == nullptr || b == nullptr) return Answer(kAddrNotMapped);
  for (uint32_t i = 0; i < args[2]; i += 4) {
    if (!std::equal(a + i, a + i + 4, b + i)) {
      // Reports code 10 and the byte offset of the first differing word.
      return Emit("10\r\n" + std::to_string(i) + "\r\n");
    }
  }
  Answer(kSuccess);
}

void IspSimulator::Go(const std::string& line) {
  const auto words = SplitWords(line);
  // Needs exactly an address and A or T. Format errors are reported before the lock.
  if (words.size() != 3 || !ParseNumber(words[1]) || (words[2] != "A" && words[2] != "T")) {
    return Answer(kParamError);
  }
  if (!unlocked_) return Answer(kCmdLocked);
  Answer(kSuccess);
  // While running, all received bytes are ignored; only releasing DTR with RTS held returns to the
  // boot loader.
  state_ = State::kRunning;
}

}  // namespace signsim
