#pragma once

#include <nlohmann/json.hpp>

#include "content/content_formats.h"

namespace cli {

// One dialog item as `quorel-cli dump` prints it.
nlohmann::json DialogItemJson(const content::DialogItem& item);

// A content document as `quorel-cli dump` prints it (UTF-8 texts).
nlohmann::json DocumentJson(const content::ContentDocument& document);

// The document of `kind` that `json` describes, as `quorel-cli make` reads
// it. Throws std::runtime_error naming the member at fault by its path.
content::ContentDocument DocumentFromJson(const nlohmann::json& json, content::ContentKind kind);

}  // namespace cli
