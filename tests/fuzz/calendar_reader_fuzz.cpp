// Reads arbitrary bytes as a calendar file; the entries read must be written
// and read back unchanged, and their date columns must be computable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/calendar_file.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  messages.Clear();

  const auto entries = content::ParseCalendar({data, size});
  if (entries.size() > content::kMaxCalendarEntries) __builtin_trap();
  std::string written;
  for (const auto& entry : entries) {
    written += content::CalendarRowText(entry);
    if (content::CalendarStartText(entry.record).empty()) __builtin_trap();
    content::CalendarEndText(entry.record);
  }
  const std::vector<uint8_t> bytes(written.begin(), written.end());
  if (content::ParseCalendar(bytes) != entries) __builtin_trap();
  return 0;
}
