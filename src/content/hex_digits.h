#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace content {

// Upper-case hexadecimal digits as the content files hold them. Reading also
// takes lower-case digits.
std::optional<uint8_t> HexDigitValue(char digit);
std::optional<uint8_t> HexByteValue(char high, char low);
char HexDigitChar(uint8_t value);  // value 0-15
std::string HexByteText(uint8_t value);

}  // namespace content
