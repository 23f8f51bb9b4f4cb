#include "transfer/boot_loader.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "image/intel_hex_reader.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "transfer/serial_uu_line.h"

namespace devicelink {

namespace {

constexpr int kOutputQueueSize = 512;
constexpr int kInputQueueSize = 512;
constexpr int kSyncTimeout = 1;
constexpr int kLineTimeout = 3;
constexpr int kSyncAttempts = 10;
constexpr const char* kSynchronized = "Synchronized\r\n";
constexpr const char* kCrystalLine = "12000\r\n";
constexpr const char* kOk = "OK\r\n";
constexpr const char* kResend = "RESEND\r\n";
constexpr const char* kCompareError = "10\r\n";
constexpr const char* kUnlock = "U 23130\r\n";
constexpr size_t kSyncSearchLength = 20;
constexpr size_t kMaxDrainBytes = 16384;
constexpr const char* kNotOpen = "the serial port is not open";
constexpr const char* kAwaitEcho = "its echo";
constexpr const char* kAwaitOk = "\"OK\"";
constexpr const char* kAwaitSuccess = "return code 0";
// Added to the checksum of a group whose lines did not echo back unchanged:
// no group of at most 900 bytes can sum to it, so the boot loader asks for
// the group again instead of keeping bytes that arrived damaged.
constexpr uint32_t kRefusedSumOffset = 0x80000000u;

// A protocol line: the format's numbers, in decimal as the loader reads them.
template <typename... Numbers>
std::string Format(const char* format, Numbers... numbers) {
  char text[80];
  std::snprintf(text, sizeof text, format, numbers...);
  return text;
}

// A protocol line as a failure text shows it: in double quotes, without its
// CR LF, other control and 8-bit bytes written as escapes.
std::string Shown(const std::string& line) {
  const bool crLf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
  const size_t length = crLf ? line.size() - 2 : line.size();
  std::string text = "\"";
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text + "\"";
}

std::filesystem::path ConfigurationFolder() {
  const auto& path = settings::TheConfiguration().FilePath();
  if (path.has_parent_path()) return path.parent_path();
  std::error_code error;
  return std::filesystem::current_path(error);
}

}  // namespace

BootLoader::BootLoader()
    : BootLoader(ReadBootLoaderSettings(settings::TheConfiguration()), ConfigurationFolder()) {}

BootLoader::BootLoader(const BootLoaderSettings& settings,
                       const std::filesystem::path& startDirectory)
    : BootLoader(settings, startDirectory, platform::MakeSystemSerialLine()) {}

BootLoader::BootLoader(const BootLoaderSettings& settings,
                       const std::filesystem::path& startDirectory,
                       std::unique_ptr<platform::SerialLine> line)
    : SerialPort(std::move(line)), settings_(settings), dataArea_(kDataAreaSize, 0) {
  SetStartDirectory(startDirectory);
  Open(settings_.port);
}

BootLoader::BootLoader(const BootLoaderSettings& settings,
                       const std::filesystem::path& startDirectory, DeferOpen)
    : settings_(settings), dataArea_(kDataAreaSize, 0) {
  SetStartDirectory(startDirectory);
}

BootLoader::~BootLoader() {
  Close();
}

bool BootLoader::Open(int portNumber) {
  if (open_) {
    Close();
    open_ = false;
  }
  SetParameters(settings_.bauds, settings_.dataBits, settings_.stopBits, settings_.parity);
  if (!Init(portNumber, kOutputQueueSize, kInputQueueSize)) return false;
  open_ = true;
  SetTXTimeouts(static_cast<uint32_t>(settings_.txPerChar),
                static_cast<uint32_t>(settings_.txTotal));
  SetRXTimeouts(static_cast<uint32_t>(settings_.rxInterChar),
                static_cast<uint32_t>(settings_.rxPerChar),
                static_cast<uint32_t>(settings_.rxTotal));
  return true;
}

void BootLoader::Wait(uint32_t ms) {
  platform::CurrentClock().Sleep(ms);
}

bool BootLoader::ReadChar(int timeoutNumber, uint8_t& c) {
  if (!open_ || timeoutNumber < 0 || timeoutNumber >= static_cast<int>(settings_.timeouts.size())) {
    return false;
  }
  timedOut_ = false;
  const uint32_t limit = settings_.timeouts[static_cast<size_t>(timeoutNumber)];
  const uint32_t start = platform::TickMs();
  for (;;) {
    int count = 1;
    if (Read(&c, count)) return true;
    if (platform::TickMs() - start >= limit) {
      timedOut_ = true;
      return false;
    }
  }
}

bool BootLoader::ReadLine(std::string& line, int timeoutNumber) {
  line.clear();
  uint8_t c = 0;
  while (line.size() < kMaxLineLength) {
    if (!ReadChar(timeoutNumber, c)) return false;
    line.push_back(static_cast<char>(c));
    if (c == '\n') return true;
  }
  return false;
}

void BootLoader::DrainInput() {
  uint8_t c = 0;
  int count = 1;
  for (size_t n = 0; n < kMaxDrainBytes && open_ && Read(&c, count); ++n) count = 1;
}

bool BootLoader::Fail(std::string text) {
  failure_ = std::move(text);
  return false;
}

bool BootLoader::FailOnReply(const std::string& sent, const std::string& awaited) {
  if (reply_.empty()) return Fail("nothing answered " + Shown(sent) + " (awaited " + awaited + ")");
  return Fail("the boot loader answered " + Shown(reply_) + " to " + Shown(sent) + " (awaited " +
              awaited + ")");
}

BootLoader::LineEcho BootLoader::SendLine(const std::string& text) {
  if (!Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()))) {
    Fail("the serial line did not take " + Shown(text));
    return LineEcho::kOutOfStep;
  }
  if (!echo_) return LineEcho::kSame;
  const bool lineRead = ReadLine(reply_, kLineTimeout);
  if (lineRead && reply_ == text) return LineEcho::kSame;
  FailOnReply(text, kAwaitEcho);
  if (!lineRead) return LineEcho::kOutOfStep;
  // One whole line came back (CR LF at its end and no other line end): the
  // loader took one line, as we sent one, even if bytes of it were damaged
  // or lost.
  const bool oneLine = reply_.size() >= 2 && reply_.compare(reply_.size() - 2, 2, "\r\n") == 0 &&
                       reply_.find('\n') == reply_.size() - 1;
  return oneLine ? LineEcho::kDamaged : LineEcho::kOutOfStep;
}

