// Reads arbitrary bytes as a dialog file; whatever was read must come out of
// the writer in a form that reads back to the same items and bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/dialog_file.h"
#include "platform/messages.h"
#include "settings/language_tables.h"

namespace {

std::string Written(const std::vector<size_t>& rows, const content::ItemStore& store,
                    const content::TextVariables& variables) {
  std::string bytes;
  for (const size_t row : rows) bytes += content::EncodeDialogItem(store.At(row), variables);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  static const content::TextVariables variables =
      content::TextVariables::FromLanguage(settings::LanguageTables());
  messages.Clear();

  content::ItemStore store;
  const auto rows = content::ParseDialog({data, size}, store, variables);
  const std::string once = Written(rows, store, variables);
  if (once.empty()) return 0;

  content::ItemStore again;
  const std::vector<uint8_t> bytes(once.begin(), once.end());
  const auto reread = content::ParseDialog(bytes, again, variables);
  if (reread.size() != rows.size() || Written(reread, again, variables) != once) {
    __builtin_trap();
  }
  return 0;
}
