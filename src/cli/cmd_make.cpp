#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "content/calendar_dates.h"
#include "content/calendar_file.h"
#include "content/content_kind.h"
#include "content/dialog_file.h"
#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "content/panel_file.h"
#include "content/sequence_file.h"
#include "content/text_variables.h"
#include "platform/messages.h"
#include "platform/text_codec.h"
#include "settings/text_file.h"

namespace {

using nlohmann::json;

// The description of the largest content file is a few hundred KiB; a far
// larger file is refused rather than read whole.
constexpr std::uintmax_t kLargestJsonBytes = 4 * 1024 * 1024;

constexpr char kHelp[] =
    "usage: quorel-cli make JSON OUT [--root DIR] [--language N]\n"
    "\n"
    "Writes the content file OUT (.dlg, .squ, .pnl or .cld, by its extension) that\n"
    "the JSON file describes, in the form 'quorel-cli dump' prints, through the\n"
    "writers the editor uses:\n"
    "  dialog    {\"items\": [{\"kind\": 0-3, \"time\", \"font\", \"code\" or \"effectIndex\",\n"
    "            \"text\"}]}; a text shows variables by their names in language N\n"
    "  sequence  {\"names\": [...]}\n"
    "  panel     {\"entries\": [{\"name\", \"slot\"}], \"bands\": [six widths]}; start and\n"
    "            finish come from the bands (default 140 40 90 70 70 70)\n"
    "  calendar  {\"entries\": [{\"name\", \"startDay\", \"endDay\", \"mode\"}]}\n"
    "Texts are UTF-8. --root DIR and --language N as for 'quorel-cli dump'.";

// Reads one member of a JSON object, naming it in every complaint.
class Fields {
 public:
  Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) throw Error("must be an object");
  }

  bool Has(const char* name) const { return object_.contains(name); }

  long Integer(const char* name, long low, long high) const {
    const json& value = Member(name);
    if (!value.is_number_integer()) throw Error(std::string(name) + " must be a whole number");
    const long number = value.get<long>();
    if (number < low || number > high) {
      throw Error(std::string(name) + " must be from " + std::to_string(low) + " to " +
                  std::to_string(high));
    }
    return number;
  }

  long IntegerOr(const char* name, long fallback, long low, long high) const {
    return Has(name) ? Integer(name, low, high) : fallback;
  }

  // A text member, converted to the 8-bit text of the files.
  std::string Text(const char* name) const {
    const json& value = Member(name);
    if (!value.is_string()) throw Error(std::string(name) + " must be a text");
    return platform::Utf8ToCp1252(value.get<std::string>());
  }

  const json& Array(const char* name) const {
    const json& value = Member(name);
    if (!value.is_array()) throw Error(std::string(name) + " must be a list");
    return value;
  }

  std::runtime_error Error(const std::string& text) const {
    return std::runtime_error(where_ + ": " + text);
  }

 private:
  const json& Member(const char* name) const {
    if (!object_.contains(name)) throw Error(std::string("missing ") + name);
    return object_.at(name);
  }

  const json& object_;
  std::string where_;
};