// The answer is read even after a damaged echo, so that it is not taken for
// the echo of the next command.
bool BootLoader::SendCommand(const std::string& text, bool expectReply, bool replyIsOk) {
  if (!open_) return Fail(kNotOpen);
  const LineEcho echo = SendLine(text);
  if (echo == LineEcho::kOutOfStep) return false;
  const char* awaited = replyIsOk ? kAwaitOk : kAwaitSuccess;
  if (expectReply && !ReadLine(reply_, kLineTimeout)) return FailOnReply(text, awaited);
  if (echo != LineEcho::kSame) return false;
  const bool accepted = replyIsOk ? reply_ == kOk : !reply_.empty() && reply_[0] == '0';
  return accepted || FailOnReply(text, awaited);
}

bool BootLoader::Synchronise() {
  SetDTR();
  Wait(200);
  ClearDTR();
  Wait(900);
  std::string answer;
  const bool resetLines = SetDTR() && SetRTS();
  if (resetLines) {
    Wait(100);
    ClearDTR();
    Wait(100);
    ClearRTS();
    const uint8_t question = '?';
    for (int attempt = 0; attempt < kSyncAttempts; ++attempt) {
      Wait(10);
      Write(&question, 1);
      if (ReadLine(answer, kSyncTimeout)) break;
    }
  }
  if (!open_) return Fail(kNotOpen);
  if (!resetLines) return Fail("DTR and RTS could not be raised to start the boot loader");
  const size_t start = answer.find('S');
  const bool found = start != std::string::npos && start < kSyncSearchLength;
  if (!found || answer.substr(start) != kSynchronized) {
    if (answer.empty()) {
      return Fail("nothing answered \"?\" in " + std::to_string(kSyncAttempts) +
                  " tries (awaited \"Synchronized\")");
    }
    return Fail("the boot loader answered " + Shown(answer) +
                " to \"?\" (awaited \"Synchronized\")");
  }
  const std::string synchronized = answer.substr(start);
  return SendCommand(synchronized, true, true) && SendCommand(kCrystalLine, true, true);
}

bool BootLoader::Unlock() {
  return SendCommand(kUnlock, true, false);
}

