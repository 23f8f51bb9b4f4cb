#include "transfer/boot_loader.h"

#include <cctype>
#include <optional>
#include <utility>

#include "image/intel_hex_reader.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "transfer/boot_loader_text.h"

namespace devicelink {

namespace {

constexpr int kOutputQueueSize = 512;
constexpr int kInputQueueSize = 512;
constexpr int kSyncTimeout = 1;
constexpr int kLineTimeout = 3;
constexpr int kSyncAttempts = 10;
// A boot loader that echoes "?" but answers no command is in the middle of
// something only a reset ends; asking it more often does not help.
constexpr int kInBandAttempts = 2;
constexpr const char* kSynchronized = "Synchronized\r\n";
constexpr const char* kCrystalLine = "12000\r\n";
constexpr const char* kOk = "OK\r\n";
constexpr const char* kUnlock = "U 23130\r\n";
constexpr size_t kSyncSearchLength = 20;
constexpr size_t kMaxDrainBytes = 16384;
constexpr const char* kAwaitOk = "\"OK\"";
constexpr const char* kAwaitSuccess = "return code 0";

std::filesystem::path ConfigurationFolder() {
  const auto& path = settings::TheConfiguration().FilePath();
  if (path.has_parent_path()) return path.parent_path();
  std::error_code error;
  return std::filesystem::current_path(error);
}

// The count of a RAM write as the boot loader reads "W address count":
// nothing when the line is not one it would carry out.
std::optional<uint32_t> RamWriteCount(const std::string& body) {
  const auto words = SplitWords(body);
  if (words.size() != 3 || words[0] != "W") return std::nullopt;
  const auto address = ParseDecimal(words[1]);
  const auto count = ParseDecimal(words[2]);
  if (!address || !count || *address % 4 != 0 || *count % 4 != 0) return std::nullopt;
  return count;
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

// Settings the file lacks are named rather than tried: a line set up with
// -1 for its speed would only say that it cannot be opened.
bool BootLoader::Open(int portNumber) {
  if (open_) {
    Close();
    open_ = false;
  }
  openFailure_ = MissingKeysText(settings_);
  if (!openFailure_.empty()) {
    openFailure_ += ", so the serial line cannot be set up";
    return false;
  }
  SetParameters(settings_.bauds, settings_.dataBits, settings_.stopBits, settings_.parity);
  if (!Init(portNumber, kOutputQueueSize, kInputQueueSize)) {
    openFailure_ = OpenFailureText();
    return false;
  }
  open_ = true;
  Heard();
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

void BootLoader::Heard() {
  lastHeard_ = platform::TickMs();
  if (silenceShown_ != 0 && waitHook_) waitHook_("", 0);
  silenceShown_ = 0;
}

bool BootLoader::ReadChar(int timeoutNumber, uint8_t& c) {
  if (timeoutNumber < 0 || timeoutNumber >= static_cast<int>(settings_.timeouts.size())) {
    return false;
  }
  return ReadCharWithin(settings_.timeouts[static_cast<size_t>(timeoutNumber)], c);
}

// Besides its own limit, a wait ends once nothing has come from the sign
// for kSilenceLimitMs, and on a cancel. The wait hook hears of long waits.
bool BootLoader::ReadCharWithin(uint32_t limitMs, uint8_t& c) {
  if (!open_ || cancel_) return false;
  timedOut_ = false;
  const uint32_t start = platform::TickMs();
  bool got = false;
  for (;;) {
    const uint32_t before = platform::TickMs();
    int count = 1;
    if (Read(&c, count)) {
      Heard();
      got = true;
      break;
    }
    // A port whose reads return at once would make this loop spin (and a
    // clock that only moves when slept on stand still).
    if (platform::TickMs() == before) Wait(1);
    const uint32_t now = platform::TickMs();
    const uint32_t waited = now - start;
    if (waited >= limitMs || now - lastHeard_ >= kSilenceLimitMs) {
      timedOut_ = true;
      silent_ = silent_ || now - lastHeard_ >= kSilenceLimitMs;
      break;
    }
    if (cancel_) break;
    // The silence counts across reads: a sign that stays silent through
    // many short waits is shown waiting as much as one long wait.
    const uint32_t silence = now - lastHeard_;
    if (waitHook_ && silence >= kShowWaitAfterMs && silence - silenceShown_ >= kShowWaitAfterMs) {
      silenceShown_ = silence;
      waitHook_(awaited_, silence);
    }
  }
  // A silence that ended the try, or a cancel, ends the shown wait too.
  if (!got && (silent_ || cancel_) && silenceShown_ != 0 && waitHook_) {
    waitHook_("", 0);
    silenceShown_ = 0;
  }
  return got;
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

bool BootLoader::WriteText(const std::string& text) {
  if (Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()))) {
    return true;
  }
  lost_ = true;
  return Fail("the serial line did not take " + Shown(text));
}

bool BootLoader::Fail(std::string text) {
  failure_ = std::move(text);
  return false;
}

bool BootLoader::FailOnReply(const std::string& sent, const std::string& awaited) {
  return FailOnAnswer(sent, reply_, awaited);
}

bool BootLoader::FailOnEcho(const std::string& sent, const std::string& echoed) {
  return FailOnAnswer(sent, echoed, "its echo");
}

bool BootLoader::FailOnAnswer(const std::string& sent, const std::string& answer,
                              const std::string& awaited) {
  if (answer.empty()) return Fail("nothing answered " + Shown(sent) + " (awaited " + awaited + ")");
  return Fail("the boot loader answered " + Shown(answer) + " to " + Shown(sent) + " (awaited " +
              awaited + ")");
}

// Every line the boot loader took of the command gets its answer (a blank
// one gets none), so that no answer is later taken for an echo.
bool BootLoader::SendCommand(const std::string& text, bool expectReply, bool replyIsOk) {
  if (!open_) return Fail(openFailure_);
  const char* awaited = replyIsOk ? kAwaitOk : kAwaitSuccess;
  std::vector<std::string> taken;
  bool answered = true;
  reply_.clear();
  const Echo echo = SendTracked(text, [&](const std::string& received) {
    taken.push_back(received);
    if (!expectReply || LineBody(received).empty()) return true;
    Await("the answer to " + Shown(text));
    answered = ReadLine(reply_, kLineTimeout);
    return answered;
  });
  refusedCleanly_ = false;
  lastEchoChanged_ = echo != Echo::kSame;
  if (!answered) return FailOnReply(text, awaited);
  if (echo == Echo::kLost) return false;
  if (echo == Echo::kChanged) {
    AfterChangedCommand(taken);
    return false;
  }
  const bool accepted = replyIsOk ? reply_ == kOk : !reply_.empty() && reply_[0] == '0';
  refusedCleanly_ = !accepted;
  return accepted || FailOnReply(text, awaited);
}

// A damaged RAM write that the boot loader carried out leaves it waiting
// for the bytes it read in the line: they are sent (as zeros), so that it
// takes commands again. Any other damaged command that it answered may
// have answered with more than one line.
void BootLoader::AfterChangedCommand(const std::vector<std::string>& taken) {
  const bool carriedOut = !reply_.empty() && reply_[0] == '0';
  if (!carriedOut || taken.size() != 1) {
    DrainInput();
    return;
  }
  if (const auto count = RamWriteCount(std::string(LineBody(taken.front())))) {
    RamWriteMirror sign(*count);
    FinishRamWrite(sign);
  } else {
    DrainInput();
  }
}

// The answer to "?": "Synchronized" from a boot loader in its auto-baud; our
// "?" echoed back from one that already reads commands, which a line
// without modem lines cannot reset.
BootLoader::SyncAnswer BootLoader::ReadSyncAnswer(std::string& answer) {
  answer.clear();
  Await("\"Synchronized\" in answer to \"?\"");
  uint8_t c = 0;
  while (answer.size() < kMaxLineLength && ReadChar(kSyncTimeout, c)) {
    answer.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (answer.empty()) return SyncAnswer::kNothing;
  if (answer == "?") return SyncAnswer::kInCommandMode;
  const size_t start = answer.find('S');
  const bool found = start != std::string::npos && start < kSyncSearchLength;
  if (found && answer.compare(start, std::string::npos, kSynchronized) == 0) {
    answer.erase(0, start);
    return SyncAnswer::kSynchronized;
  }
  return SyncAnswer::kOther;
}

// Ends the line that our "?" began; a boot loader that reads commands
// answers it with a return code (it knows no command "?").
bool BootLoader::EnterCommandModeInBand() {
  std::string echo;
  Await("the answer to \"?\" ended as a command line");
  if (!WriteText("\r\n") || !ReadLine(echo, kLineTimeout) || !ReadLine(reply_, kLineTimeout)) {
    return false;
  }
  return !reply_.empty() && std::isdigit(static_cast<unsigned char>(reply_[0]));
}

// DTR is the chip's reset and RTS its boot request: a reset pulse, the
// pause for the program to stop, then reset released while the request is
// held. False when the modem lines could not be raised.
bool BootLoader::ResetIntoBootLoader() {
  SetDTR();
  Wait(200);
  ClearDTR();
  Wait(900);
  if (!SetDTR() || !SetRTS()) return false;
  Wait(100);
  ClearDTR();
  Wait(100);
  ClearRTS();
  PurgeBuffers();  // what a try that broke off left behind
  return true;
}

// A damaged "Synchronized" sends the boot loader back to its auto-baud, so
// the question is asked again, within the ten tries. A damaged crystal line
// may have set a wrong crystal frequency, which only a reset undoes: the
// boot loader is reset again, and is not taken on in-band until a whole
// exchange has passed.
bool BootLoader::Synchronise() {
  const bool resetLines = ResetIntoBootLoader();
  if (!open_) return Fail(openFailure_);
  if (!resetLines) return Fail("DTR and RTS could not be raised to start the boot loader");
  Heard();
  const uint8_t question = '?';
  std::string answer;
  int inBand = 0;
  int tries = 0;
  bool exchangeFailed = false;  // the last answer was "Synchronized", its exchange failed
  for (; tries < kSyncAttempts && !Stopped(); ++tries) {
    Wait(10);
    Write(&question, 1);
    exchangeFailed = false;
    switch (ReadSyncAnswer(answer)) {
      case SyncAnswer::kInCommandMode:
        if (crystalDamaged_) {
          return Fail(
              "the crystal frequency line reached the boot loader damaged, and a reset "
              "did not reach it: switch the sign off and on");
        }
        if (EnterCommandModeInBand()) return true;
        if (++inBand < kInBandAttempts) break;
        return Fail(
            "the boot loader echoes \"?\" but answers no command; it may be in the middle of a "
            "RAM write: switch the sign off and on");
      case SyncAnswer::kSynchronized:
        if (SendCommand(answer, true, true)) {
          if (SendCommand(kCrystalLine, true, true)) {
            crystalDamaged_ = false;
            return true;
          }
          if (lastEchoChanged_) {
            crystalDamaged_ = true;
            ResetIntoBootLoader();
          }
        }
        lost_ = false;
        DrainInput();
        exchangeFailed = true;
        break;
      case SyncAnswer::kNothing:
      case SyncAnswer::kOther:
        break;
    }
  }
  if (exchangeFailed) return false;  // its failure is the reason
  const std::string asked = " in " + std::to_string(tries) + (tries == 1 ? " try" : " tries");
  if (answer.empty()) return Fail("nothing answered \"?\"" + asked + " (awaited \"Synchronized\")");
  return Fail("the boot loader answered " + Shown(answer) + " to \"?\"" + asked +
              " (awaited \"Synchronized\")");
}

bool BootLoader::Unlock() {
  return SendCommand(kUnlock, true, false);
}

// An unlock that reached the boot loader damaged is sent again; one it
// refused as sent is not.
bool BootLoader::RepeatUnlock() {
  for (int attempt = 0; attempt < kMaxRepeats && !Stopped(); ++attempt) {
    if (Unlock()) return true;
    if (!lastEchoChanged_) return false;
    lost_ = false;
    DrainInput();
  }
  return false;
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
  const bool copied =
      SendCommand(Format("C %u %u %u\r\n", flashAddress, ramAddress, count), true, false);
  copyMayHaveRun_ = copyMayHaveRun_ || !refusedCleanly_;
  return copied;
}

void BootLoader::ResetToRun() {
  SetDTR();
  Wait(100);
  ClearDTR();
}

void BootLoader::LetEventsRun(const Progress& progress, size_t inBlock) {
  if (lineHook_) lineHook_(progress.before + inBlock, progress.total);
}

// A failed transfer of the same bytes to the same place goes on where the
// last one stopped: blocks compared in flash stay, and a sector is erased
// again only when it may hold a copy that was not compared.
void BootLoader::StartTransfer(Kind kind, const std::vector<Block>& blocks) {
  cancel_ = false;
  lost_ = false;
  silent_ = false;
  failure_.clear();
  Heard();
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> addresses;
  for (const Block& block : blocks) {
    bytes.insert(bytes.end(), block.bytes, block.bytes + kBlockSize);
    addresses.push_back(block.flashAddress);
  }
  const bool same = resume_ && resume_->kind == kind && resume_->bytes == bytes &&
                    resume_->addresses == addresses;
  if (!same) {
    resume_ = std::make_unique<Resume>();
    resume_->kind = kind;
    resume_->bytes = std::move(bytes);
    resume_->addresses = std::move(addresses);
    resume_->states.assign(blocks.size(), BlockState::kPending);
  }
  erased_ = resume_->erased;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (resume_->states[i] != BlockState::kUnknown) continue;
    const auto sector = SectorOf(blocks[i].flashAddress);
    if (!sector) continue;
    erased_[sector->number] = false;
    for (size_t j = 0; j < blocks.size(); ++j) {
      const auto other = SectorOf(blocks[j].flashAddress);
      if (other && other->number == sector->number) resume_->states[j] = BlockState::kPending;
    }
  }
}

// Every way a step fails keeps its reason; the last one is what failed the
// transfer (earlier ones were repeated away).
bool BootLoader::EndTransfer(bool succeeded) {
  if (succeeded) {
    failure_.clear();
    resume_.reset();
    return true;
  }
  if (failure_.empty()) failure_ = "the transfer failed";
  if (silent_) {
    failure_ = "the sign sent nothing for " + std::to_string(kSilenceLimitMs / 1000) +
               " seconds: " + failure_;
  }
  if (resume_) resume_->erased = erased_;
  return false;
}

bool BootLoader::Transfer(Kind kind, const std::vector<Block>& blocks, bool eventsPerLine) {
  StartTransfer(kind, blocks);
  if (!Synchronise() || !RepeatUnlock()) {
    if (kind == Kind::kFirmware) ResetToRun();
    return EndTransfer(false);
  }
  const size_t total = blocks.size() * kBlockSize;
  bool written = true;
  for (size_t i = 0; i < blocks.size() && written && !cancel_; ++i) {
    if (resume_->states[i] == BlockState::kVerified) continue;
    written =
        WriteBlock(blocks[i], resume_->states[i], eventsPerLine, Progress{i * kBlockSize, total});
  }
  ResetToRun();
  return EndTransfer(written || cancel_);
}

bool BootLoader::SendImage(bool configuration) {
  const uint32_t base = configuration ? kConfigurationBase : kImageBase;
  const uint32_t length = configuration ? kBlockSize : static_cast<uint32_t>(kDataAreaSize);
  std::vector<Block> blocks;
  for (uint32_t offset = 0; offset < length; offset += kBlockSize) {
    blocks.push_back(Block{base + offset, dataArea_.data() + offset});
  }
  return Transfer(configuration ? Kind::kConfiguration : Kind::kImage, blocks, true);
}

bool BootLoader::SendFirmware(const std::filesystem::path& hexFile) {
  IntelHexReader hex;
  if (!hex.Load(hexFile)) {
    cancel_ = false;
    Fail(hexFile.string() + " cannot be sent: " + hex.ErrorMessage());
    ResetToRun();
    return false;
  }
  std::vector<Block> blocks;
  for (int j = 0; j < IntelHexReader::BlockCount(); ++j) {
    if (hex.BlockHasData(j)) {
      blocks.push_back(Block{static_cast<uint32_t>(j) * kBlockSize, hex.BlockData(j).data()});
    }
  }
  return Transfer(Kind::kFirmware, blocks, false);
}

}  // namespace devicelink
