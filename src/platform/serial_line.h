#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"

namespace platform {

// Line settings as the configuration file codes them: stop bits 0 one,
// 1 one and a half, 2 two; parity 0 none, 1 odd, 2 even, 3 mark, 4 space.
struct LineSettings {
  int baudRate = -1;
  int dataBits = -1;
  int stopBitsCode = -1;
  int parityCode = -1;
};

enum class ModemLine { kDtr, kRts };

// How a wait on the line ended.
enum class LineWait {
  kReady,     // bytes can be read (or written) now
  kTimedOut,  // the time given passed first
  kBroken,    // the line failed or the other end went away
};

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// Why a line could not be opened.
enum class OpenFailure {
  kNone,
  kAbsent,        // no such device
  kInUse,         // another program holds it
  kNotPermitted,  // this user may not open it
  kSettings,      // it does not take the line settings
  kOther,
};

// Watches an open line from another thread for bytes that arrived, without
// reading them.
class ArrivalWatch {
 public:
  virtual ~ArrivalWatch() = default;
  // Bytes that wait to be read.
  virtual size_t Waiting() = 0;
  // Sleeps at most `ms`, until bytes arrive (when `forArrival`) or Wake.
  virtual void Wait(bool forArrival, uint32_t ms) = 0;
  // Ends a Wait on another thread at once.
  virtual void Wake() = 0;
};

// One serial line, reached through the machine. Reads and writes never wait
// by themselves; waiting is asked for separately, so that deadlines are kept
// on the platform clock (ReadWithDeadlines, WriteWithDeadline).
class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Opens `device` for exclusive use as a raw binary line with `settings`,
  // no flow control, DTR and RTS lowered. With `modemLines` false (adapters
  // without DTR and RTS wired, pseudo-terminals) the modem lines are left
  // alone and changing them succeeds without doing anything. False, and the
  // line closed, when any step fails or a setting cannot be given.
  virtual bool Open(const std::string& device, const LineSettings& settings, bool modemLines) = 0;
  // Why the last Open failed (kNone after one that succeeded).
  virtual OpenFailure LastOpenFailure() const { return OpenFailure::kNone; }
  // Discards what waits in both directions and closes; nothing when closed.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Takes at most `count` bytes that have arrived; a byte received with a
  // parity error comes as "?".
  virtual size_t ReadAvailable(uint8_t* bytes, size_t count) = 0;
  // Gives the driver what it takes now of `count` bytes; how many it took.
  virtual size_t WriteAvailable(const uint8_t* bytes, size_t count) = 0;
  // Waits at most `ms` (kWaitForever: no limit) for bytes to read or for
  // room to write.
  virtual LineWait WaitReadable(uint32_t ms) = 0;
  virtual LineWait WaitWritable(uint32_t ms) = 0;

  virtual bool SetModemLine(ModemLine line, bool raised) = 0;
  // Discards unsent output, then unread input.
  virtual bool Purge() = 0;

  // A watch for a receive poller; nothing when the line cannot be watched
  // (or is closed).
  virtual std::unique_ptr<ArrivalWatch> WatchArrivals() { return nullptr; }
};

// Limits of one read in milliseconds; 0 disables a limit. `total` counts
// from the start of the read, `interval` between two bytes once the first
// has arrived.
struct ReadDeadlines {
  uint32_t total = 0;
  uint32_t interval = 0;
};

// Reads until `wanted` bytes are in, a deadline passes on `clock`'s tick,
// or the line fails; how many bytes came. Without any limit it waits for
// all of them.
size_t ReadWithDeadlines(SerialLine& line, Clock& clock, uint8_t* bytes, size_t wanted,
                         const ReadDeadlines& deadlines);

// Writes all `count` bytes unless `totalMs` (0: no limit) passes on
// `clock`'s tick first or the line fails; true when all were taken.
bool WriteWithDeadline(SerialLine& line, Clock& clock, const uint8_t* bytes, size_t count,
                       uint32_t totalMs);

// The serial line of this machine (termios).
std::unique_ptr<SerialLine> MakeSystemSerialLine();

// Whether a serial device can be had: free, held by someone else (or not
// ours to open), or not there at all.
enum class DeviceAvailability { kFree, kInUse, kAbsent };
DeviceAvailability ProbeSerialDevice(const std::string& device);

// Names the calling thread for debuggers (at most 15 characters are kept).
void NameThisThread(const char* name);

}  // namespace platform