bool BootLoader::WriteToRam(uint32_t address, uint32_t count) {
  if (count % 4 != 0) return false;
  return SendCommand(Format("W %u %u\r\n", address, count), true, false);
}

bool BootLoader::Prepare(uint32_t first, uint32_t last) {
  if (last < first) return false;
  return SendCommand(Format("P %u %u\r\n", first, last), true, false);
}

// A sector counts as erased only when the boot loader said so: copying into
// a sector that was not erased would leave its old bits mixed into the new
// ones while the copy itself reports success.
bool BootLoader::Erase(uint32_t first, uint32_t last) {
  if (last < first) return false;
  if (!SendCommand(Format("E %u %u\r\n", first, last), true, false)) return false;
  for (uint32_t s = first; s <= last && s < erased_.size(); ++s) erased_[s] = true;
  return true;
}

bool BootLoader::CopyToFlash(uint32_t flashAddress, uint32_t ramAddress, uint32_t count) {
  const bool sizeOk = count == 256 || count == 512 || count == 1024 || count == 4096;
  if (!sizeOk || flashAddress % count != 0) return false;
  if (const auto sector = SectorOf(flashAddress)) {
    const uint32_t s = sector->number;
    if (!erased_[s]) {
      Prepare(s, s);
      if (!Erase(s, s)) return false;
    }
    Prepare(s, s);
  }
  return SendCommand(Format("C %u %u %u\r\n", flashAddress, ramAddress, count), true, false);
}

BootLoader::LineEcho BootLoader::SendDataLine(const uint8_t* bytes, int count, uint32_t& sum) {
  for (int i = 0; i < count; ++i) sum += bytes[i];
  if (!open_) return LineEcho::kOutOfStep;
  return SendLine(EncodeUuLine(bytes, count));
}

bool BootLoader::SendChecksum(uint32_t sum) {
  return AnswerToChecksum(sum) == ChecksumAnswer::kAccepted;
}

BootLoader::ChecksumAnswer BootLoader::AnswerToChecksum(uint32_t sum) {
  if (!open_) {
    Fail(kNotOpen);
    return ChecksumAnswer::kOutOfStep;
  }
  const std::string line = Format("%u\r\n", sum);
  if (SendLine(line) == LineEcho::kOutOfStep) return ChecksumAnswer::kOutOfStep;
  const bool answered = ReadLine(reply_, kLineTimeout);
  if (answered && reply_ == kOk) return ChecksumAnswer::kAccepted;
  FailOnReply(line, kAwaitOk);
  return answered && reply_ == kResend ? ChecksumAnswer::kResend : ChecksumAnswer::kOutOfStep;
}

void BootLoader::ResetToRun() {
  SetDTR();
  Wait(100);
  ClearDTR();
}

void BootLoader::StartTransfer() {
  cancel_ = false;
  erased_.fill(false);
  failure_.clear();
}

// Every way a step fails keeps its reason; the last one is what failed the
// transfer (earlier ones were repeated away).
bool BootLoader::EndTransfer(bool succeeded) {
  if (succeeded) {
    failure_.clear();
  } else if (failure_.empty()) {
    failure_ = "the transfer failed";
  }
  return succeeded;
}

void BootLoader::LetEventsRun(const Progress& progress, size_t inBlock) {
  if (lineHook_) lineHook_(progress.before + inBlock, progress.total);
}

// One block into the RAM buffer, 45 bytes a line, a checksum after every 20
// lines and after the last; a checksum answered RESEND sends the group
// again from the last accepted one. A group with a damaged echo gets a sum
// the loader cannot accept, so that damaged bytes never stay in RAM. False
// when cancelled, refused too often, or out of step with the loader.
bool BootLoader::SendBlock(const uint8_t* block, bool eventsPerLine, const Progress& progress) {
  const int size = static_cast<int>(kBlockSize);
  int lastGood = -kUuBytesPerLine;
  int position = 0;
  int lines = 0;
  uint32_t sum = 0;
  bool damaged = false;
  int refusals = 0;
  while (position < size && !cancel_) {
    if (eventsPerLine) LetEventsRun(progress, static_cast<size_t>(position));
    const int n = std::min(kUuBytesPerLine, size - position);
    const LineEcho echo = SendDataLine(block + position, n, sum);
    if (echo == LineEcho::kOutOfStep) return false;
    damaged = damaged || echo == LineEcho::kDamaged;
    if (++lines == kLinesPerChecksum || position + kUuBytesPerLine > size) {
      lines = 0;
      LetEventsRun(progress, static_cast<size_t>(position + n));
      const ChecksumAnswer answer = AnswerToChecksum(damaged ? sum + kRefusedSumOffset : sum);
      if (answer == ChecksumAnswer::kOutOfStep) return false;
      if (answer == ChecksumAnswer::kAccepted) {
        lastGood = position;
        refusals = 0;
      } else if (++refusals > kMaxChecksumRefusals) {
        return Fail(failure_ + ", " + std::to_string(refusals) + " times in a row");
      } else {
        position = lastGood;
      }
      sum = 0;
      damaged = false;
    }
    position += kUuBytesPerLine;
  }
  return !cancel_;
}

