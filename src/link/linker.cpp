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
  if (!withTable) return LoadDialogBytes(name, buffer);
  CImageBuilder image(rootFolder_, today_, ImageLimit(buffer));
  image.AddDialogEntry(name);
  return image.WriteImage(buffer);
}

size_t TDataModule1::LinkSequence(const std::string& name, std::span<uint8_t> buffer) {
  CImageBuilder image(rootFolder_, today_, ImageLimit(buffer));
  image.AddSequenceEntry(name);
  return image.WriteImage(buffer);
}

size_t TDataModule1::LinkPanel(const std::string& name, std::span<uint8_t> buffer) {
  CImageBuilder image(rootFolder_, today_, ImageLimit(buffer));
  image.AddPanelEntries(name);
  return image.WriteImage(buffer);
}

size_t TDataModule1::LinkCalendar(const std::string& name, std::span<uint8_t> buffer) {
  CImageBuilder image(rootFolder_, today_, ImageLimit(buffer));
  image.AddCalendarEntries(name);
  return image.WriteImage(buffer);
}

size_t TDataModule1::LoadDialogBytes(const std::string& name, std::span<uint8_t> buffer) const {
  const auto path = FindStoredItem(rootFolder_, ItemLevel::Dialog, name);
  if (!path) return 0;
  content::CFilesManager files;
  if (!files.ReadWhole(*path, buffer.data(), buffer.size())) return 0;
  return static_cast<size_t>(files.Size());
}

size_t TDataModule1::ImageLimit(std::span<uint8_t> buffer) const {
  return std::min(buffer.size(), kDataAreaSize);
}

}  // namespace devicelink
