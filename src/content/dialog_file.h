#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/dialog_item.h"
#include "content/item_store.h"
#include "content/text_variables.h"

namespace content {

// Messages of the dialog reader, shown captioned "File Error".
inline constexpr const char* kNoInitialControl = "Initial CONTROL CHARACTER haven't been found";
inline constexpr const char* kTwoControls = "Two CONTROL CHARACTER have been found join together";
inline constexpr const char* kEffectNotFound = "Type of effect not found. DecodeEffectID";
inline constexpr const char* kDialogEndsInsideItem =
    "The dialog file ends inside an item; the items before it are kept.";
inline constexpr const char* kDialogNotHex =
    "A dialog item holds characters that are not hexadecimal digits; the items before it are "
    "kept.";

// The bytes of one item: 0x19, the font digit, the two code characters, the
// time as two hexadecimal digits, the text bytes and 0x00. Pause, animation
// and random items always take the fixed 8-byte form.
std::string EncodeDialogItem(const DialogItem& item, const TextVariables& variables);

// Reads the items of a dialog file into `store`, showing the reader's
// messages through platform::CurrentMessages(). Returns the store indexes of
// the items read, in file order; a fault keeps the items before it.
std::vector<size_t> ParseDialog(std::span<const uint8_t> bytes, ItemStore& store,
                                const TextVariables& variables);

// Reads the file whole (at most kMaxContentFileBytes) and parses it. A file
// that cannot be read shows the file error and then, as there is no control
// character to find, kNoInitialControl.
std::vector<size_t> LoadDialogFile(const std::filesystem::path& path, ItemStore& store,
                                   const TextVariables& variables);

// Writes the items in order as the file `path` (OpenNew, EncodeDialogItem per
// item, Close); false when the file could not be written. Refuses, with a
// message naming the limit and writing nothing, more items than a reader
// takes back or a file larger than kMaxContentFileBytes.
std::string TooManyItemsToStoreMessage(size_t count);
bool SaveDialogFile(const std::filesystem::path& path, const std::vector<DialogItem>& items,
                    const TextVariables& variables);

}  // namespace content
