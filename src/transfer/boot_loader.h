#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/image_linker.h"
#include "platform/serial_line.h"
#include "transfer/boot_loader_sectors.h"
#include "transfer/boot_loader_settings.h"
#include "transfer/ram_write_mirror.h"
#include "transfer/serial_port.h"

namespace devicelink {

// Drives the sign's LPC213x boot loader over the serial line: resets the
// chip into its boot loader (DTR is its reset, RTS its boot request),
// synchronises, writes 4096-byte blocks into RAM as UU-encoded lines with
// checksums, has each block copied into flash and compared, and resets the
// chip to run. The port is opened by the constructor, on the line it is
// given (the machine's own by default), and stays open until destruction.
//
// Damage on the line is mended where it happens: the echo of every line
// shows what the boot loader received, so a group with a damaged line gets
// a checksum it refuses and goes again (in shorter lines while damage
// keeps coming), a line whose end was lost is ended for it, and a write it
// took differently is followed to its end. A transfer that fails keeps the
// blocks already compared in flash, and the next transfer of the same bytes
// goes on from the block that failed.
class BootLoader : public SerialPort {
 public:
  // The data area holds what the linker builds.
  static constexpr size_t kDataAreaSize = ImageLinker::kDataAreaSize;
  static constexpr uint32_t kRamBuffer = 0x40000200;
  static constexpr uint32_t kBlockSize = 4096;
  static constexpr uint32_t kImageBase = 0x30000;
  static constexpr uint32_t kConfigurationBase = 0x1000;
  static constexpr int kLinesPerChecksum = RamWriteMirror::kLinesPerGroup;
  // A refused RAM write or copy is repeated at most this often before the
  // transfer gives up; a group is refused at most kMaxChecksumRefusals
  // times in a row.
  static constexpr int kMaxRepeats = 8;
  static constexpr int kMaxChecksumRefusals = 24;
  static constexpr size_t kMaxLineLength = 256;
  // A sign that sends nothing for this long fails the transfer, whatever
  // the configured time-outs.
  static constexpr uint32_t kSilenceLimitMs = 8000;
  // Waits longer than this are reported to the wait hook, about once a
  // second.
  static constexpr uint32_t kShowWaitAfterMs = 1000;

  // Called between data lines and before each checksum (where a window lets
  // its pending events run): bytes of the transfer sent so far and in all.
  using LineHook = std::function<void(size_t sent, size_t total)>;
  // Called on the transfer's thread while the sign has been silent for
  // longer than kShowWaitAfterMs, about once a second: what is awaited and
  // how long the silence has lasted; then once with an empty text when the
  // sign is heard again.
  using WaitHook = std::function<void(const std::string& awaited, uint32_t waitedMs)>;

  // Settings from the process-wide configuration; the start directory is
  // the configuration file's folder.
  BootLoader();
  BootLoader(const BootLoaderSettings& settings, const std::filesystem::path& startDirectory);
  BootLoader(const BootLoaderSettings& settings, const std::filesystem::path& startDirectory,
             std::unique_ptr<platform::SerialLine> line);
  ~BootLoader() override;

  // Sends the data area: the device image to flash sector 13 (false) or its
  // first 4096 bytes, the configuration block, to sector 1 (true). True
  // when every block was written, or after a cancel.
  bool SendImage(bool configuration);
  // Sends every block of an Intel HEX file that holds data.
  bool SendFirmware(const std::filesystem::path& hexFile);
  void Cancel() { cancel_ = true; }
  bool Cancelled() const { return cancel_; }

  uint8_t* DataArea() { return dataArea_.data(); }
  static constexpr size_t DataAreaSize() { return kDataAreaSize; }
  void SetLineHook(LineHook hook) { lineHook_ = std::move(hook); }
  void SetWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }
  const BootLoaderSettings& LoaderSettings() const { return settings_; }

  // The protocol's steps, in the order a transfer uses them.
  bool Open(int portNumber);
  bool ReadChar(int timeoutNumber, uint8_t& c);
  bool ReadLine(std::string& line, int timeoutNumber);
  bool SendCommand(const std::string& text, bool expectReply, bool replyIsOk);
  bool Synchronise();
  bool Unlock();
  bool WriteToRam(uint32_t address, uint32_t count);
  bool Prepare(uint32_t first, uint32_t last);
  bool Erase(uint32_t first, uint32_t last);
  bool CopyToFlash(uint32_t flashAddress, uint32_t ramAddress, uint32_t count);
  void ResetToRun();

  const std::string& Reply() const { return reply_; }
  bool TimedOut() const { return timedOut_; }
  // Why the last transfer failed, in plain English: what was sent, what
  // came back (or that nothing did) and what was awaited; why the port
  // could not be opened. Empty after a transfer that succeeded or was
  // cancelled.
  const std::string& LastFailure() const { return failure_; }
  // Why the port is not open (empty while it is).
  const std::string& OpenFailure() const { return openFailure_; }
  bool SectorErased(uint32_t sector) const { return sector < erased_.size() && erased_[sector]; }

