/*
 * Converts content documents (dialog, sequence, panel and calendar) between their in-memory form
 * and JSON. The ToJson overloads build the dump output: each stored text is turned from CP-1252
 * into UTF-8, and derived members such as ISO dates and effect names are added. The FromJson
 * functions read make's input back through JsonObject, so each error names the member's path.
 * DocumentJson and DocumentFromJson choose the overload from the variant's active alternative. On
 * input the caller's kind decides the document, never the JSON, and members that dump derives are
 * either cross-checked against the others or ignored.
 */
#include "cli/content_json.h"

#include <array>
#include <string>
#include <variant>

#include "cli/arguments.h"
#include "cli/effect_names.h"
#include "cli/json_input.h"
#include "content/calendar_dates.h"
#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "platform/text_codec.h"

namespace cli {

namespace {

using nlohmann::json;

// Item kinds by name, in the order of their numbers.
constexpr std::array<const char*, 4> kKindNames = {"pause", "text", "animation", "random"};
// The same with their article, for messages.
constexpr std::array<const char*, 4> kKindItems = {"a pause", "a text", "an animation", "a random"};
// What "messages" holds in dump's output: read, and left alone, by make.
constexpr const char* kMessages = "messages";
// Upper bound of an item's time, whether it is given as a number or as a numeric string; ItemTime
// rejects anything above it.
constexpr long kLongestTime = 255;

// Combines several lambdas into one callable that carries all of their operator() overloads, so
// std::visit in DocumentFromJson can pick a lambda by alternative type.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Deduction guide that lets Overloaded{lambda, ...} deduce its bases from the lambdas without
// naming their types.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Stored texts are CP-1252 bytes and JSON strings are UTF-8, so every text that is dumped passes
// through here.
std::string Utf8(const std::string& text) {
  return platform::Cp1252ToUtf8(text);
}

// Turns a day number into its civil date and formats it as YYYY-MM-DD, the form CalendarDay reads
// back through ParseIsoDate.
json DateOfDay(int32_t day) {
  const content::CivilDate date = content::CivilDateOf(day);
  return FormatIsoDate(
      {date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)});
}

// An end day of 0 is no end: null.
json EndDateOfDay(int32_t day) {
  return day == 0 ? json(nullptr) : DateOfDay(day);
}

}  // namespace

// kind, effectIndex and font go out as stored numbers, while code, time and text go out as text.
// time stays text, and ItemTime accepts that string form back.
json DialogItemJson(const content::DialogItem& item) {
  json object = {{"kind", item.kind},       {"effectIndex", item.effectIndex},
                 {"font", item.font},       {"code", Utf8(item.code)},
                 {"time", Utf8(item.time)}, {"text", Utf8(item.text)}};
  // Only a code of exactly two characters can yield a byte. Any other code yields no effect name,
  // so the "effect" member is left out and nothing is thrown while dumping.
  const auto code =
      item.code.size() == 2 ? content::HexByteValue(item.code[0], item.code[1]) : std::nullopt;
  if (const auto name = code ? EffectName(*code) : std::nullopt) object["effect"] = *name;
  return object;
}

