#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// Text movements and animation effects by name: the name of the operation
// that plays the code (render's tables), a name shared by several codes
// numbered from its second code on ("Beams", "Beams2", "Beams3"). Codes
// without an operation of their own (0x47, 0x4A) have no name.
std::optional<std::string> EffectName(uint8_t code);
// The code of a name, without regard to case.
std::optional<uint8_t> EffectCodeNamed(const std::string& name);

// The codes an item of `kind` may carry, as "40 ScrollText, 41 ShowWords,
// ..." (pause: "50", random: "AE").
std::string CodesFittingKind(uint8_t kind);

}  // namespace cli
