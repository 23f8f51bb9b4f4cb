#pragma once

#include <cstdint>
#include <string>

namespace content {

// Item kinds; the kind is also the picture index of the item's row.
inline constexpr uint8_t kPauseKind = 0;
inline constexpr uint8_t kTextKind = 1;
inline constexpr uint8_t kAnimationKind = 2;
inline constexpr uint8_t kRandomKind = 3;

inline constexpr uint8_t kControlCharacter = 0x19;

// One item of a dialog, as the editor holds it. `code` holds the effect code
// as its two upper-case hexadecimal digits and `time` the time field as
// decimal text; a text item's `text` shows every variable by its display
// name, every other kind holds "0".
struct DialogItem {
  uint8_t kind = kPauseKind;
  // Text: movement index 0-13; animation: table position 0-53; -1 when the
  // code is in no entry of the effect-code table.
  int32_t effectIndex = -1;
  uint8_t control = kControlCharacter;
  uint8_t font = 0;
  std::string code = "50";
  std::string time = "1";
  std::string text = "0";

  bool operator==(const DialogItem&) const = default;
};

}  // namespace content
