/*
 * Names text-movement and animation-effect codes after the rows of render's tables, and maps names
 * back to codes. Both directions rebuild the same ordered list on every call, so a name found in
 * dump output leads back to the code that produced it. CodesFittingKind builds readable lists of
 * allowed codes for error messages.
 */
#include "cli/effect_names.h"

#include <map>
#include <vector>

#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "render/effect_table.h"
#include "render/text_movements_table.h"
#include "settings/text_rules.h"

namespace cli {

namespace {

constexpr const char* kNoMovement = "none";

struct NamedCode {
  uint8_t code;
  std::string name;
};

// Every named code in code order; built from the render tables on each use
// (a few dozen rows), so nothing is kept between calls.
std::vector<NamedCode> NamedCodes() {
  // Movement rows come first, then effect rows. A movement row is included only when its code fits
  // a text item and it is not the "none" row.
  std::vector<std::pair<uint8_t, std::string>> rows;
  for (const auto& row : render::TextMovementRows()) {
    if (content::CodeFitsKind(content::kTextKind, row.code) &&
        std::string(row.name) != kNoMovement) {
      rows.emplace_back(row.code, row.name);
    }
  }
  for (const auto& row : render::EffectRows()) {
    rows.emplace_back(static_cast<uint8_t>(row.code), row.name);
  }
  std::map<std::string, int> seen;
  std::vector<NamedCode> named;
  for (const auto& [code, name] : rows) {
    // seen counts rows per base name across both tables, so a name shared between a movement and
    // an effect is numbered as well.
    const int count = ++seen[name];
    named.push_back({code, count == 1 ? name : name + std::to_string(count)});
  }
  return named;
}

}  // namespace

std::optional<std::string> EffectName(uint8_t code) {
  for (const auto& row : NamedCodes()) {
    // The first match wins, so a code that appears in both tables gets the movement's name.
    if (row.code == code) return row.name;
  }
  return std::nullopt;
}

std::optional<uint8_t> EffectCodeNamed(const std::string& name) {
  for (const auto& row : NamedCodes()) {
    // Case is ignored, but a numbered name such as "beams2" must still carry its number.
    if (settings::EqualsIgnoringCase(row.name, name)) return row.code;
  }
  return std::nullopt;
}

std::string CodesFittingKind(uint8_t kind) {
  std::string text;
  // Walks all 256 byte values in order, so the list comes out sorted by code, each followed by its
  // name when it has one.
  for (int code = 0; code <= 0xFF; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    if (!content::CodeWritableForKind(kind, byte)) continue;
    text += (text.empty() ? "" : ", ") + content::HexByteText(byte);
    if (const auto name = EffectName(byte)) text += " " + *name;
  }
  return text;
}

}  // namespace cli
