#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image/image_entry.h"
#include "image/linker_dates.h"
#include "image/linker_list_file.h"

namespace devicelink {

// The device image of one link operation: the entry table and the body of
// concatenated dialog files, built by walking an item down to its dialogs.
// A missing item stops the walk with its message and keeps what was built;
// an image that would not fit `limit` bytes or hold more than 500 entries is
// refused as a whole, because a cut image would play garbage on the sign.
class ImageBuilder {
 public:
  static constexpr size_t kMaxEntries = 500;
  // Far above any list file the editor writes, and bounded.
  static constexpr size_t kListFileLimit = size_t{1} << 20;

  ImageBuilder(std::filesystem::path root, DateSource today, size_t limit);

  void AddDialogEntry(const std::string& name);
  void AddSequenceEntry(const std::string& name);
  void AddPanelEntries(const std::string& name);
  void AddCalendarEntries(const std::string& name);

  // Writes the image at the start of `buffer` (at least `limit` bytes) and
  // returns its length, or 0 without writing when the image was refused.
  size_t WriteImage(std::span<uint8_t> buffer) const;

 private:
  // What a panel line's entry takes from the level that named the panel.
  struct Schedule {
    std::optional<LinkDate> startDate;  // none: the date of linking
    std::array<uint8_t, 3> endDate;
    uint8_t dayFlags;
  };
  static Schedule ScheduleOfCalendarLine(uint32_t startDay, uint32_t endDay, uint32_t mode);

  void AddItemEntry(bool (ImageBuilder::*append)(const std::string&), const std::string& name);
  bool AppendDialog(const std::string& name);
  bool AppendSequence(const std::string& name);
  bool AppendByte(uint8_t byte);
  bool AddPanelLines(const std::string& name, const Schedule& schedule);
  bool AddPanelLine(const std::string& panelName, const ListLine& line, const Schedule& schedule);
  bool AddEntry(const ImageEntry& entry);
  ImageEntry NewEntry(size_t bodyOffset, const std::string& name, const LinkDate& startDate) const;
  std::vector<ListLine> ReadListFile(const std::filesystem::path& path, size_t fieldsPerLine) const;

  bool Fits(size_t moreBytes, size_t moreEntries = 0) const;
  bool RefuseTooLarge();
  bool RefuseTooManyEntries();
  static void SkipLine(const std::string& fileName);

  std::filesystem::path root_;
  DateSource today_;
  size_t limit_;
  std::vector<ImageEntry> entries_;
  std::vector<uint8_t> body_;
  bool refused_ = false;
};

}  // namespace devicelink