namespace {

// One DialogItemJson object per item, in stored order, under "items", the member DialogFromJson
// reads.
json ToJson(const content::DialogDocument& dialog) {
  json items = json::array();
  for (const auto& item : dialog.items) items.push_back(DialogItemJson(item));
  return {{"items", items}};
}

json ToJson(const content::SequenceDocument& sequence) {
  json names = json::array();
  for (const auto& name : sequence.names) names.push_back(Utf8(name));
  return {{"names", names}};
}

// start and finish are dumped as stored, but PanelFromJson rebuilds each entry with both at 0.
// Editing them in the JSON therefore has no effect, and only name, slot and bands round-trip.
json ToJson(const content::PanelDocument& panel) {
  json entries = json::array();
  for (const auto& entry : panel.entries) {
    entries.push_back({{"name", Utf8(entry.name)},
                       {"start", entry.start},
                       {"finish", entry.finish},
                       {"slot", entry.slot}});
  }
  return {{"entries", entries}, {"bands", panel.bands.Widths()}};
}

// Each day is written twice, as a day number and as a date. On input, CalendarDay insists that the
// two agree when both are given.
json ToJson(const content::CalendarDocument& calendar) {
  json entries = json::array();
  for (const auto& entry : calendar.entries) {
    const int32_t start = content::DayNumberOf(entry.record.startDate);
    const int32_t end = content::DayNumberOf(entry.record.endDate);
    entries.push_back({{"name", Utf8(entry.name)},
                       {"startDay", start},
                       {"startDate", DateOfDay(start)},
                       {"endDay", end},
                       {"endDate", EndDateOfDay(end)},
                       {"mode", entry.record.mode}});
  }
  return {{"entries", entries}};
}

// Accepts either a kind name, matched exactly and case-sensitively against kKindNames (whose index
// is the kind number), or an integer 0-3; e.g. "animation" gives 2. Any string that matches no
// name throws before the integer path, so "2" written as a string is refused.
uint8_t ItemKind(const JsonObject& fields) {
  const json& kind = fields.At("kind");
  if (kind.is_string()) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
      if (kind.get<std::string>() == kKindNames[i]) return static_cast<uint8_t>(i);
    }
    throw fields.Error("kind", "must be pause, text, animation or random (or 0-3)");
  }
  return static_cast<uint8_t>(fields.Integer("kind", 0, 3));
}

// The code an item's "code", "effect" and "effectIndex" name (those given
// must agree); pause and random items need none of them.
uint8_t ItemCode(const JsonObject& fields, uint8_t kind) {
  // Holds the code named by the first member that names one. Each later member must name the same
  // byte, or agree() throws and names the member that disagreed.
  std::optional<uint8_t> code;
  const auto agree = [&](const char* member, uint8_t named) {
    if (code && *code != named) {
      throw fields.Error(member, "names code " + content::HexByteText(named) +
                                     ", another code than the item's other members");
    }
    code = named;
  };
  if (fields.Has("code")) {
    const std::string text = fields.Text("code");
    const auto value = text.size() == 2 ? content::HexByteValue(text[0], text[1]) : std::nullopt;
    if (!value) throw fields.Error("code", "must be two hexadecimal digits, e.g. \"41\"");
    agree("code", *value);
  }
  if (fields.Has("effect")) {
    const json& name = fields.At("effect");
    const auto named = name.is_string() ? EffectCodeNamed(name.get<std::string>()) : std::nullopt;
    if (!named) throw fields.Error("effect", "names no text movement or animation effect");
    agree("effect", *named);
  }
  // -1 means absent. On pause and random items an index is still range-checked to -1..255 but
  // otherwise plays no part.
  const long index = fields.IntegerOr("effectIndex", -1, -1, 255);
  if (index >= 0 && (kind == content::kTextKind || kind == content::kAnimationKind)) {
    // For text items the index counts within the movement part of the effect table, starting at
    // kMovementEntry; for animation items it is the table entry itself. E.g. a text item with
    // index 3 looks up entry kMovementEntry + 3, but only when 3 is below kMovementCount;
    // otherwise no code is found and the member throws.
    const size_t entry = kind == content::kTextKind ? content::kMovementEntry + size_t(index)
                                                    : static_cast<size_t>(index);
    const bool inPart = kind == content::kTextKind ? index < long(content::kMovementCount)
                                                   : index < long(content::kAnimationPositionCount);
    const auto indexed = inPart ? content::EffectCodeAt(entry) : std::nullopt;
    if (!indexed) throw fields.Error("effectIndex", "names no effect of this kind");
    agree("effectIndex", *indexed);
  }
  // Pause and random items fall back to their one fixed code when no member names a code; text and
  // animation items have no default.
  if (!code && kind == content::kPauseKind) code = content::kPauseCode;
  if (!code && kind == content::kRandomKind) code = content::kRandomCode;
  if (!code) throw fields.Error("", "needs a code, an effect or an effectIndex");
  // Even an agreed code must suit the kind, and the error lists every acceptable code. kind is 0-3
  // here because it came from ItemKind, so kKindItems[kind] stays in range.
  if (!content::CodeWritableForKind(kind, *code)) {
    throw fields.Error("code", content::HexByteText(*code) + " does not fit " + kKindItems[kind] +
                                   " item; these do: " + CodesFittingKind(kind));
  }
  return *code;
}