bool BootLoader::RepeatWriteToRam() {
  for (int attempt = 0; attempt < kMaxRepeats && !cancel_; ++attempt) {
    if (WriteToRam(kRamBuffer, kBlockSize)) return true;
    DrainInput();
  }
  return false;
}

bool BootLoader::RepeatCopyToFlash(uint32_t flashAddress) {
  for (int attempt = 0; attempt < kMaxRepeats && !cancel_; ++attempt) {
    if (CopyToFlash(flashAddress, kRamBuffer, kBlockSize)) return VerifyCopy(flashAddress);
    DrainInput();
  }
  return false;
}

// A copy command damaged on the line can still be one the loader carries out
// (a RAM address off by a multiple of four is as valid as ours), and flash
// bits it cleared stay cleared through the repeated copy. So the loader
// compares the block in flash with the RAM buffer; a difference fails the
// transfer, whose next try erases the sector again.
bool BootLoader::VerifyCopy(uint32_t flashAddress) {
  const std::string compare = Format("M %u %u %u\r\n", flashAddress, kRamBuffer, kBlockSize);
  for (int attempt = 0; attempt < kMaxRepeats && !cancel_; ++attempt) {
    if (SendCommand(compare, true, false)) return true;
    const bool differs = reply_ == kCompareError;
    DrainInput();
    if (differs) {
      return Fail("the flash at " + std::to_string(flashAddress) +
                  " differs from the block sent: " + failure_);
    }
  }
  return false;
}

// False when the block could not be written; a cancel is not a failure.
bool BootLoader::WriteBlock(const uint8_t* block, uint32_t flashAddress, bool eventsPerLine,
                            const Progress& progress) {
  if (!RepeatWriteToRam()) return cancel_;
  if (!eventsPerLine) LetEventsRun(progress, 0);
  if (!SendBlock(block, eventsPerLine, progress)) return cancel_;
  return RepeatCopyToFlash(flashAddress) || cancel_;
}

bool BootLoader::SendImage(bool configuration) {
  StartTransfer();
  if (!Synchronise() || !Unlock()) return EndTransfer(false);
  const uint32_t base = configuration ? kConfigurationBase : kImageBase;
  const uint32_t length = configuration ? kBlockSize : static_cast<uint32_t>(kDataAreaSize);
  bool written = true;
  for (uint32_t offset = 0; offset < length && !cancel_ && written; offset += kBlockSize) {
    written = WriteBlock(dataArea_.data() + offset, base + offset, true, Progress{offset, length});
  }
  ResetToRun();
  return EndTransfer(written);
}

bool BootLoader::SendFirmware(const std::filesystem::path& hexFile) {
  StartTransfer();
  IntelHexReader hex;
  bool ok = hex.Load(hexFile) || Fail(hexFile.string() + " cannot be sent: " + hex.ErrorText());
  ok = ok && Synchronise() && Unlock();
  if (ok) {
    size_t total = 0;
    for (int j = 0; j < IntelHexReader::BlockCount(); ++j) {
      if (hex.BlockHasData(j)) total += kBlockSize;
    }
    size_t sent = 0;
    for (int j = 0; j < IntelHexReader::BlockCount() && !cancel_ && ok; ++j) {
      if (!hex.BlockHasData(j)) continue;
      ok = WriteBlock(hex.BlockData(j).data(), static_cast<uint32_t>(j) * kBlockSize, false,
                      Progress{sent, total});
      sent += kBlockSize;
    }
  }
  ResetToRun();
  return EndTransfer(ok);
}

}  // namespace devicelink
