#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_line.h"

namespace platform {

// A serial line in memory, for tests and tools: bytes put on it arrive at
// set moments of a clock (a FakeClock makes every wait free), written bytes
// are kept, and an answerer may reply to each write as a device would.
// Waiting for bytes that will never come ends after the wait's limit (1 ms
// for a wait without one), so a protocol that waits on it cannot hang.
class FakeSerialLine final : public SerialLine {
 public:
  // Called with the bytes of each write the line took.
  using Answerer = std::function<void(FakeSerialLine& line, std::string_view written)>;
  using ModemHook = std::function<void(ModemLine line, bool raised)>;
  struct ModemChange {
    uint32_t tick;
    ModemLine line;
    bool raised;
  };

  explicit FakeSerialLine(Clock& clock) : clock_(clock) {}

  // The test's side of the line.
  void Arrive(std::string_view bytes, uint32_t afterMs = 0);
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
  void SetModemHook(ModemHook hook) { modemHook_ = std::move(hook); }
  const std::string& Written() const { return written_; }
  void ClearWritten() { written_.clear(); }
  const std::vector<ModemChange>& ModemChanges() const { return modemChanges_; }
  // Devices that open; every device when empty.
  void SetDevice(const std::string& device) { device_ = device; }
  void SetModemLinesWork(bool work) { modemLinesWork_ = work; }
  // Another program holds the device: every open fails as in use.
  void SetInUse(bool inUse) { inUse_ = inUse; }
  // The driver takes at most this many more bytes (no limit by default).
  void SetWriteRoom(size_t bytes) { writeRoom_ = bytes; }
  const std::string& OpenedDevice() const { return openedDevice_; }
  const LineSettings& OpenedSettings() const { return openedSettings_; }
  int OpenCount() const { return openCount_; }
  int PurgeCount() const { return purgeCount_; }
  // Bytes put on the line that have not been read or purged.
  size_t Pending() const { return pending_.size(); }

  bool Open(const std::string& device, const LineSettings& settings, bool modemLines) override;
  OpenFailure LastOpenFailure() const override { return failure_; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  size_t ReadAvailable(uint8_t* bytes, size_t count) override;
  size_t WriteAvailable(const uint8_t* bytes, size_t count) override;
  LineWait WaitReadable(uint32_t ms) override;
  LineWait WaitWritable(uint32_t ms) override;
  bool SetModemLine(ModemLine line, bool raised) override;
  bool Purge() override;

 private:
  struct Arrival {
    uint32_t at;
    uint8_t byte;
  };
  bool Arrived(const Arrival& arrival) const;
  LineWait WaitedInVain(uint32_t ms);

  Clock& clock_;
  std::deque<Arrival> pending_;
  std::string written_;
  Answerer answerer_;
  ModemHook modemHook_;
  std::vector<ModemChange> modemChanges_;
  std::string device_;
  bool modemLinesWork_ = true;
  bool inUse_ = false;
  OpenFailure failure_ = OpenFailure::kNone;
  size_t writeRoom_ = SIZE_MAX;
  bool open_ = false;
  bool modemLines_ = true;
  std::string openedDevice_;
  LineSettings openedSettings_;
  int openCount_ = 0;
  int purgeCount_ = 0;
};

}  // namespace platform
