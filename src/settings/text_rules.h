#pragma once

#include <string>

namespace settings {

// Windows-1252 letters folded to lower case, so that names and keys compare
// without regard to case (accented capitals included).
char FoldCase(char c);
std::string FoldCase(const std::string& text);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// The text without its trailing blanks and control characters.
std::string TrimRight(const std::string& text);

}  // namespace settings
