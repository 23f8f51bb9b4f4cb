/*
 * TDataModule1 turns a stored item's name into bytes in a caller's buffer and returns how many it
 * wrote. Each Link* entry passes Link the CImageBuilder member that adds that level's entries;
 * Link makes a new builder over the root folder and date source for that one call and lets
 * WriteImage fill the buffer. A dialog asked for without its table skips the builder and is read
 * raw from its resolved file.
 */
#include "link/linker.h"

#include <algorithm>
#include <utility>

#include "content/files_manager.h"
#include "link/linker_image_builder.h"
#include "link/linker_lookup.h"

namespace devicelink {

TDataModule1::TDataModule1(DateSource today) : today_(std::move(today)) {}

size_t TDataModule1::LinkDialog(const std::string& name, std::span<uint8_t> buffer,
                                bool withTable) {
  // Without the table, the dialog file's bytes go to the buffer exactly as stored.
  if (!withTable) return LoadDialogBytes(name, buffer);
  return Link(&CImageBuilder::AddDialogEntry, name, buffer);
}

size_t TDataModule1::LinkSequence(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&CImageBuilder::AddSequenceEntry, name, buffer);
}

size_t TDataModule1::LinkPanel(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&CImageBuilder::AddPanelEntries, name, buffer);
}

size_t TDataModule1::LinkCalendar(const std::string& name, std::span<uint8_t> buffer) {
  return Link(&CImageBuilder::AddCalendarEntries, name, buffer);
}

size_t TDataModule1::Link(void (CImageBuilder::*addEntries)(const std::string&),
                          const std::string& name, std::span<uint8_t> buffer) const {
  // The builder gets the smaller of the buffer's size and kDataAreaSize, so a larger buffer never
  // widens the image.
  CImageBuilder image(rootFolder_, today_, std::min(buffer.size(), kDataAreaSize));
  (image.*addEntries)(name);
  return image.WriteImage(buffer);
}

size_t TDataModule1::LoadDialogBytes(const std::string& name, std::span<uint8_t> buffer) const {
  const auto path = FindStoredItem(rootFolder_, ItemLevel::Dialog, name);
  // FindStoredItem has already shown the not-found message, so a miss only returns 0 here.
  if (!path) return 0;
  content::CFilesManager files;
  // 0 when ReadWhole reports failure; otherwise the byte count is the file's size as CFilesManager
  // reports it.
  if (!files.ReadWhole(*path, buffer.data(), buffer.size())) return 0;
  return static_cast<size_t>(files.Size());
}

}  // namespace devicelink