long ItemTime(const JsonObject& fields) {
  if (!fields.Has("time")) return 1;
  const json& time = fields.At("time");
  if (time.is_string()) {
    return ParseInteger(time.get<std::string>(), 0, kLongestTime, fields.PathOf("time"));
  }
  return fields.Integer("time", 0, kLongestTime);
}

// The code is settled first because it depends on the kind. effectIndex is then recomputed from
// the code by DecodeEffectID rather than copied, so an effectIndex in the input only serves to
// name the code. Font and text are read only for text items; other kinds get font 0 and text "0"
// whatever the input holds.
content::DialogItem ItemFromJson(const json& object, const std::string& path) {
  const JsonObject fields(object, path,
                          {"kind", "code", "effect", "effectIndex", "font", "time", "text"});
  content::DialogItem item;
  item.kind = ItemKind(fields);
  const uint8_t code = ItemCode(fields, item.kind);
  item.code = content::HexByteText(code);
  item.effectIndex = content::DecodeEffectID(code);
  const bool text = item.kind == content::kTextKind;
  item.font = static_cast<uint8_t>(text ? fields.IntegerOr("font", 0, 0, 15) : 0);
  // The time is stored as decimal text, e.g. 7 becomes "7".
  item.time = std::to_string(ItemTime(fields));
  item.text = text ? fields.Text("text") : "0";
  return item;
}

// Each item's path carries its index, taken from the count already read, so an error points at the
// item that caused it. An empty list is refused after the loop.
content::DialogDocument DialogFromJson(const json& json) {
  const JsonObject fields(json, "", {"items", kMessages});
  content::DialogDocument dialog;
  for (const auto& item : fields.Array("items")) {
    dialog.items.push_back(ItemFromJson(item, fields.PathOf("items", dialog.items.size())));
  }
  if (dialog.items.empty()) throw fields.Error("items", "needs at least one item");
  return dialog;
}

// Each name must be a JSON string and is converted back to CP-1252 by Cp1252Of, which gets the
// element's path for its own errors. Unlike dialogs, an empty names list is accepted.
content::SequenceDocument SequenceFromJson(const json& json) {
  const JsonObject fields(json, "", {"names", kMessages});
  content::SequenceDocument sequence;
  for (const auto& name : fields.Array("names")) {
    const std::string path = fields.PathOf("names", sequence.names.size());
    if (!name.is_string()) throw std::runtime_error(path + ": must be a text");
    sequence.names.push_back(Cp1252Of(name.get<std::string>(), path));
  }
  return sequence;
}

// Without "bands" the document keeps a default-constructed PanelBands. Otherwise the list must
// have exactly kBandCount entries, each an integer in 1..kUnitsPerDay, and the first bad element
// ends the loop. SetWidths then applies its own rules, and both kinds of failure give the same
// single error.
content::PanelBands BandsFromJson(const JsonObject& fields) {
  content::PanelBands bands;
  if (!fields.Has("bands")) return bands;
  const json& list = fields.Array("bands");
  std::array<int, content::kBandCount> widths{};
  bool whole = list.size() == widths.size();
  for (size_t i = 0; whole && i < widths.size(); ++i) {
    whole = list[i].is_number_integer() && list[i].get<long>() > 0 &&
            list[i].get<long>() <= content::PanelBands::kUnitsPerDay;
    if (whole) widths[i] = static_cast<int>(list[i].get<long>());
  }
  if (!whole || !bands.SetWidths(widths)) {
    throw fields.Error("bands", "must be six widths of at least 10 that sum to 480");
  }
  return bands;
}

content::PanelDocument PanelFromJson(const json& json) {
  const JsonObject fields(json, "", {"entries", "bands", kMessages});
  content::PanelDocument panel;
  panel.bands = BandsFromJson(fields);
  for (const auto& object : fields.Array("entries")) {
    // start and finish are what dump shows; the bands decide them.
    const JsonObject entry(object, fields.PathOf("entries", panel.entries.size()),
                           {"name", "slot", "start", "finish"});
    // Integer bounds the slot to 0..kNightSlot first. The next check then refuses everything from
    // kBandCount up to just below kNightSlot, which leaves only the band numbers and the night
    // slot itself.
    const long slot = entry.Integer("slot", 0, content::kNightSlot);
    if (slot >= content::kBandCount && slot != content::kNightSlot) {
      throw entry.Error("slot", "must be a band 0-5 or 128 (night)");
    }
    // The entry is pushed with start and finish both 0.
    panel.entries.push_back({entry.Text("name"), 0, 0, static_cast<int32_t>(slot)});
  }
  return panel;
}

