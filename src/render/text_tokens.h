#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "content/dialog_item.h"
#include "render/temperature_samples.h"

namespace render {

// Longest token that NextToken hands out; a longer word continues as the
// next token.
constexpr size_t kTokenMaxChars = 20;
// Characters of a movement's line buffer, its terminator included.
constexpr size_t kLineCapacity = 100;

// Byte that opens a variable mark (followed by two hexadecimal digits): the
// dialog files' control character.
constexpr char kVariableMark = static_cast<char>(content::kControlCharacter);

// Token source of one TextMovements: turns a text item's marked text into plain
// text and cuts plain text into the words the movements show one by one.
class TextTokens {
 public:
  // The plain text of `marked` (read up to its first 0x00): every variable
  // mark replaced by what it shows at this moment: a temperature sample for
  // 0x81 ... 0x86, the local time or date for 0x90 ... 0xAD, nothing for
  // 0x87, 0x88 and any other mark, which is stepped over by its three bytes.
  std::string ExpandVariables(std::string_view marked) const;

  // The next PlainText call expands afresh (a new run of the item).
  void Restart() { restart_ = true; }
  // The text a movement walks: the expansion of `text` taken at the first
  // call after Restart, kept unchanged until the next Restart (so the time
  // in it stands still while the item plays). Control characters become
  // spaces, so every token can be reached and a run always ends.
  const std::string& PlainText(std::string_view text);

  // Skips the spaces at `cursor`, then takes the following characters above
  // 32, at most kTokenMaxChars of them, as the token and moves `cursor` past
  // them. The token goes, terminated, into the own token buffer and into
  // `destination` (cut to its size). At the end of the text, or at a
  // character below 33 other than the space, the token is empty and
  // `cursor` stays there. Returns the token's length.
  size_t NextToken(std::string_view text, size_t& cursor, std::span<char> destination);
  const char* Token() const { return token_.data(); }

  static bool AtEnd(std::string_view text, size_t cursor) { return cursor >= text.size(); }

  // Operations on a line buffer terminated by a character below 32. None of
  // them writes past the buffer: what does not fit is left out, and the
  // line always stays terminated.
  static size_t LineLength(std::span<const char> line);
  static size_t LineRoom(std::span<const char> line);  // characters that still fit
  static void CopyLine(std::span<char> line, std::string_view text, size_t count);
  static void AppendLine(std::span<char> line, std::string_view text);
  static void AppendLine(std::span<char> line, std::string_view text, size_t count);
  static void DropFront(std::span<char> line, size_t count);

 private:
  void AppendVariable(std::string_view digits, std::string& plain) const;

  std::array<char, kLineCapacity + 1> token_{};
  std::string plain_;
  bool restart_ = true;
  TemperatureSamples temperatures_;
};

}  // namespace render