std::string Where(const char* list, size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// The table entry an item's index points at when it gives no code.
std::string CodeFromIndex(uint8_t kind, long index, const Fields& fields) {
  size_t entry = content::kPauseEntry;
  if (kind == content::kRandomKind) entry = content::kRandomEntry;
  if (kind == content::kTextKind) entry = content::kMovementEntry + static_cast<size_t>(index);
  if (kind == content::kAnimationKind) entry = static_cast<size_t>(index);
  const auto code = content::EffectCodeAt(entry);
  if (!code) throw fields.Error("effectIndex names no effect");
  return content::HexByteText(*code);
}

content::DialogItem DialogItem(const json& object, size_t index) {
  const Fields fields(object, Where("items", index));
  content::DialogItem item;
  item.kind = static_cast<uint8_t>(fields.Integer("kind", 0, 3));
  const bool text = item.kind == content::kTextKind;
  const long maxIndex = text ? content::kMovementCount - 1 : content::kAnimationPositionCount - 1;
  const long effectIndex = fields.IntegerOr("effectIndex", -1, -1, 255);
  if (fields.Has("code")) {
    item.code = fields.Text("code");
  } else if (effectIndex >= 0 && effectIndex <= maxIndex) {
    item.code = CodeFromIndex(item.kind, effectIndex, fields);
  } else if (item.kind == content::kPauseKind || item.kind == content::kRandomKind) {
    item.code = CodeFromIndex(item.kind, 0, fields);
  } else {
    throw fields.Error("needs a code or an effectIndex");
  }
  const auto code =
      item.code.size() == 2 ? content::HexByteValue(item.code[0], item.code[1]) : std::nullopt;
  if (!code || !content::CodeFitsKind(item.kind, *code))
    throw fields.Error("code does not fit the kind");
  item.effectIndex = content::DecodeEffectID(*code);
  item.font = static_cast<uint8_t>(text ? fields.IntegerOr("font", 0, 0, 15) : 0);
  const json& time = object.contains("time") ? object.at("time") : json(1);
  const long seconds = time.is_string() ? cli::ParseInteger(time.get<std::string>(), 0, 255,
                                                            Where("items", index) + ": time")
                                        : fields.Integer("time", 0, 255);
  item.time = std::to_string(seconds);
  item.text = text ? fields.Text("text") : "0";
  return item;
}

void WriteDialog(const json& document, const std::filesystem::path& out) {
  const Fields fields(document, "the dialog");
  std::vector<content::DialogItem> items;
  for (const json& item : fields.Array("items")) items.push_back(DialogItem(item, items.size()));
  if (items.empty()) throw fields.Error("needs at least one item");
  if (!content::SaveDialogFile(out, items, content::TextVariables::FromCurrentLanguage())) {
    throw std::runtime_error("cannot write " + out.string());
  }
}

void WriteSequence(const json& document, const std::filesystem::path& out) {
  const Fields fields(document, "the sequence");
  std::vector<std::string> names;
  for (const json& name : fields.Array("names")) {
    if (!name.is_string()) throw fields.Error("names must be texts");
    names.push_back(platform::Utf8ToCp1252(name.get<std::string>()));
  }
  if (!content::SaveSequenceFile(out, names)) {
    throw std::runtime_error("cannot write " + out.string());
  }
}

content::PanelBands Bands(const Fields& fields) {
  content::PanelBands bands;
  if (!fields.Has("bands")) return bands;
  const json& list = fields.Array("bands");
  std::array<int, content::kBandCount> widths{};
  bool whole = list.size() == widths.size();
  for (size_t i = 0; whole && i < widths.size(); ++i) {
    whole = list[i].is_number_integer() && list[i].get<long>() > 0 && list[i].get<long>() <= 480;
    if (whole) widths[i] = static_cast<int>(list[i].get<long>());
  }
  if (!whole || !bands.SetWidths(widths)) {
    throw fields.Error("bands must be six widths of at least 10 that sum to 480");
  }
  return bands;
}

void WritePanel(const json& document, const std::filesystem::path& out) {
  const Fields fields(document, "the panel");
  const content::PanelBands bands = Bands(fields);
  std::vector<content::PanelFileEntry> entries;
  for (const json& object : fields.Array("entries")) {
    const Fields entry(object, Where("entries", entries.size()));
    const long slot = entry.Integer("slot", 0, content::kNightSlot);
    if (slot > 5 && slot != content::kNightSlot) throw entry.Error("slot must be 0-5 or 128");
    entries.push_back({entry.Text("name"), 0, 0, static_cast<int32_t>(slot)});
  }
  if (!content::SavePanelFile(out, entries, bands)) {
    throw std::runtime_error("cannot write " + out.string());
  }
}

void WriteCalendar(const json& document, const std::filesystem::path& out) {
  const Fields fields(document, "the calendar");
  std::vector<content::CalendarEntry> entries;
  for (const json& object : fields.Array("entries")) {
    const Fields entry(object, Where("entries", entries.size()));
    const auto day = [&entry](const char* name) {
      return static_cast<double>(
          entry.Integer(name, content::kFirstCalendarDay, content::kLastCalendarDay));
    };
    const auto mode = static_cast<int32_t>(entry.Integer("mode", 0, 3));
    entries.push_back({entry.Text("name"), {day("startDay"), day("endDay"), mode}});
  }
  if (entries.size() > content::kMaxCalendarEntries) {
    throw fields.Error("a calendar holds at most 20 entries");
  }
  if (!content::SaveCalendarFile(out, entries)) {
    throw std::runtime_error("cannot write " + out.string());
  }
}

json ReadJson(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::file_size(file, error) > kLargestJsonBytes && !error) {
    throw std::runtime_error(file.string() + " is larger than " +
                             std::to_string(kLargestJsonBytes) + " bytes");
  }
  const auto text = settings::ReadWholeFile(file, kLargestJsonBytes);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  const json document = json::parse(*text, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error(file.string() + " is not valid JSON");
  return document;
}

int RunMake(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  const auto& words = arguments.Words(2, "JSON and OUT");
  const std::filesystem::path out = words[1];
  const auto kind = content::ContentKindOf(out);
  if (!kind) throw cli::UsageError("OUT must end in .dlg, .squ, .pnl or .cld");
  const json document = ReadJson(words[0]);
  cli::LoadContentRoot(arguments);

  // A writer's refusal becomes this command's error line.
  platform::RecordingMessages shown;
  platform::ScopedMessages scoped(shown);
  try {
    switch (*kind) {
      case content::ContentKind::Dialog:
        WriteDialog(document, out);
        break;
      case content::ContentKind::Sequence:
        WriteSequence(document, out);
        break;
      case content::ContentKind::Panel:
        WritePanel(document, out);
        break;
      case content::ContentKind::Calendar:
        WriteCalendar(document, out);
        break;
    }
  } catch (const std::runtime_error&) {
    if (shown.Texts().empty()) throw;
    throw std::runtime_error(platform::Cp1252ToUtf8(shown.Texts().front()));
  }
  return 0;
}

const cli::CommandRegistration registration({"make", "write a content file from JSON", kHelp,
                                             RunMake});

}  // namespace
