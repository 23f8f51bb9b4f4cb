#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "image/linker_dates.h"

namespace devicelink {

class ImageBuilder;

// The device image linker: turns the item open in the editor (a dialog,
// sequence, panel or calendar) into the image the sign plays, resolving it
// down to its dialogs in the folders below the start directory. Missing
// items are shown and the image keeps what was built before them; an image
// that does not fit the sign is refused (length 0) so that nothing is sent.
class ImageLinker {
 public:
  // The sign's data sector and the connection window's data area.
  static constexpr size_t kDataAreaSize = 32768;

  explicit ImageLinker(DateSource today = LocalToday);

  void SetRootFolder(const std::filesystem::path& folder) { rootFolder_ = folder; }
  const std::filesystem::path& RootFolder() const { return rootFolder_; }

  // Names are file names with extension, as the referring file writes them.
  // Each writes the image at the start of `buffer` and returns its length;
  // images never exceed kDataAreaSize bytes nor the buffer.
  //
  // Without the table LinkDialog only copies the dialog file's bytes into the
  // buffer and returns their count (0 when it is missing or too large).
  size_t LinkDialog(const std::string& name, std::span<uint8_t> buffer, bool withTable);
  size_t LinkSequence(const std::string& name, std::span<uint8_t> buffer);
  size_t LinkPanel(const std::string& name, std::span<uint8_t> buffer);
  size_t LinkCalendar(const std::string& name, std::span<uint8_t> buffer);

 private:
  size_t LoadDialogBytes(const std::string& name, std::span<uint8_t> buffer) const;
  size_t Link(void (ImageBuilder::*addEntries)(const std::string&), const std::string& name,
              std::span<uint8_t> buffer) const;

  std::filesystem::path rootFolder_;
  DateSource today_;
};

}  // namespace devicelink
