#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace content {

// The effect-code table: the item windows' selection indexes and the effect
// codes stored in dialog files, as two upper-case hexadecimal digits. Entries
// 0-53 are the animation window's positions (two blanks where a position
// carries no effect), 54-67 the text movements by movement index, then the
// pause and the random item.
inline constexpr size_t kEffectCodeCount = 70;
inline constexpr size_t kAnimationPositionCount = 54;
inline constexpr size_t kMovementEntry = 54;
inline constexpr size_t kMovementCount = 14;
inline constexpr size_t kPauseEntry = 68;
inline constexpr size_t kRandomEntry = 69;

extern const std::array<std::string_view, kEffectCodeCount> kEffectCodes;

inline constexpr uint8_t kPauseCode = 0x50;
inline constexpr uint8_t kRandomCode = 0xAE;

// The code of entry `index`, or nothing for a blank entry or an index outside
// the table.
std::optional<uint8_t> EffectCodeAt(size_t index);

// Position of `code` in the table (animations, pause, random) or in its
// movement part (text movements, 0-13); -1 when no entry holds it.
int DecodeEffectID(uint8_t code);

// Whether an item of `kind` (pause, text, animation, random) may carry `code`.
bool CodeFitsKind(uint8_t kind, uint8_t code);
// Whether a dialog file may hold an item of `kind` with `code`: it fits the
// kind and the table holds it, so the dialog reader takes it back without a
// word (0x47, 0x4A, 0x84 and 0x85 fit their kinds but have no entry).
bool CodeWritableForKind(uint8_t kind, uint8_t code);

}  // namespace content
