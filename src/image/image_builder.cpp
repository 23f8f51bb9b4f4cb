/*
 * Builds a device image in memory. Each Add call walks a calendar, panel, sequence or dialog item
 * down to its dialog files, appends their bytes to the body with 0xFF ending each entry, and
 * records a table entry holding the body offset, schedule and name. Every append and every entry
 * must pass Fits, which counts the table and the body together against the limit. Once refused_ is
 * set, no further entries are recorded and WriteImage writes nothing. Offsets stay relative to the
 * body until WriteImage shifts them past the table.
 */
#include "image/image_builder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "content/content_files.h"
#include "image/linker_lookup.h"
#include "platform/messages.h"

namespace devicelink {

namespace {

constexpr uint8_t kLead[] = {0x00, 0xFF};
constexpr uint8_t kEndOfEntry = 0xFF;
constexpr uint32_t kMinutesPerDay = 1440;
// Slot field of a panel's night line, compared as text.
constexpr const char* kNightSlot = "128";
// A field of these files never needs more; larger numbers are not numbers here.
constexpr uint32_t kLargestNumber = 999999999;

enum CalendarMode : uint32_t {
  kOnlyThisDay = 0,
  kFromThisDay = 1,
  kFromThisDayTo = 2,
  kWeekly = 3
};

std::array<uint8_t, 3> DateBytes(const LinkDate& date) {
  return {static_cast<uint8_t>(date.year % 100), static_cast<uint8_t>(date.month),
          static_cast<uint8_t>(date.day)};
}

std::array<uint8_t, 2> TimeBytes(uint32_t minutes) {
  return {static_cast<uint8_t>(minutes / 60), static_cast<uint8_t>(minutes % 60)};
}

// Field `index` of a line, empty when the file ended before it.
std::string_view Field(const ListLine& line, size_t index) {
  return index < line.fields.size() ? std::string_view(line.fields[index]) : std::string_view();
}

// This is the end date used when a schedule has no end; every byte holds ImageEntry::kOpen.
constexpr std::array<uint8_t, 3> kOpenDate = {ImageEntry::kOpen, ImageEntry::kOpen,
                                              ImageEntry::kOpen};

}  // namespace

ImageBuilder::ImageBuilder(std::filesystem::path root, DateSource today, size_t limit)
    : root_(std::move(root)), today_(std::move(today)), limit_(limit) {
  // The body starts with the two lead bytes, so the first entry's body offset is 2.
  body_.assign(std::begin(kLead), std::end(kLead));
  // A limit below two bytes refuses the image at once.
  if (!Fits(0)) RefuseTooLarge();
}

void ImageBuilder::AddDialogEntry(const std::string& name) {
  AddItemEntry(&ImageBuilder::AppendDialog, name);
}

void ImageBuilder::AddSequenceEntry(const std::string& name) {
  AddItemEntry(&ImageBuilder::AppendSequence, name);
}

// The entry is added even when the item was missing (its message was shown),
// so the image still has an entry for what was asked.
void ImageBuilder::AddItemEntry(bool (ImageBuilder::*append)(const std::string&),
                                const std::string& name) {
  // The offset is taken before appending, so the entry points at the item's first byte.
  const size_t offset = body_.size();
  (this->*append)(name);
  if (!refused_ && AppendByte(kEndOfEntry)) AddEntry(NewEntry(offset, name, today_()));
}

void ImageBuilder::AddPanelEntries(const std::string& name) {
  AddPanelLines(name, Schedule{std::nullopt, kOpenDate, ImageEntry::kAllWeekdays});
}

void ImageBuilder::AddCalendarEntries(const std::string& name) {
  const auto path = FindStoredItem(root_, ItemLevel::Calendar, name);
  if (!path) return;
  for (const ListLine& line : ReadListFile(*path, 4)) {
    // A calendar line holds the panel name, the start day number, the end day number and the mode.
    const auto startDay = DecimalField(Field(line, 1), kLastDayNumber);
    const auto endDay = DecimalField(Field(line, 2), kLastDayNumber);
    const auto mode = DecimalField(Field(line, 3), kLargestNumber);
    if (!line.complete || !startDay || !endDay || !mode) {
      SkipLine(name);
      continue;
    }
    // A missing panel or a refusal ends the whole calendar; a bad line only skips itself.
    if (!AddPanelLines(line.fields[0], ScheduleOfCalendarLine(*startDay, *endDay, *mode))) return;
  }
}

ImageBuilder::Schedule ImageBuilder::ScheduleOfCalendarLine(uint32_t startDay, uint32_t endDay,
                                                            uint32_t mode) {
  Schedule schedule{DateOfDayNumber(startDay), kOpenDate, 0x00};
  // Only-this-day and from-this-day-to close the end date at endDay. Weekly keeps the end open and
  // flags only the start day's weekday. From-this-day and any other mode number keep an open end
  // and day flags of 0.
  if (mode == kOnlyThisDay || mode == kFromThisDayTo) {
    schedule.endDate = DateBytes(*DateOfDayNumber(endDay));
  } else if (mode == kWeekly) {
    schedule.dayFlags = WeekdayBit(startDay);
  }
  return schedule;
}

bool ImageBuilder::AddPanelLines(const std::string& name, const Schedule& schedule) {
  const auto path = FindStoredItem(root_, ItemLevel::Panel, name);
  if (!path) return false;
  for (const ListLine& line : ReadListFile(*path, 4)) {
    if (!AddPanelLine(name, line, schedule)) return false;
  }
  return true;
}

bool ImageBuilder::AddPanelLine(const std::string& panelName, const ListLine& line,
                                const Schedule& schedule) {
  const auto start = DecimalField(Field(line, 1), kMinutesPerDay);
  const auto finish = DecimalField(Field(line, 2), kMinutesPerDay);
  // The slot only has to be a number; its value matters just for the night test below.
  const bool slotIsNumber = DecimalField(Field(line, 3), kLargestNumber).has_value();
  if (!line.complete || !start || !finish || !slotIsNumber) {
    SkipLine(panelName);
    return true;
  }
  const size_t offset = body_.size();
  // A failed sequence (missing or refused) stops this panel and whatever walk called it.
  if (!AppendSequence(line.fields[0]) || !AppendByte(kEndOfEntry)) return false;

  ImageEntry entry =
      NewEntry(offset, line.fields[0], schedule.startDate ? *schedule.startDate : today_());
  // Minutes become hour and minute bytes, so 90 gives 1 and 30.
  const auto startTime = TimeBytes(*start);
  const auto endTime = TimeBytes(*finish);
  entry.start[3] = startTime[0];
  entry.start[4] = startTime[1];
  entry.end = {schedule.endDate[0], schedule.endDate[1], schedule.endDate[2], endTime[0],
               endTime[1]};
  entry.flags = schedule.dayFlags;
  // The comparison is textual, so "0128" does not mark a night line.
  if (line.fields[3] == kNightSlot) entry.flags |= ImageEntry::kNightFlag;
  return AddEntry(entry);
}

bool ImageBuilder::AppendSequence(const std::string& name) {
  const auto path = FindStoredItem(root_, ItemLevel::Sequence, name);
  if (!path) return false;
  for (const ListLine& line : ReadListFile(*path, 1)) {
    if (!line.complete) {
      SkipLine(name);
    } else if (!AppendDialog(line.fields[0])) {
      return false;
    }
  }
  return true;
}

bool ImageBuilder::AppendDialog(const std::string& name) {
  const auto path = FindStoredItem(root_, ItemLevel::Dialog, name);
  if (!path) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  // The size on disk is checked before reading, so an oversized file is refused without being
  // loaded; when the size cannot be read, the read itself decides.
  if (!error && !Fits(size)) return RefuseTooLarge();
  std::vector<uint8_t> bytes;
  content::ContentFiles files;
  // A file that cannot be read has shown its own message; the walk goes on.
  if (!files.ReadWhole(*path, bytes, limit_)) return true;
  // The size is checked again because the bytes read may differ from the size seen before.
  if (!Fits(bytes.size())) return RefuseTooLarge();
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  return true;
}

bool ImageBuilder::AppendByte(uint8_t byte) {
  if (!Fits(1)) return RefuseTooLarge();
  body_.push_back(byte);
  return true;
}

bool ImageBuilder::AddEntry(const ImageEntry& entry) {
  if (entries_.size() >= kMaxEntries) return RefuseTooManyEntries();
  // A new entry grows the table by kSize bytes, which must still fit alongside the body.
  if (!Fits(0, 1)) return RefuseTooLarge();
  entries_.push_back(entry);
  return true;
}

ImageEntry ImageBuilder::NewEntry(size_t bodyOffset, const std::string& name,
                                  const LinkDate& startDate) const {
  ImageEntry entry;
  entry.offset = static_cast<uint32_t>(bodyOffset);
  const auto date = DateBytes(startDate);
  entry.start = {date[0], date[1], date[2], 0, 0};
  entry.flags = ImageEntry::kAllWeekdays;
  // A name longer than kNameSize is left empty in the entry after the beep and the message; the
  // entry itself is still made.
  if (name.size() > ImageEntry::kNameSize) {
    platform::CurrentMessages().Beep();
    platform::CurrentMessages().ShowPlain("Dialog file name is too much long");
  } else {
    entry.name = name;
  }
  return entry;
}

std::vector<ListLine> ImageBuilder::ReadListFile(const std::filesystem::path& path,
                                                 size_t fieldsPerLine) const {
  std::vector<uint8_t> bytes;
  content::ContentFiles files;
  // A file that cannot be read has shown its own message and counts as empty.
  if (!files.ReadWhole(path, bytes, kListFileLimit)) return {};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return SplitListFile(text, fieldsPerLine);
}

bool ImageBuilder::Fits(size_t moreBytes, size_t moreEntries) const {
  const size_t table = (entries_.size() + moreEntries) * ImageEntry::kSize;
  // The first test keeps the sum from wrapping when moreBytes is near the top of size_t.
  return moreBytes <= limit_ && table + body_.size() + moreBytes <= limit_;
}

bool ImageBuilder::RefuseTooLarge() {
  // The message is shown once per builder; later refusals only keep refused_ set.
  if (!refused_) {
    ShowLinkerError(FormatWithArgument(
        TranslateOr("xxImageTooLarge",
                    "The device image does not fit the sign's memory of %s bytes; reduce the "
                    "content to be sent."),
        std::to_string(limit_)));
  }
  refused_ = true;
  return false;
}

bool ImageBuilder::RefuseTooManyEntries() {
  ShowLinkerError(TranslateOr("xxTooManyImageEntries",
                              "The device image would hold more than 500 sequence entries, "
                              "more than the sign can take; reduce the content to be sent."));
  refused_ = true;
  return false;
}

void ImageBuilder::SkipLine(const std::string& fileName) {
  ShowLinkerError(FormatWithArgument(
      TranslateOr("xxIncompleteListEntry",
                  "%s holds an incomplete entry or a field that is not a number; that entry "
                  "was left out."),
      fileName));
}

size_t ImageBuilder::WriteImage(std::span<uint8_t> buffer) const {
  const size_t table = entries_.size() * ImageEntry::kSize;
  // A buffer smaller than the table plus the body also yields 0.
  if (refused_ || table + body_.size() > buffer.size()) return 0;
  uint8_t* out = buffer.data();
  // Each entry is copied, so entries_ keeps its body-relative offsets. Adding the table size makes
  // an offset count from the image start, so body offset 2 becomes the table size + 2.
  for (ImageEntry entry : entries_) {
    entry.offset += static_cast<uint32_t>(table);
    EncodeImageEntry(entry, std::span<uint8_t, ImageEntry::kSize>(out, ImageEntry::kSize));
    out += ImageEntry::kSize;
  }
  std::copy(body_.begin(), body_.end(), out);
  return table + body_.size();
}

}  // namespace devicelink
