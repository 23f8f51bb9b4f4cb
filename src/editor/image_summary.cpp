/*
 * Links the open item and turns the image into the texts shown before a send. LinkAndSummarise
 * runs the linker while its messages are redirected into a recorder, then reads the entry table
 * from the bytes the linker filled. The remaining functions format that summary: size against
 * limit, each entry's start, end and days, and a question listing the problems. Dates come out
 * day/month/year and times hour:minute, each part padded with zeros to two digits.
 */
#include "editor/image_summary.h"

#include <cstdio>
#include <sstream>

#include "image/linker_lookup.h"
#include "platform/messages.h"

namespace editor {

namespace {

constexpr uint8_t kWeekdayBits = devicelink::ImageEntry::kAllWeekdays;
constexpr int kWeekdays = 7;

std::string TwoDigits(int value) {
  char text[8];
  // "%02d" pads to at least two digits: 5 gives "05", and 123 stays "123", which fits the 8-byte
  // buffer.
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string DateText(uint8_t year, uint8_t month, uint8_t day) {
  // Day first: year 24, month 3, day 7 gives "07/03/24".
  return TwoDigits(day) + "/" + TwoDigits(month) + "/" + TwoDigits(year);
}

std::string TimeText(uint8_t hour, uint8_t minute) {
  return TwoDigits(hour) + ":" + TwoDigits(minute);
}

bool IsOpen(uint8_t value) {
  return value == devicelink::ImageEntry::kOpen;
}

std::string EndText(const std::array<uint8_t, 5>& end) {
  // Any open part makes its whole group open: parts 0-2 are the date, parts 3-4 the time.
  const bool dateOpen = IsOpen(end[0]) || IsOpen(end[1]) || IsOpen(end[2]);
  const bool timeOpen = IsOpen(end[3]) || IsOpen(end[4]);
  if (dateOpen && timeOpen) return "-";
  // An open date with a set time shows only the time, for example "18:30".
  if (dateOpen) return TimeText(end[3], end[4]);
  if (timeOpen) return DateText(end[0], end[1], end[2]);
  return DateText(end[0], end[1], end[2]) + " " + TimeText(end[3], end[4]);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  // Splits on any whitespace, so the count of names does not depend on how they are spaced.
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string DaysText(uint8_t flags, const TranslateKey& translate) {
  std::string days;
  // With every weekday bit set, one every-day text replaces the seven names.
  if ((flags & kWeekdayBits) == kWeekdayBits) {
    days = translate("xxEveryDay");
  } else {
    // A translation with too few names falls back to numbers, Monday 1.
    const std::vector<std::string> names = Words(translate("xxWeekdayShortNames"));
    for (int d = 0; d < kWeekdays; ++d) {
      // Bit d stands for day d; for example, bits 0 and 2 with the number fallback give "1 3".
      if ((flags & (1u << d)) == 0) continue;
      if (!days.empty()) days += " ";
      days += names.size() == kWeekdays ? names[static_cast<size_t>(d)] : std::to_string(d + 1);
    }
  }
  if (flags & devicelink::ImageEntry::kNightFlag) {
    // The night text follows the days after a space, or stands alone when no day bit is set.
    days += (days.empty() ? "" : " ") + translate("xxNocturneText");
  }
  return days;
}

// Puts `value` in place of every `mark` of `text`.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace

// The linker reports through the process's message sink; while it links for
// the summary its messages are collected, then handed back with the image
// they concern.
ImageSummary LinkAndSummarise(devicelink::ImageLinker& linker, content::ContentKind kind,
                              const std::string& itemName, std::span<uint8_t> buffer) {
  platform::RecordingMessages collected;
  ImageSummary summary;
  {
    // The inner block limits the redirection to LinkOpenItem, so Texts is read after the sink is
    // handed back.
    platform::ScopedMessages scoped(collected);
    summary.size = LinkOpenItem(linker, kind, itemName, buffer);
  }
  summary.problems = collected.Texts();
  // Only the linked bytes are read; a refused image gives an empty span.
  summary.entries = devicelink::ReadImageTable(buffer.first(summary.size));
  return summary;
}

std::string ImageSizeText(const ImageSummary& summary, const TranslateKey& translate) {
  if (summary.Refused()) return translate("xxImageRefused");
  // %1 is replaced first, then %2 in the result.
  return Replace(Replace(translate("xxImageSize"), "%1", std::to_string(summary.size)), "%2",
                 std::to_string(summary.limit));
}

EntryTexts DescribeEntry(const devicelink::ImageEntry& entry, const TranslateKey& translate) {
  EntryTexts texts;
  texts.name = entry.name;
  texts.start = DateText(entry.start[0], entry.start[1], entry.start[2]) + " " +
                TimeText(entry.start[3], entry.start[4]);
  texts.end = EndText(entry.end);
  texts.days = DaysText(entry.flags, translate);
  return texts;
}

std::string ProblemsQuestion(const ImageSummary& summary, const TranslateKey& translate) {
  std::string lines;
  for (const std::string& problem : summary.problems) {
    // Problems are joined by newlines, with none after the last one.
    if (!lines.empty()) lines += "\n";
    lines += problem;
  }
  return devicelink::FormatWithArgument(translate("xxSendWithProblems"), lines);
}

}  // namespace editor
