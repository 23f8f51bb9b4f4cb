/*
 * Links an editor item into a device image. Each public Link method picks the ImageBuilder method
 * that adds the item's entries and hands it to Link, which builds the image and writes it into the
 * caller's buffer. A dialog linked without its table skips the builder and copies the stored
 * dialog file as it is.
 */
#include "image/image_linker.h"

#include <algorithm>
#include <utility>

#include "content/content_files.h"
#include "image/image_builder.h"
#include "image/linker_lookup.h"

namespace devicelink {

ImageLinker::ImageLinker(DateSource today) : today_(std::move(today)) {}

size_t ImageLinker::LinkDialog(const std::string& name, std::span<uint8_t> buffer, bool withTable) {
  if (!withTable) return LoadDialogBytes(name, buffer);
  return Link(&ImageBuilder::AddDialogEntry, name, buffer);
}

size_t ImageLinker::LinkSequence(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&ImageBuilder::AddSequenceEntry, name, buffer);
}

size_t ImageLinker::LinkPanel(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&ImageBuilder::AddPanelEntries, name, buffer);
}

size_t ImageLinker::LinkCalendar(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&ImageBuilder::AddCalendarEntries, name, buffer);
}

size_t ImageLinker::Link(void (ImageBuilder::*addEntries)(const std::string&),
                         const std::string& name, std::span<uint8_t> buffer) const {
  // The builder gets the smaller of the buffer and the 32768-byte data area, so a 64 KiB buffer
  // still caps the image at 32768 bytes.
  ImageBuilder image(rootFolder_, today_, std::min(buffer.size(), kDataAreaSize));
  (image.*addEntries)(name);
  return image.WriteImage(buffer);
}

size_t ImageLinker::LoadDialogBytes(const std::string& name, std::span<uint8_t> buffer) const {
  const auto path = FindStoredItem(rootFolder_, ItemLevel::Dialog, name);
  if (!path) return 0;
  content::ContentFiles files;
  if (!files.ReadWhole(*path, buffer.data(), buffer.size())) return 0;
  return static_cast<size_t>(files.Size());
}

}  // namespace devicelink
