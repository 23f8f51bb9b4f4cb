#pragma once

#include <array>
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
#include "transfer/serial_port.h"

namespace devicelink {

// Drives the sign's LPC213x boot loader over the serial line: resets the
// chip into its boot loader (DTR is its reset, RTS its boot request),
// synchronises, writes 4096-byte blocks into RAM as UU-encoded lines with
// checksums, has each block copied into flash, and resets the chip to run.
// The port is opened by the constructor, on the line it is given (the
// machine's own by default), and stays open until destruction.
class BootLoader : public SerialPort {
 public:
  // The data area holds what the linker builds.
  static constexpr size_t kDataAreaSize = ImageLinker::kDataAreaSize;
  static constexpr uint32_t kRamBuffer = 0x40000200;
  static constexpr uint32_t kBlockSize = 4096;
  static constexpr uint32_t kImageBase = 0x30000;
  static constexpr uint32_t kConfigurationBase = 0x1000;
  static constexpr int kLinesPerChecksum = 20;
  // A refused RAM write or copy is repeated, and a refused checksum group
  // sent again, at most this often before the transfer gives up; the
  // caller's retry then starts over with a reset.
  static constexpr int kMaxRepeats = 8;
  static constexpr int kMaxChecksumRefusals = 24;
  static constexpr size_t kMaxLineLength = 256;

  // Called between data lines and before each checksum (where a window lets
  // its pending events run): bytes of the transfer sent so far and in all.
  using LineHook = std::function<void(size_t sent, size_t total)>;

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
  // How a line came back from the boot loader: unchanged, damaged (still
  // one whole line, so the loader counts lines as we do) or out of step
  // (no line end, or one at another place: the loader's count of lines or
  // bytes may now differ from ours, and only a reset brings it back).
  enum class LineEcho { kSame, kDamaged, kOutOfStep };
  enum class ChecksumAnswer { kAccepted, kResend, kOutOfStep };

  LineEcho SendDataLine(const uint8_t* bytes, int count, uint32_t& sum);
  bool SendChecksum(uint32_t sum);
  ChecksumAnswer AnswerToChecksum(uint32_t sum);
  void ResetToRun();

  const std::string& Reply() const { return reply_; }
  bool TimedOut() const { return timedOut_; }
  // Why the last transfer failed, in plain English: what was sent, what
  // came back (or that nothing did) and what was awaited. Empty after a
  // transfer that succeeded or was cancelled.
  const std::string& LastFailure() const { return failure_; }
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

  void StartTransfer();
  bool EndTransfer(bool succeeded);
  // Keeps `text` as the reason of a failure; always false.
  bool Fail(std::string text);
  // "nothing answered" or "the boot loader answered", as the reply shows.
  bool FailOnReply(const std::string& sent, const std::string& awaited);
  void Wait(uint32_t ms);
  void LetEventsRun(const Progress& progress, size_t inBlock);
  // Reads and drops whatever the boot loader still sends, so that the next
  // answer read is the answer to the next command.
  void DrainInput();
  LineEcho SendLine(const std::string& text);
  bool RepeatWriteToRam();
  bool RepeatCopyToFlash(uint32_t flashAddress);
  bool VerifyCopy(uint32_t flashAddress);
  bool SendBlock(const uint8_t* block, bool eventsPerLine, const Progress& progress);
  bool WriteBlock(const uint8_t* block, uint32_t flashAddress, bool eventsPerLine,
                  const Progress& progress);

  BootLoaderSettings settings_;
  bool open_ = false;
  bool timedOut_ = false;
  std::string reply_;
  bool echo_ = true;
  std::array<bool, kFlashSectorCount + 1> erased_{};
  bool cancel_ = false;
  std::vector<uint8_t> dataArea_;
  LineHook lineHook_;
  std::string failure_;
};

}  // namespace devicelink
