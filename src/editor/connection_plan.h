#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/content_kind.h"
#include "image/config_block.h"

namespace devicelink {
class ImageLinker;
}

namespace editor {

// Translates a language key for the texts built here.
using TranslateKey = std::function<std::string(const std::string&)>;

// Counts the failed tries of one transfer: the person is asked whether to go
// on after four failures in a row, and again after every three more.
class TransferRetries {
 public:
  // One more try failed; true when the question is to be asked now.
  bool CountFailure();
  void Reset() { attempts_ = 0; }

 private:
  int attempts_ = 0;
};

enum class TransferStep { kImage, kConfiguration, kFirmware };

// The steps of one press of the start button and what follows each try:
// in data mode the device image (when "send data" is checked) and then the
// configuration block (when "send configuration" is); in firmware mode the
// firmware file. A give-up or a cancel ends the whole run, so a cancelled
// image is never followed by the configuration block.
class TransferRun {
 public:
  static TransferRun ForData(bool sendData, bool sendConfiguration);
  static TransferRun ForFirmware();

  // The step to try; nothing once the run is over.
  std::optional<TransferStep> Current() const;

  enum class Next {
    kTryAgain,  // the same step once more, at once
    kAsk,       // ask whether to go on ("xxTransmisionKo")
    kNextStep,  // the step was sent; Current() is the next one
    kFinished,  // nothing more to try
  };
  // A try of the current step ended; `succeeded` is the transfer's answer
  // (a cancelled transfer answers true).
  Next AfterTry(bool succeeded);
  // The answer to the question: go on (the step is built anew and tried
  // again) or give up (the run ends).
  Next AfterAnswer(bool goOn);
  // The person cancelled: the try in progress ends and nothing follows it.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  // Every step was sent: none given up, no cancel.
  bool Completed() const { return !cancelled_ && !gaveUp_ && next_ == steps_.size(); }

 private:
  explicit TransferRun(std::vector<TransferStep> steps) : steps_(std::move(steps)) {}

  std::vector<TransferStep> steps_;
  size_t next_ = 0;
  TransferRetries retries_;
  bool cancelled_ = false;
  bool gaveUp_ = false;
};

// What the connection window's controls show, as the configuration block
// takes it: list positions from 0, -1 when a list has nothing selected.
struct ConnectionControls {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int day = 1;
  int month = 1;
  int year = 2000;
  int modePosition = 0;  // 0 master, 1 slave
  int languagePosition = 0;
  int modelPosition = 0;
};
devicelink::ConfigurationBlockFields ConfigurationFromControls(const ConnectionControls& controls);

// The file name of the open item as the linker looks it up: its name in the
// editor followed by the extension of its kind.
std::string LinkedFileName(content::ContentKind kind, const std::string& itemName);

// Links the open item into `buffer` with the linker operation of its kind;
// the image's length (0 when the linker refused it).
size_t LinkOpenItem(devicelink::ImageLinker& linker, content::ContentKind kind,
                    const std::string& itemName, std::span<uint8_t> buffer);

// The copy of the last device image sent, in the start directory.
inline constexpr const char* kImageCopyFile = "Vexil.log";
// Replaces the image copy with `image` atomically; false when it could not
// be written (the transfer goes on without it).
bool WriteImageCopy(const std::filesystem::path& startDirectory, std::span<const uint8_t> image);

// What the firmware-mode labels show of the chosen file.
struct FirmwareFileFacts {
  std::string name;  // without its folder
  uintmax_t size = 0;
  std::string date;  // "dd/mm/yyyy"
  std::string time;  // "hh:nn"
};
// Nothing when the file cannot be examined.
std::optional<FirmwareFileFacts> ReadFirmwareFileFacts(const std::filesystem::path& file);

// The three labels: "xxFileName" and the name, "xxFileSize" and the size
// followed by " Bytes", "xxFileDate" and the date and time two blanks apart.
std::string FileNameLabel(const FirmwareFileFacts& facts, const TranslateKey& translate);
std::string FileSizeLabel(const FirmwareFileFacts& facts, const TranslateKey& translate);
std::string FileDateLabel(const FirmwareFileFacts& facts, const TranslateKey& translate);

}  // namespace editor
