/*
 * Converts the live fields of dialog texts between two forms: in the file, a control mark followed
 * by the two hex digits of a code, and in the editor, a bracketed display name. FromLanguage
 * builds the display names once from the language tables through NameChooser, which replaces
 * unbracketed or repeated translations with the key in brackets. CodeOf and NameOf look codes and
 * names up in the two resulting arrays. Encode and Decode walk a text byte by byte using them. The
 * blank codes 0x98-0x9F are never named or matched.
 */
#include "content/text_variables.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "content/dialog_item.h"
#include "content/hex_digits.h"
#include "settings/language_tables.h"

namespace content {

const std::array<const char*, kTemperatureCount> kTemperatureKeys = {"xxTC", "xxTmaxC", "xxTminC",
                                                                     "xxTF", "xxTmaxF", "xxTminF"};

// Positions 8-15 hold kBlankVariable for codes 0x98-0x9F; FromLanguage never translates them, and
// CodeOf and NameOf pass over them.
const std::array<const char*, kTimeDateCount> kTimeDateKeys = {
    "xxHH_MM_SS",    "xxHH_MM",      "xxAM_HH_MM_SS", "xxAM_HH_MM",     "xxHH",
    "xxAM_HH",       "xxMM",         "xxSS",          kBlankVariable,   kBlankVariable,
    kBlankVariable,  kBlankVariable, kBlankVariable,  kBlankVariable,   kBlankVariable,
    kBlankVariable,  "xxAAAA",       "xxAA",          "xxMES_NUM",      "xxNOMBRE_MES",
    "xxDIA",         "xxDIA_SEMANA", "xxDD_MM_AAAA",  "xxDD_MM_AA",     "xxDD_N_MES_AAAA",
    "xxDD_N_MES_AA", "xxMM_DD_AAAA", "xxMM_DD_AA",    "xxN_MM_DD_AAAA", "xxN_MM_DD_AA"};

namespace {

// Only a name that opens with "[" and closes with its only "]" can ever be
// matched as a token.
bool IsBracketedName(const std::string& name) {
  // "[TC]" passes; "[a]b]" fails because its first "]" is not the last character; "TC" fails for
  // lack of brackets.
  return name.size() >= 2 && name.front() == '[' && name.find(']') == name.size() - 1;
}

class NameChooser {
 public:
  explicit NameChooser(const settings::LanguageTables& language) : language_(language) {}

  std::string Choose(const char* key) {
    std::string name = language_.Translate(key);
    // Names are claimed in the order Choose is called, so when two translations collide, the
    // earlier variable keeps the name and the later one falls back to its key.
    if (!IsBracketedName(name) || Taken(name)) name = std::string("[") + key + "]";
    // The chosen name is recorded whether it was translated or a fallback, so a later translation
    // that repeats it falls back as well.
    taken_.push_back(name);
    return name;
  }

 private:
  bool Taken(const std::string& name) const {
    return std::find(taken_.begin(), taken_.end(), name) != taken_.end();
  }

  const settings::LanguageTables& language_;
  std::vector<std::string> taken_;
};

bool IsBlankCode(uint8_t code) {
  return code >= 0x98 && code <= 0x9F;
}

}  // namespace

TextVariables TextVariables::FromLanguage(const settings::LanguageTables& language) {
  NameChooser chooser(language);
  TemperatureNames temperature;
  for (size_t i = 0; i < kTemperatureCount; ++i)
    temperature[i] = chooser.Choose(kTemperatureKeys[i]);
  TimeDateNames timeDate;
  for (size_t i = 0; i < kTimeDateCount; ++i) {
    // The code is derived from the position, for example i = 8 gives 0x98, which is the first
    // blank code.
    const bool blank = IsBlankCode(static_cast<uint8_t>(kFirstTimeDateCode + i));
    timeDate[i] = blank ? kBlankVariable : chooser.Choose(kTimeDateKeys[i]);
  }
  return TextVariables(std::move(temperature), std::move(timeDate));
}

TextVariables TextVariables::FromCurrentLanguage() {
  return FromLanguage(settings::TheLanguage());
}

TextVariables::TextVariables(TemperatureNames temperature, TimeDateNames timeDate)
    : temperature_(std::move(temperature)), time_date_(std::move(timeDate)) {}

std::optional<uint8_t> TextVariables::CodeOf(std::string_view token) const {
  for (size_t i = 0; i < kTemperatureCount; ++i) {
    // The code is 0x81 plus the position, so i = 3 ("xxTF") gives 0x84.
    if (temperature_[i] == token) return static_cast<uint8_t>(kFirstTemperatureCode + i);
  }
  for (size_t i = 0; i < kTimeDateCount; ++i) {
    const auto code = static_cast<uint8_t>(kFirstTimeDateCode + i);
    // Blank positions never match, even a token that reads "Blanc".
    if (!IsBlankCode(code) && time_date_[i] == token) return code;
  }
  return std::nullopt;
}

std::optional<std::string> TextVariables::NameOf(uint8_t code) const {
  // The temperature codes run from 0x81 to 0x86, so codes 0x87-0x8F fall through to nothing.
  if (code >= kFirstTemperatureCode && code < kFirstTemperatureCode + kTemperatureCount) {
    return temperature_[code - kFirstTemperatureCode];
  }
  // The time and date codes run from 0x90 to 0xAD (0x90 + 29), less the blank ones.
  if (code >= kFirstTimeDateCode && code < kFirstTimeDateCode + kTimeDateCount &&
      !IsBlankCode(code)) {
    return time_date_[code - kFirstTimeDateCode];
  }
  return std::nullopt;
}

std::string TextVariables::Encode(std::string_view shown) const {
  std::string bytes;
  size_t i = 0;
  while (i < shown.size()) {
    const char c = shown[i];
    if (c == '\0') {  // would end the item early
      ++i;
      continue;
    }
    if (c == '[') {
      // A bracketed name becomes its mark; any other bracket is the user's
      // own text and is written as it stands.
      const size_t close = shown.find_first_of("[]", i + 1);
      if (close != std::string_view::npos && shown[close] == ']') {
        // The token passed to CodeOf includes both brackets; when no variable has that name, the
        // code falls through and copies the "[" as text.
        if (const auto code = CodeOf(shown.substr(i, close - i + 1))) {
          bytes += static_cast<char>(kControlCharacter);
          bytes += HexByteText(*code);
          i = close + 1;
          continue;
        }
      }
    }
    bytes += c;
    ++i;
  }
  return bytes;
}

std::string TextVariables::Decode(std::string_view bytes) const {
  std::string shown;
  size_t i = 0;
  while (i < bytes.size()) {
    // A mark needs two bytes after it, so a mark within the last two bytes is copied as plain
    // text.
    if (static_cast<uint8_t>(bytes[i]) == kControlCharacter && i + 2 < bytes.size()) {
      const auto code = HexByteValue(bytes[i + 1], bytes[i + 2]);
      // When the digits are not valid hex or the code has no name, the mark is copied as a plain
      // byte and its two digits follow as ordinary text.
      const auto name = code ? NameOf(*code) : std::nullopt;
      if (name) {
        shown += *name;
        i += 3;
        continue;
      }
    }
    shown += bytes[i++];
  }
  return shown;
}

}  // namespace content
