#pragma once

#include <string>
#include <string_view>

#include "content/text_variables.h"

namespace editor {

// Whether the variables of a text item's shown text are intact: every "["
// opens a token that runs to the next "]" inclusive, and every token must be
// the display name of a temperature or a time and date variable. A "]"
// outside a token, a token that names no variable (the placeholder "Blanc"
// in brackets among them) and a token still open at the end break the text.
bool VariablesIntact(std::string_view text, const content::TextVariables& variables);

// The text field of the text item window: a change that breaks a variable
// is refused and the last good text stays. So a variable enters the text
// only through the insert buttons and leaves it only as a whole.
class TextItemField {
 public:
  explicit TextItemField(std::string text = {}) : lastGood_(std::move(text)) {}

  // Takes `text` as the field's content when its variables are intact and
  // answers true; otherwise keeps the last good text and answers false.
  bool Change(const std::string& text, const content::TextVariables& variables);
  // Takes `text` without checking (what the editor hands in).
  void Reset(std::string text) { lastGood_ = std::move(text); }

  const std::string& LastGood() const { return lastGood_; }
  // An empty text cannot be accepted.
  bool Acceptable() const { return !lastGood_.empty(); }

 private:
  std::string lastGood_;
};

// Items of the temperature window's groups, position 0 first.
enum class ShowTemperature { kActual, kMaximumOfDay, kMinimumOfDay };
enum class TemperatureUnit { kCelsius, kFahrenheit };

// Position in the temperature variable list (code 0x81 + position) of what
// the temperature window's two groups show.
int TemperaturePosition(ShowTemperature show, TemperatureUnit unit);

}  // namespace editor
