/*
 * Maps each text effect code 0x40 ... 0x50 to a name and a function that plays it once on a
 * TextMovements. The rows sit in one constant array that FindTextMovement searches linearly.
 * PlayTextMovement looks up the code the TextMovements carries and calls that row's function,
 * answering kTextUnchanged when no row matches.
 */
#include "render/text_movements_table.h"

#include <algorithm>
#include <array>

namespace render {

namespace {

// Serves codes 0x47 and 0x4A, which draw nothing and report the text unchanged.
uint8_t NoMovement(TextMovements&, LedFrame&, std::string_view) {
  return kTextUnchanged;
}

// Captureless lambdas convert to the plain function pointer a row holds; each adapts a member
// function to the common signature, binding the direction for the two vertical codes and dropping
// the text for PauseText.
constexpr std::array<TextMovementRow, 17> kRows = {{
    {0x40, "ScrollText",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.ScrollText(f, s); }},
    {0x41, "ShowWords",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.ShowWords(f, s); }},
    {0x42, "SlideWordLeft",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.SlideWordLeft(f, s); }},
    {0x43, "SlideWordRight",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.SlideWordRight(f, s); }},
    {0x44, "MoveWordVerticallyUp",
     [](TextMovements& t, LedFrame& f, std::string_view s) {
       return t.MoveWordVertically(f, s, VerticalDirection::kUp);
     }},
    {0x45, "MoveWordVerticallyDown",
     [](TextMovements& t, LedFrame& f, std::string_view s) {
       return t.MoveWordVertically(f, s, VerticalDirection::kDown);
     }},
    {0x46, "OpenWordFromCentre",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.OpenWordFromCentre(f, s); }},
    {0x47, "none", NoMovement},
    {0x48, "DissolveInWord",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.DissolveInWord(f, s); }},
    {0x49, "WipeWordDown",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.WipeWordDown(f, s); }},
    {0x4A, "none", NoMovement},
    {0x4B, "CurtainWord",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.CurtainWord(f, s); }},
    {0x4C, "FlyInLetters",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.FlyInLetters(f, s); }},
    {0x4D, "GapThroughWord",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.GapThroughWord(f, s); }},
    {0x4E, "BlindsWord",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.BlindsWord(f, s); }},
    {0x4F, "StripesWord",
     [](TextMovements& t, LedFrame& f, std::string_view s) { return t.StripesWord(f, s); }},
    {0x50, "PauseText",
     [](TextMovements& t, LedFrame& f, std::string_view) { return t.PauseText(f); }},
}};

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const TextMovementRow> TextMovementRows() {
  return kRows;
}

const TextMovementRow* FindTextMovement(uint16_t code) {
  // Row codes are 8-bit, so a code above 255 never matches and yields nullptr.
  const auto row = std::find_if(kRows.begin(), kRows.end(),
                                [code](const TextMovementRow& r) { return r.code == code; });
  return row != kRows.end() ? &*row : nullptr;
}

uint8_t PlayTextMovement(TextMovements& texts, LedFrame& frame, std::string_view text) {
  const TextMovementRow* row = FindTextMovement(texts.Code());
  if (row == nullptr) return kTextUnchanged;
  return row->play(texts, frame, text);
}

}  // namespace render
