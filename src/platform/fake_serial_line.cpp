/*
 * The in-memory line: Arrive queues each byte with the tick at which it becomes readable, and
 * reads, waits and purges compare those ticks with the clock's TickCount. Writes are appended to
 * written_ and handed to the answerer, which can call Arrive to reply. Open records why it failed;
 * the read, write, wait, modem-line and purge calls return nothing, false or broken while the line
 * is closed.
 */
#include "platform/fake_serial_line.h"

#include <algorithm>

namespace platform {

void FakeSerialLine::Arrive(std::string_view bytes, uint32_t afterMs) {
  const uint32_t at = clock_.TickCount() + afterMs;
  // Bytes keep the order in which the line carries them.
  const uint32_t last = pending_.empty() ? at : pending_.back().at;
  // The signed difference orders ticks across the wrap: with last 0xFFFFFFF0 and at 0x10 the
  // difference is 0x20, so `at` is kept; a time earlier than the last queued byte's is raised to
  // that byte's time.
  const uint32_t when = static_cast<int32_t>(at - last) < 0 ? last : at;
  for (const char c : bytes) pending_.push_back({when, static_cast<uint8_t>(c)});
}

bool FakeSerialLine::Arrived(const Arrival& arrival) const {
  // A byte has arrived when its tick is at or before now, judged by the same signed difference, so
  // wrap past 2^32 does not hold bytes back.
  return static_cast<int32_t>(arrival.at - clock_.TickCount()) <= 0;
}

bool FakeSerialLine::Open(const std::string& device, const LineSettings& settings,
                          bool modemLines) {
  open_ = false;
  failure_ = OpenFailure::kNone;
  // Later checks overwrite earlier ones, so when several apply the reported failure is the modem
  // lines, then in use, then absent.
  if (!device_.empty() && device != device_) failure_ = OpenFailure::kAbsent;
  if (inUse_) failure_ = OpenFailure::kInUse;
  if (modemLines && !modemLinesWork_) failure_ = OpenFailure::kOther;  // lowering DTR and RTS fails
  if (failure_ != OpenFailure::kNone) return false;
  open_ = true;
  modemLines_ = modemLines;
  openedDevice_ = device;
  openedSettings_ = settings;
  ++openCount_;
  return true;
}

size_t FakeSerialLine::ReadAvailable(uint8_t* bytes, size_t count) {
  size_t got = 0;
  while (open_ && got < count && !pending_.empty() && Arrived(pending_.front())) {
    bytes[got++] = pending_.front().byte;
    pending_.pop_front();
  }
  return got;
}

size_t FakeSerialLine::WriteAvailable(const uint8_t* bytes, size_t count) {
  if (!open_) return 0;
  const size_t taken = std::min(count, writeRoom_);
  // SIZE_MAX means no limit and is never reduced; a finite room shrinks with each write until
  // writes take nothing.
  if (writeRoom_ != SIZE_MAX) writeRoom_ -= taken;
  if (taken == 0) return 0;
  const std::string_view chunk(reinterpret_cast<const char*>(bytes), taken);
  written_.append(chunk);
  // The write is already in written_, so the answerer sees it in Written().
  if (answerer_) answerer_(*this, chunk);
  return taken;
}

LineWait FakeSerialLine::WaitedInVain(uint32_t ms) {
  // A wait without a limit still moves the clock by 1 ms and times out, so a caller loops instead
  // of hanging.
  clock_.Sleep(ms == kWaitForever ? 1 : ms);
  return LineWait::kTimedOut;
}

LineWait FakeSerialLine::WaitReadable(uint32_t ms) {
  if (!open_) return LineWait::kBroken;
  if (pending_.empty()) return WaitedInVain(ms);
  if (Arrived(pending_.front())) return LineWait::kReady;
  // Ticks still to go; a wait shorter than that runs its full limit and times out, otherwise the
  // clock sleeps exactly that long and the byte is ready.
  const uint32_t until = pending_.front().at - clock_.TickCount();
  if (ms != kWaitForever && until > ms) return WaitedInVain(ms);
  clock_.Sleep(until);
  return LineWait::kReady;
}

LineWait FakeSerialLine::WaitWritable(uint32_t ms) {
  if (!open_) return LineWait::kBroken;
  return writeRoom_ > 0 ? LineWait::kReady : WaitedInVain(ms);
}

bool FakeSerialLine::SetModemLine(ModemLine line, bool raised) {
  if (!open_) return false;
  // With modem lines off at open, changes succeed without being recorded or passed to the hook.
  if (!modemLines_) return true;
  if (!modemLinesWork_) return false;
  modemChanges_.push_back({clock_.TickCount(), line, raised});
  if (modemHook_) modemHook_(line, raised);
  return true;
}

bool FakeSerialLine::Purge() {
  if (!open_) return false;
  ++purgeCount_;
  while (!pending_.empty() && Arrived(pending_.front())) pending_.pop_front();
  return true;
}

}  // namespace platform
