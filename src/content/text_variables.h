#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace settings {
class LanguageTables;
}

namespace content {

// The live fields of a text: in a file a mark of 0x19 and the two
// hexadecimal digits of the variable's code, in the editors the variable's
// display name, the translation of its key, which begins with "[" and ends
// with "]". Code = 0x81 + position in the temperature list, or 0x90 +
// position in the time and date list.
inline constexpr uint8_t kFirstTemperatureCode = 0x81;
inline constexpr uint8_t kFirstTimeDateCode = 0x90;
inline constexpr size_t kTemperatureCount = 6;
inline constexpr size_t kTimeDateCount = 30;

// The keys in list order; the time and date list holds the plain text
// "Blanc" at the eight positions of codes 0x98-0x9F, which are never written.
extern const std::array<const char*, kTemperatureCount> kTemperatureKeys;
extern const std::array<const char*, kTimeDateCount> kTimeDateKeys;
inline constexpr const char* kBlankVariable = "Blanc";

using TemperatureNames = std::array<std::string, kTemperatureCount>;
using TimeDateNames = std::array<std::string, kTimeDateCount>;

class TextVariables {
 public:
  // The names as the language tables give them now. A translation that is
  // not a bracketed name, or that repeats an earlier name, is replaced by the
  // key in brackets, so that every variable keeps a name of its own and a
  // text survives being written and read again.
  static TextVariables FromLanguage(const settings::LanguageTables& language);
  static TextVariables FromCurrentLanguage();

  TextVariables(TemperatureNames temperature, TimeDateNames timeDate);

  const TemperatureNames& Temperature() const { return temperature_; }
  const TimeDateNames& TimeDate() const { return time_date_; }

  // The code of the variable with display name `token` (a whole bracketed
  // token); temperature names are looked at first.
  std::optional<uint8_t> CodeOf(std::string_view token) const;
  // The display name of a code that may be written: 0x81-0x86, 0x90-0x97
  // and 0xA0-0xAD.
  std::optional<std::string> NameOf(uint8_t code) const;

  // Text as the editor shows it -> text bytes of a dialog file. A bracketed
  // variable name becomes its mark; any other text, brackets included, is
  // written as it stands (NUL bytes, which would end the item, are dropped).
  std::string Encode(std::string_view shown) const;
  // Text bytes of a dialog file (without the closing 0x00) -> shown text.
  // Marks of codes without a name are kept as they are.
  std::string Decode(std::string_view bytes) const;

 private:
  TemperatureNames temperature_;
  TimeDateNames time_date_;
};

}  // namespace content
