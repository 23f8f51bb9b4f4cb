#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/content_kind.h"
#include "editor/connection_plan.h"
#include "image/image_entry.h"
#include "image/image_linker.h"

namespace editor {

// What a data send would put into the sign, shown before it goes: the
// image's size against the sign's data sector, its entries with their dates
// and times, and what the linker reported (items it could not find are left
// out of the image, and so is everything after them).
struct ImageSummary {
  size_t size = 0;  // 0 when the linker refused the image
  size_t limit = devicelink::ImageLinker::kDataAreaSize;
  std::vector<devicelink::ImageEntry> entries;
  std::vector<std::string> problems;  // the linker's messages, in order

  bool Refused() const { return size == 0; }
};

// Links the open item into `buffer` as LinkOpenItem does, collecting the
// linker's messages into the summary instead of showing them one box each.
ImageSummary LinkAndSummarise(devicelink::ImageLinker& linker, content::ContentKind kind,
                              const std::string& itemName, std::span<uint8_t> buffer);

// "xxImageSize" with the size and the bound in place of %1 and %2, or
// "xxImageRefused" when there is no image.
std::string ImageSizeText(const ImageSummary& summary, const TranslateKey& translate);

// One entry as the summary lists it. Dates are "dd/mm/yy", times "hh:nn"; an
// open end shows "-".
struct EntryTexts {
  std::string name;
  std::string start;
  std::string end;
  std::string days;  // "xxEveryDay" or the short names of "xxWeekdayShortNames",
                     // then "xxNocturneText" for a night entry
};
EntryTexts DescribeEntry(const devicelink::ImageEntry& entry, const TranslateKey& translate);

// The question asked before an image with problems is sent: "xxSendWithProblems"
// with the linker's messages, one a line, in place of %s.
std::string ProblemsQuestion(const ImageSummary& summary, const TranslateKey& translate);

}  // namespace editor
