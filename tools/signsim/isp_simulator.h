#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace signsim {

class IspSimulator;

// Damage to chosen bytes: called with each byte the host sends, the line it
// is in as sent so far (before this byte) and the sign; the byte to receive
// instead, or nothing to receive it as sent.
using ByteDamage = std::function<std::optional<uint8_t>(
    const IspSimulator& sign, const std::string& lineSoFar, uint8_t byte)>;

// Faults the simulated boot loader can be told to make.
struct IspFaults {
  double corruptRate = 0;  // fraction of received bytes with one bit flipped
  double dropRate = 0;     // fraction of received bytes lost
  uint32_t seed = 1;
  std::set<int> resendChecksums;  // checksum numbers (from 0) answered RESEND
  int refuseWrites = 0;           // the next W commands answered BUSY
  int refuseCopies = 0;           // the next C commands answered BUSY
  int refuseErases = 0;           // the next E commands answered BUSY
  int misdirectCopies = 0;        // the next C commands copy from 100 bytes lower in RAM
  bool silent = false;            // reads everything, answers nothing
  ByteDamage damage;              // damage to chosen bytes
};

// One line the boot loader received, after any corruption.
struct ReceivedLine {
  enum class Kind { kCommand, kData, kChecksum };
  Kind kind;
  std::string text;  // without CR LF
};

// The LPC2138 boot loader as NXP's In-System Programming protocol lays it
// down: auto-baud on "?", "Synchronized", crystal line, echo on by default,
// then ASCII commands with numeric return codes; RAM writes as UU-encoded
// lines with a checksum after every 20 lines and after the last; flash bits
// are only cleared by a copy and set again only by an erase. DTR is the
// chip's reset and RTS its boot request: releasing the reset while RTS is
// held enters the boot loader, releasing it otherwise runs the program.
class IspSimulator {
 public:
  static constexpr uint32_t kFlashBytes = 512 * 1024;
  static constexpr uint32_t kRamStart = 0x40000000;
  static constexpr uint32_t kRamBytes = 32 * 1024;
  static constexpr uint32_t kUserRamStart = 0x40000200;  // below is the loader's
  static constexpr uint32_t kPartId = 196389;
  static constexpr uint32_t kUnlockCode = 23130;

  enum class State {
    kRunning,
    kAutoBaud,
    kSynchronising,
    kCrystal,
    kCommand,
    kWriteData,
    kReadOut
  };

  // Starts in the boot loader (a line without modem control, or a sign put
  // into its boot loader by hand) or running the sign's program.
  explicit IspSimulator(bool inBootLoader = false);

  void SetDtr(bool asserted);
  void SetRts(bool asserted);
  // Bytes from the host; the answers collect in the output.
  void Receive(const uint8_t* bytes, size_t count);
  // Takes up to `count` bytes of output; returns how many.
  size_t TakeOutput(uint8_t* bytes, size_t count);
  std::string TakeAllOutput();
  size_t PendingOutput() const { return output_.size(); }
  // The host has been silent for a while. A "?" that ends an unfinished
  // line then starts a new auto-baud, whatever the state: the reset that a
  // line without DTR cannot give (the host sends "?" and waits).
  void OnIdle();

  State CurrentState() const { return state_; }
  // In a RAM write, the next line is read as the checksum of its group.
  bool AwaitsChecksum() const;
  // Checksum lines received so far (IspFaults::resendChecksums counts them).
  int ChecksumsSeen() const { return checksumsSeen_; }
  IspFaults& Faults() { return faults_; }
  void SetFaults(const IspFaults& faults);
  const std::vector<uint8_t>& Flash() const { return flash_; }
  std::vector<uint8_t>& MutableFlash() { return flash_; }
  const std::vector<ReceivedLine>& Received() const { return received_; }
  void ClearReceived() { received_.clear(); }
  // Called after every erase and every copy into flash.
  void SetFlashChanged(std::function<void()> callback) { flashChanged_ = std::move(callback); }

 private:
  void ReceiveByte(uint8_t byte);
  bool Damage(uint8_t& byte);
  void Emit(const std::string& text);
  void Answer(int code);
  void EnterBootLoader();
  void HandleLine(const std::string& line);
  void HandleCommand(const std::string& line);
  void HandleDataLine(const std::string& line);
  void HandleChecksum(const std::string& line);
  void HandleReadAnswer(const std::string& line);
  void SendReadGroup();

  // Commands; each answers with its return code.
  void Unlock(const std::vector<uint32_t>& args);
  void Echo(const std::vector<uint32_t>& args);
  void WriteToRam(const std::vector<uint32_t>& args);
  void ReadMemory(const std::vector<uint32_t>& args);
  void Prepare(const std::vector<uint32_t>& args);
  void Erase(const std::vector<uint32_t>& args);
  void Copy(const std::vector<uint32_t>& args);
  void BlankCheck(const std::vector<uint32_t>& args);
  void Compare(const std::vector<uint32_t>& args);
  void Go(const std::string& line);

  uint8_t* Memory(uint32_t address, uint32_t count);
  bool SectorsPrepared(uint32_t first, uint32_t last) const;
  void FlashChanged();

  State state_;
  bool dtr_ = false;
  bool rts_ = false;
  bool echo_ = true;
  bool unlocked_ = false;
  int preparedFirst_ = -1;
  int preparedLast_ = -1;
  std::string line_;
  std::string output_;
  std::vector<uint8_t> flash_;
  std::vector<uint8_t> ram_;
  std::vector<ReceivedLine> received_;
  std::string sentLine_;  // the host's current line as it sent it
  IspFaults faults_;
  std::mt19937 random_;
  int checksumsSeen_ = 0;

  // RAM write in progress.
  uint32_t writeAddress_ = 0;
  uint32_t writeCount_ = 0;
  uint32_t written_ = 0;     // bytes accepted so far
  uint32_t groupStart_ = 0;  // bytes accepted before the current group
  int groupLines_ = 0;
  uint32_t groupSum_ = 0;
  bool groupDamaged_ = false;

  // Memory read in progress.
  uint32_t readAddress_ = 0;
  uint32_t readCount_ = 0;
  uint32_t readSent_ = 0;
  uint32_t readGroupStart_ = 0;

  std::function<void()> flashChanged_;
};

}  // namespace signsim
