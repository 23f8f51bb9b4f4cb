// Reads arbitrary bytes as a sequence file; the names read must be written
// and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/sequence_file.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  messages.Clear();

  const auto names = content::ParseSequence({data, size});
  std::string written;
  for (const auto& name : names) written += content::SequenceRowText(name);
  const std::vector<uint8_t> bytes(written.begin(), written.end());
  if (content::ParseSequence(bytes) != names) __builtin_trap();
  return 0;
}
