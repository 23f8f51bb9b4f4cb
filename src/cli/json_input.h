#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace cli {

// Reads a JSON file of at most `limit` bytes. A syntax error names the line
// and column; every failure throws std::runtime_error.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::uintmax_t limit);

// UTF-8 text as the 8-bit Windows-1252 text of the files. A character that
// Windows-1252 cannot hold (or bytes that are not UTF-8) is refused with its
// position, counted in characters from 1, instead of becoming "?".
std::string Cp1252Of(const std::string& utf8, const std::string& where);

// One JSON object of a document, read member by member. Every complaint
// names the member by its path, e.g. "items[0].time"; a member that is not
// among the known ones is refused when the object is taken.
class JsonObject {
 public:
  JsonObject(const nlohmann::json& object, std::string path,
             std::initializer_list<const char*> known);

  bool Has(const char* name) const { return object_.contains(name); }
  const nlohmann::json& At(const char* name) const;
  long Integer(const char* name, long low, long high) const;
  long IntegerOr(const char* name, long fallback, long low, long high) const;
  // A text member as Windows-1252 (see Cp1252Of).
  std::string Text(const char* name) const;
  const nlohmann::json& Array(const char* name) const;

  // The path of a member, and of an element of a list member.
  std::string PathOf(const std::string& name) const;
  std::string PathOf(const char* list, size_t index) const;
  // "path.name: text" (or "path: text" without a name).
  std::runtime_error Error(const std::string& name, const std::string& text) const;

 private:
  const nlohmann::json& object_;
  std::string path_;
};

}  // namespace cli
