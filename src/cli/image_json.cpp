/*
 * Turns one entry of a device image's table into a JSON object for the command-line tool. The
 * entry's raw fields are kept as they are, and two derived members are added beside them: the
 * weekday names picked out of the low flag bits, and the night flag as a boolean. The name is
 * converted from Windows-1252 to UTF-8 so that the JSON holds valid text.
 */
#include "cli/image_json.h"

#include <array>

#include "platform/text_codec.h"

namespace cli {

namespace {

using nlohmann::json;

constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

json Moment(const std::array<uint8_t, 5>& fields) {
  return {{"year", fields[0]},
          {"month", fields[1]},
          {"day", fields[2]},
          {"hour", fields[3]},
          {"minute", fields[4]}};
}

}  // namespace

json ImageEntryJson(const devicelink::ImageEntry& entry) {
  json weekdays = json::array();
  for (size_t day = 0; day < kWeekdays.size(); ++day) {
    // Bit n of the flags stands for kWeekdays[n], Monday at bit 0 and Sunday at bit 6; for
    // example, flags 0x05 gives ["Monday", "Wednesday"].
    if ((entry.flags & (1u << day)) != 0) weekdays.push_back(kWeekdays[day]);
  }
  return {{"offset", entry.offset},
          {"start", Moment(entry.start)},
          {"end", Moment(entry.end)},
          {"flags", entry.flags},
          {"weekdays", weekdays},
          {"night", (entry.flags & devicelink::ImageEntry::kNightFlag) != 0},
          {"name", platform::Cp1252ToUtf8(entry.name)}};
}

}  // namespace cli
