#pragma once

#include <string>

namespace platform {

// Files and the core hold 8-bit Windows-1252 text; windows and terminals show
// UTF-8. These convert at that edge. Characters that Windows-1252 cannot hold
// become '?'; bytes that Windows-1252 leaves undefined come out as U+FFFD.
std::string Cp1252ToUtf8(const std::string& text);
std::string Utf8ToCp1252(const std::string& text);

// Converts between any two iconv character sets; characters that the target
// cannot hold become '?'.
std::string ConvertText(const std::string& text, const char* from, const char* to);

}  // namespace platform