// A day of a calendar entry: "<name>Day" as a day number or "<name>Date" as
// YYYY-MM-DD (both must agree); nothing when neither is given.
std::optional<int32_t> CalendarDay(const JsonObject& entry, const std::string& name) {
  const std::string dayName = name + "Day";
  const std::string dateName = name + "Date";
  std::optional<int32_t> day;
  // A day number must lie within kFirstCalendarDay..kLastCalendarDay.
  if (entry.Has(dayName.c_str())) {
    day = static_cast<int32_t>(
        entry.Integer(dayName.c_str(), content::kFirstCalendarDay, content::kLastCalendarDay));
  }
  // A null date counts as absent, so dump's null endDate goes back in unchanged. When a day is
  // given as well, the date's day number must equal it.
  if (entry.Has(dateName.c_str()) && !entry.At(dateName.c_str()).is_null()) {
    const json& text = entry.At(dateName.c_str());
    // A non-string date and a text that ParseIsoDate rejects produce the same error.
    const auto date = text.is_string() ? ParseIsoDate(text.get<std::string>()) : std::nullopt;
    if (!date) throw entry.Error(dateName, "must be a real date written YYYY-MM-DD");
    const int32_t dated = content::DayNumberOf(
        content::CivilDate{date->year, static_cast<int>(date->month), static_cast<int>(date->day)});
    if (day && *day != dated) {
      throw entry.Error(dateName, "is day " + std::to_string(dated) + ", but " + dayName + " is " +
                                      std::to_string(*day));
    }
    day = dated;
  }
  return day;
}

// mode is 0-3 and a start is required in either form. Without an end, mode kFromThisDayTo throws,
// kOnlyThisDay ends on its start day, and every other mode stores 0, the no-end day that dump
// prints as null. Days are cast to double for the record.
content::CalendarDocument CalendarFromJson(const json& json) {
  const JsonObject fields(json, "", {"entries", kMessages});
  content::CalendarDocument calendar;
  for (const auto& object : fields.Array("entries")) {
    const JsonObject entry(object, fields.PathOf("entries", calendar.entries.size()),
                           {"name", "startDay", "startDate", "endDay", "endDate", "mode"});
    const auto mode = static_cast<int32_t>(entry.Integer("mode", 0, 3));
    const auto start = CalendarDay(entry, "start");
    if (!start) throw entry.Error("startDate", "is missing (or give startDay)");
    auto end = CalendarDay(entry, "end");
    if (!end && mode == content::kFromThisDayTo) {
      throw entry.Error("endDate", "is missing (or give endDay); mode 2 ends on a day");
    }
    if (!end) end = mode == content::kOnlyThisDay ? *start : 0;
    calendar.entries.push_back(
        {entry.Text("name"), {static_cast<double>(*start), static_cast<double>(*end), mode}});
  }
  // The entry limit is checked only after every entry has been read, so an error inside an entry
  // is reported ahead of the count.
  if (calendar.entries.size() > content::kMaxCalendarEntries) {
    throw fields.Error("entries", "a calendar holds at most 20 entries");
  }
  return calendar;
}

}  // namespace

// The generic lambda resolves, per alternative, to the ToJson overload for the document type the
// variant holds.
json DocumentJson(const content::ContentDocument& document) {
  return std::visit([](const auto& alternative) { return ToJson(alternative); }, document);
}

// FormatOf(kind).empty() yields an empty document of the requested kind, so only the matching
// lambda runs. That lambda replaces the whole document with what its reader builds.
content::ContentDocument DocumentFromJson(const json& json, content::ContentKind kind) {
  content::ContentDocument document = content::FormatOf(kind).empty();
  std::visit(Overloaded{
                 [&](content::DialogDocument& d) { d = DialogFromJson(json); },
                 [&](content::SequenceDocument& d) { d = SequenceFromJson(json); },
                 [&](content::PanelDocument& d) { d = PanelFromJson(json); },
                 [&](content::CalendarDocument& d) { d = CalendarFromJson(json); },
             },
             document);
  return document;
}

}  // namespace cli
