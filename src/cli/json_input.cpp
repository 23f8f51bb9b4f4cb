/*
 * Reads JSON input files and checks their members, turning every problem into a std::runtime_error
 * whose text names the file position or the member path. ReadJsonFile bounds the size before
 * reading and converts parse errors to "file:line:column: JSON syntax error: reason". A JsonObject
 * refuses unknown keys when it is constructed. Its accessors then fetch members by name, check
 * their type and range, and convert texts to Windows-1252 through Cp1252Of.
 */
#include "cli/json_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"
#include "settings/text_file.h"

namespace cli {

namespace {

using nlohmann::json;

// Line and column (both from 1) of the byte before `offset`, where the
// parser stopped.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1;
  size_t column = 1;
  const size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// The parser's reason without its own prefix and position.
std::string Reason(const std::string& what) {
  // The search for ": " starts at "parse error", so a colon earlier in the prefix is passed over.
  // When "parse error" is absent, find returns npos, the second find returns npos too, and the
  // whole message is kept.
  const size_t colon = what.find(": ", what.find("parse error"));
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Bytes of the UTF-8 character that begins with `lead`; 0 when no character
// begins so.
size_t CharacterLength(unsigned char lead) {
  // Continuation bytes 0x80-0xBF, the overlong leads 0xC0 and 0xC1, and leads above 0xF4 all give
  // 0. The bytes that follow the lead are not checked here.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::string CodePoint(const std::string& character) {
  uint32_t value = static_cast<unsigned char>(character[0]);
  // This keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For example, "é" (C3 A9) becomes 0x03 << 6 | 0x29 = 0xE9, which is written "U+00E9".
  if (character.size() > 1) value &= 0xFFu >> (character.size() + 1);
  for (size_t i = 1; i < character.size(); ++i) {
    value = value << 6 | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", value);
  return text;
}

}  // namespace

json ReadJsonFile(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (!error && size > limit) {
    throw std::runtime_error(file.string() + " is larger than " + std::to_string(limit) + " bytes");
  }
  const auto text = settings::ReadWholeFile(file, limit);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  try {
    return json::parse(*text);
  } catch (const json::parse_error& failure) {
    const auto [line, column] = LineAndColumn(*text, failure.byte);
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ":" +
                             std::to_string(column) +
                             ": JSON syntax error: " + Reason(failure.what()));
  }
}

std::string Cp1252Of(const std::string& utf8, const std::string& where) {
  const std::string whole = platform::Utf8ToCp1252(utf8);
  // Every "?" came from the text itself: nothing was lost.
  if (std::count(whole.begin(), whole.end(), '?') == std::count(utf8.begin(), utf8.end(), '?')) {
    return whole;
  }
  size_t position = 1;
  // `position` counts characters, not bytes, so the position reported for a multi-byte character
  // matches what a reader of the text sees.
  for (size_t at = 0; at < utf8.size(); ++position) {
    const size_t length = CharacterLength(static_cast<unsigned char>(utf8[at]));
    // A bad lead byte, or a character cut off by the end of the text, is refused as not UTF-8.
    if (length == 0 || at + length > utf8.size()) {
      throw std::runtime_error(where + ": character " + std::to_string(position) + " is not UTF-8");
    }
    const std::string character = utf8.substr(at, length);
    // Each character is converted on its own. A "?" from a character other than "?" itself marks
    // the first character that cannot be held.
    if (character != "?" && platform::Utf8ToCp1252(character) == "?") {
      throw std::runtime_error(where + ": character " + std::to_string(position) + " \"" +
                               character + "\" (" + CodePoint(character) +
                               ") cannot be written in Windows-1252");
    }
    at += length;
  }
  return whole;
}

// `object_` is a reference, so the JsonObject must not outlive the json it was built from. Every
// key is checked against `known` at once, and the first unknown key throws with the full list of
// known names.
JsonObject::JsonObject(const json& object, std::string path,
                       std::initializer_list<const char*> known)
    : object_(object), path_(std::move(path)) {
  // The empty name makes the complaint read "path: must be an object", or "the document: ..." at
  // the top level.
  if (!object_.is_object()) throw Error("", "must be an object");
  for (const auto& item : object_.items()) {
    const std::string& name = item.key();
    const bool isKnown =
        std::any_of(known.begin(), known.end(), [&](const char* k) { return name == k; });
    if (!isKnown) {
      std::string names;
      for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
      throw Error(name, "unknown key (known: " + names + ")");
    }
  }
}

std::string JsonObject::PathOf(const std::string& name) const {
  // For example, path "items[0]" with name "time" gives "items[0].time", and an empty path gives
  // just "time".
  if (name.empty()) return path_.empty() ? "the document" : path_;
  return path_.empty() ? name : path_ + "." + name;
}

std::string JsonObject::PathOf(const char* list, size_t index) const {
  return PathOf(list) + "[" + std::to_string(index) + "]";
}

std::runtime_error JsonObject::Error(const std::string& name, const std::string& text) const {
  return std::runtime_error(PathOf(name) + ": " + text);
}

const json& JsonObject::At(const char* name) const {
  if (!object_.contains(name)) throw Error(name, "is missing");
  return object_.at(name);
}

// Both bounds are inclusive. A value that is not an integer (such as 1.5 or "1") is refused before
// the range is checked.
long JsonObject::Integer(const char* name, long low, long high) const {
  const json& value = At(name);
  if (!value.is_number_integer()) throw Error(name, "must be a whole number");
  const long number = value.get<long>();
  if (number < low || number > high) {
    throw Error(name, "must be from " + std::to_string(low) + " to " + std::to_string(high) +
                          ", not " + std::to_string(number));
  }
  return number;
}

long JsonObject::IntegerOr(const char* name, long fallback, long low, long high) const {
  // The fallback is returned as it is and is not checked against [low, high].
  return Has(name) ? Integer(name, low, high) : fallback;
}

std::string JsonObject::Text(const char* name) const {
  const json& value = At(name);
  if (!value.is_string()) throw Error(name, "must be a text");
  // The member's path is passed on, so a character that cannot be held is reported as, for
  // example, "items[0].name: character 3 ...".
  return Cp1252Of(value.get<std::string>(), PathOf(name));
}

const json& JsonObject::Array(const char* name) const {
  const json& value = At(name);
  if (!value.is_array()) throw Error(name, "must be a list");
  return value;
}

}  // namespace cli
