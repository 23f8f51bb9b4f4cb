/*
 * Turns a text item's marked text into plain text and cuts it into words for the movements.
 * ExpandVariables replaces each three-byte variable mark with the current temperature or time
 * text. PlainText caches that expansion until Restart, and NextToken then walks it with a
 * caller-held cursor. The static line helpers edit fixed-size buffers ended by any control
 * character, always keeping one slot for the terminator.
 */
#include "render/text_tokens.h"

#include <algorithm>
#include <cstring>

#include "content/hex_digits.h"
#include "platform/locale_names.h"
#include "render/text_tokens_time_forms.h"
#include "render/time_of_day.h"

namespace render {

namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 32;
}

bool IsWordChar(char c) {
  return static_cast<unsigned char>(c) > 32;
}

}  // namespace

std::string TextTokens::ExpandVariables(std::string_view marked) const {
  // Everything from the first NUL on is ignored.
  const std::string_view text = marked.substr(0, marked.find('\0'));
  std::string plain;
  plain.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != kVariableMark) {
      plain += text[i++];
      continue;
    }
    // A mark always consumes itself and the two bytes after it, even when they are not hex digits;
    // substr clamps at the end, so a mark as the last byte gives empty digits and expands to
    // nothing.
    AppendVariable(text.substr(i + 1, 2), plain);
    i += 3;
  }
  return plain;
}

void TextTokens::AppendVariable(std::string_view digits, std::string& plain) const {
  if (digits.size() < 2) return;
  const auto code = content::HexByteValue(digits[0], digits[1]);
  if (!code) return;
  if (TemperatureSamples::IsTemperatureCode(*code)) {
    plain += temperatures_.TemperatureText(*code);
  } else if (IsTimeVariableCode(*code)) {
    plain += TimeVariableText(*code, CurrentTimeOfDay().Now(), platform::CurrentLocaleNames());
  }
}

const std::string& TextTokens::PlainText(std::string_view text) {
  if (restart_) {
    plain_ = ExpandVariables(text);
    // With controls turned into spaces, NextToken skips them like any space, so the cursor always
    // reaches the end.
    std::replace_if(plain_.begin(), plain_.end(), IsControl, ' ');
    restart_ = false;
  }
  return plain_;
}

size_t TextTokens::NextToken(std::string_view text, size_t& cursor, std::span<char> destination) {
  while (cursor < text.size() && text[cursor] == ' ') ++cursor;
  size_t length = 0;
  // A 25-character word comes out as 20 characters with the cursor left inside it, then as the
  // remaining 5.
  while (length < kTokenMaxChars && cursor + length < text.size() &&
         IsWordChar(text[cursor + length])) {
    ++length;
  }
  std::memcpy(token_.data(), text.data() + cursor, length);
  token_[length] = '\0';
  cursor += length;
  CopyLine(destination, std::string_view(token_.data(), length), length);
  return length;
}

size_t TextTokens::LineLength(std::span<const char> line) {
  const auto end = std::find_if(line.begin(), line.end(), IsControl);
  return static_cast<size_t>(end - line.begin());
}

size_t TextTokens::LineRoom(std::span<const char> line) {
  if (line.empty()) return 0;
  // One slot is kept for the terminator: a 100-character buffer holding 30 characters has room for
  // 69 more, and a buffer with no terminator counts as full.
  return line.size() - 1 - std::min(LineLength(line), line.size() - 1);
}

void TextTokens::CopyLine(std::span<char> line, std::string_view text, size_t count) {
  if (line.empty()) return;
  line[0] = '\0';
  AppendLine(line, text, count);
}

void TextTokens::AppendLine(std::span<char> line, std::string_view text) {
  AppendLine(line, text, text.size());
}

void TextTokens::AppendLine(std::span<char> line, std::string_view text, size_t count) {
  if (line.empty()) return;
  // An unterminated buffer is treated as filled up to its last slot, which then receives the
  // terminator.
  const size_t start = std::min(LineLength(line), line.size() - 1);
  const size_t taken = std::min({count, text.size(), LineRoom(line)});
  std::copy_n(text.begin(), taken, line.begin() + start);
  line[start + taken] = '\0';
}

void TextTokens::DropFront(std::span<char> line, size_t count) {
  if (line.empty()) return;
  const size_t length = std::min(LineLength(line), line.size() - 1);
  const size_t dropped = std::min(count, length);
  // Shifts the rest to the front, e.g. dropping 2 from "hello" leaves "llo"; a count beyond the
  // length empties the line.
  std::copy(line.begin() + dropped, line.begin() + length, line.begin());
  line[length - dropped] = '\0';
}

}  // namespace render
