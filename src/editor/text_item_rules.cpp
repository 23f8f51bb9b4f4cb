/*
 * Checks a text item's bracketed variable tokens against the known variables, keeps field text
 * only when it passes, and maps the temperature choices to a list position.
 */
#include "editor/text_item_rules.h"

namespace editor {

bool VariablesIntact(std::string_view text, const content::TextVariables& variables) {
  size_t tokenStart = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (tokenStart == std::string_view::npos) {
      if (ch == ']') return false;
      if (ch == '[') tokenStart = i;
      continue;
    }
    if (ch != ']') continue;
    // The lookup includes both brackets, and a second "[" stays inside the open token, so "[[x]"
    // is looked up whole.
    if (!variables.CodeOf(text.substr(tokenStart, i + 1 - tokenStart))) return false;
    tokenStart = std::string_view::npos;
  }
  return tokenStart == std::string_view::npos;
}

bool TextItemField::Change(const std::string& text, const content::TextVariables& variables) {
  if (!VariablesIntact(text, variables)) return false;
  lastGood_ = text;
  return true;
}

int TemperaturePosition(ShowTemperature show, TemperatureUnit unit) {
  constexpr int kShowCount = 3;
  // Fahrenheit with the minimum of the day gives 1 * 3 + 2 = 5.
  return static_cast<int>(unit) * kShowCount + static_cast<int>(show);
}

}  // namespace editor
