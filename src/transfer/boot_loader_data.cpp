// The lines and blocks of a transfer: each line's echo followed line by
// line, RAM writes kept in step with the boot loader's own count, and the
// copy of each block into flash with its compare.
#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "transfer/boot_loader.h"
#include "transfer/boot_loader_text.h"
#include "transfer/serial_uu_line.h"

namespace devicelink {

namespace {

constexpr int kLineTimeout = 3;
// Once an echo has begun, its bytes follow one another at the line's pace;
// a longer gap means bytes were lost.
constexpr uint32_t kEchoGapMs = 250;
// Line feeds sent to end a line whose own line feed the boot loader did not
// receive, before the line is given up.
constexpr int kMaxLineEndings = 3;
// Lines of a group that went wrong are sent again in halves, down to this.
constexpr int kMinLineBytes = 3;
constexpr const char* kOk = "OK\r\n";
constexpr const char* kResend = "RESEND\r\n";
constexpr const char* kCompareError = "10\r\n";
// A checksum no group can have (20 lines of 45 bytes sum to 229500 at
// most), whose digits stay a number that large if one bit of it is
// damaged: the boot loader refuses the group and asks for it again.
constexpr uint32_t kRefusedSum = 3999999999u;
constexpr std::array<uint8_t, kUuBytesPerLine> kZeros{};

}  // namespace

// Reads the echo byte by byte and hands each line the boot loader took (as
// it received it, line feed included) to `took`, which reads the answer
// that line gets. The echo is as long as the line: a line feed lost on the
// way leaves the boot loader inside the line, so it is sent again on its
// own; one made on the way splits the line in two.
BootLoader::Echo BootLoader::SendTracked(const std::string& text, const LineTaken& took) {
  if (!WriteText(text)) return Echo::kLost;
  if (!echo_) return took(text) ? Echo::kSame : Echo::kLost;
  std::string echoed;
  std::string current;
  size_t awaited = text.size();
  const uint32_t answerLimit = settings_.timeouts[kLineTimeout];
  for (int endings = 0;;) {
    Await("the echo of " + Shown(text));
    uint8_t c = 0;
    while (awaited > 0 &&
           ReadCharWithin(echoed.empty() ? answerLimit : std::min(answerLimit, kEchoGapMs), c)) {
      --awaited;
      echoed.push_back(static_cast<char>(c));
      current.push_back(static_cast<char>(c));
      if (c == '\n') {
        if (!took(current)) {
          lost_ = true;
          return Echo::kLost;
        }
        current.clear();
      } else if (current.size() >= kMaxLineLength) {
        break;
      }
    }
    if (echoed.empty()) {
      lost_ = true;
      FailOnEcho(text, echoed);
      return Echo::kLost;
    }
    if (current.empty()) break;
    if (++endings > kMaxLineEndings || current.size() >= kMaxLineLength || !WriteText("\n")) {
      lost_ = true;
      FailOnEcho(text, echoed);
      return Echo::kLost;
    }
    awaited = 1;
  }
  if (echoed == text) return Echo::kSame;
  FailOnEcho(text, echoed);
  return Echo::kChanged;
}

// Sends the bytes of a RAM write the boot loader is waiting for, following
// its count: a group whose lines all came back unchanged gets its sum, any
// other group a sum it refuses, and a refused group goes again from the
// last accepted one, in shorter lines while damage keeps coming. kInexact
// when the boot loader accepted a group this side did not vouch for (its
// RAM may hold damaged bytes); `data` null sends zeros.
BootLoader::DataResult BootLoader::SendRamData(RamWriteMirror& sign, const uint8_t* data,
                                               bool eventsPerLine, const Progress& progress) {
  uint32_t position = sign.Accepted();
  uint32_t sum = 0;
  bool groupExact = sign.Lines() == 0 && sign.Written() == sign.Accepted();
  bool ramExact = true;
  bool takenAfterEnd = false;
  int refusals = 0;
  int lineBytes = kUuBytesPerLine;
  while (!sign.Done()) {
    if (cancel_) return DataResult::kCancelled;
    if (Stopped()) return DataResult::kFailed;
    const bool checksum = sign.AwaitsChecksum();
    bool vouched = false;
    std::string line;
    if (checksum) {
      LetEventsRun(progress, position);
      vouched = groupExact && position == sign.Written();
      line = Format("%u\r\n", vouched ? sum : kRefusedSum);
    } else {
      if (eventsPerLine) LetEventsRun(progress, position);
      const bool ours = position < sign.Count();
      const uint32_t from = ours ? position : sign.Written();
      const int n = static_cast<int>(std::min<uint32_t>(
          static_cast<uint32_t>(ours ? lineBytes : kUuBytesPerLine), sign.Count() - from));
      const uint8_t* bytes = data != nullptr && ours ? data + position : kZeros.data();
      line = EncodeUuLine(bytes, n);
      if (ours) {
        for (int i = 0; i < n; ++i) sum += bytes[i];
        position += static_cast<uint32_t>(n);
      } else {
        groupExact = false;  // the boot loader counts fewer bytes than were sent
      }
    }
    const Echo echo = SendTracked(line, [&](const std::string& received) {
      if (sign.Done()) {
        takenAfterEnd = true;  // a piece of a line read as a command
        return true;
      }
      if (!sign.AwaitsChecksum()) {
        sign.TakeDataLine(LineBody(received));
        if (received != line) groupExact = false;
        return true;
      }
      Await("the answer to the checksum " + Shown(received));
      if (!ReadLine(reply_, kLineTimeout)) {
        FailOnReply(received, "\"OK\" or \"RESEND\"");
        return false;
      }
      const bool ourSum = checksum && vouched && received == line;
      if (reply_ == kOk) {
        ramExact = ramExact && ourSum;
        sign.Accept();
        refusals = 0;
        lineBytes = std::min(kUuBytesPerLine, lineBytes * 2);
      } else if (reply_ == kResend) {
        if (!ourSum) lineBytes = std::max(kMinLineBytes, lineBytes / 2);
        sign.Refuse();
        ++refusals;
      } else {
        FailOnReply(received, "\"OK\" or \"RESEND\"");
        return false;
      }
      position = sign.Accepted();
      sum = 0;
      groupExact = true;
      return true;
    });
    if (echo == Echo::kLost) return DataResult::kFailed;
    if (refusals > kMaxChecksumRefusals) {
      Fail("the boot loader refused the lines from RAM offset " + std::to_string(position) + " " +
           std::to_string(refusals) + " times in a row (bytes damaged on the line)");
      return DataResult::kFailed;
    }
  }
  if (takenAfterEnd) DrainInput();
  return ramExact ? DataResult::kExact : DataResult::kInexact;
}

// Leaves a RAM write that cannot be finished as meant with zeros, so that
// the boot loader takes commands again; the reason of the failure stays.
void BootLoader::FinishRamWrite(RamWriteMirror& sign) {
  if (sign.Done() || Stopped()) return;
  const std::string reason = failure_;
  if (sign.Count() <= kDataAreaSize) SendRamData(sign, nullptr, false, Progress{});
  failure_ = reason;
  // Still inside the write: only a reset brings the boot loader back.
  if (!sign.Done()) lost_ = true;
}

bool BootLoader::RepeatWriteToRam() {
  for (int attempt = 0; attempt < kMaxRepeats && !Stopped(); ++attempt) {
    if (WriteToRam(kRamBuffer, kBlockSize)) return true;
    DrainInput();
  }
  return false;
}

// A copy that was refused as sent changed nothing; any other may have.
bool BootLoader::RepeatCopyToFlash(uint32_t flashAddress, BlockState& state) {
  copyMayHaveRun_ = false;
  for (int attempt = 0; attempt < kMaxRepeats && !Stopped(); ++attempt) {
    const bool copied = CopyToFlash(flashAddress, kRamBuffer, kBlockSize);
    if (copyMayHaveRun_) state = BlockState::kUnknown;
    if (copied) return VerifyCopy(flashAddress);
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
  for (int attempt = 0; attempt < kMaxRepeats && !Stopped(); ++attempt) {
    if (SendCommand(compare, true, false)) return true;
    // A compare that reached the boot loader damaged compared something
    // else: only its answer to the command as sent counts.
    const bool differs = !lastEchoChanged_ && reply_ == kCompareError;
    DrainInput();
    if (differs) {
      return Fail("the flash at " + std::to_string(flashAddress) +
                  " differs from the block sent: " + failure_);
    }
  }
  return false;
}

// False when the transfer must end (a cancel is told by cancel_). A block
// the boot loader may hold damaged bytes of is written into RAM again; a
// block whose copy was sent counts as unknown in flash until it compared.
bool BootLoader::WriteBlock(const Block& block, BlockState& state, bool eventsPerLine,
                            const Progress& progress) {
  for (int write = 0; write < kMaxRepeats && !Stopped(); ++write) {
    if (!RepeatWriteToRam()) return false;
    if (!eventsPerLine) LetEventsRun(progress, 0);
    RamWriteMirror sign(kBlockSize);
    const DataResult result = SendRamData(sign, block.bytes, eventsPerLine, progress);
    if (result == DataResult::kCancelled) return false;
    if (result == DataResult::kFailed) {
      FinishRamWrite(sign);
      return false;
    }
    if (result == DataResult::kInexact) continue;
    if (!RepeatCopyToFlash(block.flashAddress, state)) return false;
    state = BlockState::kVerified;
    return true;
  }
  if (Stopped()) return false;
  return Fail("the boot loader kept damaged bytes of the block for " +
              std::to_string(block.flashAddress) + " " + std::to_string(kMaxRepeats) +
              " times in a row");
}

}  // namespace devicelink
