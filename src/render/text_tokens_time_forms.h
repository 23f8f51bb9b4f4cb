#pragma once

#include <cstdint>
#include <string>

#include "platform/locale_names.h"
#include "render/time_of_day.h"

namespace render {

// What the time or date variable `code` (0x90 ... 0xAD) shows at `moment`,
// with the month and weekday names and the separators of `names`. Codes
// without a form (0x98 ... 0x9F, and every code outside the range) show
// nothing.
std::string TimeVariableText(uint8_t code, const LocalDateTime& moment,
                             const platform::LocaleNames& names);

bool IsTimeVariableCode(uint8_t code);

}  // namespace render