  // For a subclass that overrides the port's operations, which the base
  // constructor cannot reach: the port stays closed until the subclass calls
  // Open. To put another line behind the port, give the line instead.
  struct DeferOpen {};
  BootLoader(const BootLoaderSettings& settings, const std::filesystem::path& startDirectory,
             DeferOpen);

 private:
  struct Progress {
    size_t before = 0;  // bytes of the transfer sent before this block
    size_t total = 0;
  };
  // One block of a transfer and where it goes.
  struct Block {
    uint32_t flashAddress;
    const uint8_t* bytes;
  };
  enum class Kind { kImage, kConfiguration, kFirmware };
  // What became of a block in flash: not copied yet, copied but not
  // compared (its sector may hold bits that only an erase sets again), or
  // compared equal.
  enum class BlockState { kPending, kUnknown, kVerified };
  // What a failed transfer leaves for the next one of the same bytes.
  struct Resume {
    Kind kind = Kind::kImage;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> addresses;
    std::vector<BlockState> states;
    std::array<bool, kFlashSectorCount + 1> erased{};
  };
  // How the boot loader took a line written to it, as its echo shows.
  enum class Echo {
    kSame,     // the line itself
    kChanged,  // other lines: damaged, cut or joined; each was followed
    kLost,     // no echo, or one that leaves its state unknown
  };
  using LineTaken = std::function<bool(const std::string& received)>;
  enum class DataResult { kExact, kInexact, kCancelled, kFailed };
  enum class SyncAnswer { kNothing, kSynchronized, kInCommandMode, kOther };

  // Transfers (boot_loader.cpp).
  bool Transfer(Kind kind, const std::vector<Block>& blocks, bool eventsPerLine);
  void StartTransfer(Kind kind, const std::vector<Block>& blocks);
  bool EndTransfer(bool succeeded);
  bool Stopped() const { return cancel_ || lost_ || silent_; }
  // Keeps `text` as the reason of a failure; always false.
  bool Fail(std::string text);
  // "nothing answered" or "the boot loader answered", as the reply shows.
  bool FailOnReply(const std::string& sent, const std::string& awaited);
  bool FailOnEcho(const std::string& sent, const std::string& echoed);
  bool FailOnAnswer(const std::string& sent, const std::string& answer, const std::string& awaited);
  void Wait(uint32_t ms);
  void LetEventsRun(const Progress& progress, size_t inBlock);
  bool ReadCharWithin(uint32_t limitMs, uint8_t& c);
  void Await(std::string what) { awaited_ = std::move(what); }
  void Heard();
  // Reads and drops whatever the boot loader still sends, so that the next
  // answer read is the answer to the next command.
  void DrainInput();
  bool WriteText(const std::string& text);
  SyncAnswer ReadSyncAnswer(std::string& answer);
  bool EnterCommandModeInBand();
  bool ResetIntoBootLoader();
  bool RepeatUnlock();
  void AfterChangedCommand(const std::vector<std::string>& taken);

  // Lines and blocks (boot_loader_data.cpp).
  Echo SendTracked(const std::string& text, const LineTaken& took);
  DataResult SendRamData(RamWriteMirror& sign, const uint8_t* data, bool eventsPerLine,
                         const Progress& progress);
  void FinishRamWrite(RamWriteMirror& sign);
  bool RepeatWriteToRam();
  bool RepeatCopyToFlash(uint32_t flashAddress, BlockState& state);
  bool VerifyCopy(uint32_t flashAddress);
  bool WriteBlock(const Block& block, BlockState& state, bool eventsPerLine,
                  const Progress& progress);

  BootLoaderSettings settings_;
  bool open_ = false;
  bool timedOut_ = false;
  std::string reply_;
  bool echo_ = true;
  std::array<bool, kFlashSectorCount + 1> erased_{};
  std::atomic<bool> cancel_{false};
  bool lost_ = false;    // the boot loader's state is no longer known
  bool silent_ = false;  // nothing came for kSilenceLimitMs
  // Of the last command: its echo was not the command; it was refused as
  // sent (so not carried out).
  bool lastEchoChanged_ = false;
  bool refusedCleanly_ = false;
  bool copyMayHaveRun_ = false;  // a copy command may have been carried out
  bool crystalDamaged_ = false;  // until a whole synchronisation passes
  uint32_t lastHeard_ = 0;
  uint32_t silenceShown_ = 0;  // the silence last told to the wait hook
  std::string awaited_;
  std::vector<uint8_t> dataArea_;
  LineHook lineHook_;
  WaitHook waitHook_;
  std::string failure_;
  std::string openFailure_;
  std::unique_ptr<Resume> resume_;
};

}  // namespace devicelink
