/*
 * Provides the pieces the connection window uses. TransferRun walks an ordered list of steps:
 * after each try the caller calls AfterTry, after each question AfterAnswer, and Current names the
 * step to send. TransferRetries decides after each failure whether to try again at once or to ask.
 * The rest maps the window's controls to configuration fields, links the open item with the linker
 * operation of its kind, writes the copy of the image, and reads the facts that the firmware
 * labels show.
 */
#include "editor/connection_plan.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>

#include "image/image_linker.h"
#include "platform/files.h"

namespace editor {

namespace {

// The first question comes after this many failures in a row; after "go on"
// it comes again once the count has run up to it once more.
constexpr int kFailuresBeforeQuestion = 3;

// The text is built in a 32-byte buffer, so longer output is cut short.
template <typename... Numbers>
std::string Format(const char* format, Numbers... numbers) {
  char text[32];
  std::snprintf(text, sizeof text, format, numbers...);
  return text;
}

}  // namespace

bool TransferRetries::CountFailure() {
  bool ask = false;
  // attempts_ starts at 0: failures one to three raise it to 3 without asking, the fourth resets
  // it and asks, and the count reaches 3 again so the seventh and tenth ask too.
  if (attempts_ == kFailuresBeforeQuestion) {
    attempts_ = 0;
    ask = true;
  }
  ++attempts_;
  return ask;
}

TransferRun TransferRun::ForData(bool sendData, bool sendConfiguration) {
  std::vector<TransferStep> steps;
  if (sendData) steps.push_back(TransferStep::kImage);
  if (sendConfiguration) steps.push_back(TransferStep::kConfiguration);
  return TransferRun(std::move(steps));
}

TransferRun TransferRun::ForFirmware() {
  return TransferRun({TransferStep::kFirmware});
}

std::optional<TransferStep> TransferRun::Current() const {
  if (cancelled_ || gaveUp_ || next_ >= steps_.size()) return std::nullopt;
  return steps_[next_];
}

TransferRun::Next TransferRun::AfterTry(bool succeeded) {
  // After a cancel or a give-up, Current is empty, so every later report ends the run.
  if (!Current()) return Next::kFinished;
  if (!succeeded) return retries_.CountFailure() ? Next::kAsk : Next::kTryAgain;
  // A sent step moves on and clears the failure count, so the next step starts counting from zero.
  ++next_;
  retries_.Reset();
  return Current() ? Next::kNextStep : Next::kFinished;
}

TransferRun::Next TransferRun::AfterAnswer(bool goOn) {
  if (!Current()) return Next::kFinished;
  // Going on keeps the failure count, so the question comes again after three more failures.
  if (goOn) return Next::kTryAgain;
  // Giving up empties Current, so the steps not yet sent are skipped.
  gaveUp_ = true;
  return Next::kFinished;
}

devicelink::ConfigurationBlockFields ConfigurationFromControls(const ConnectionControls& controls) {
  devicelink::ConfigurationBlockFields fields;
  fields.hours = controls.hours;
  fields.minutes = controls.minutes;
  fields.seconds = controls.seconds;
  fields.day = controls.day;
  fields.month = controls.month;
  fields.year = controls.year;
  // Only position 1 means slave; 0, and -1 when nothing is selected, give master.
  fields.slave = controls.modePosition == 1;
  fields.languagePosition = controls.languagePosition;
  fields.modelPosition = controls.modelPosition;
  return fields;
}

std::string LinkedFileName(content::ContentKind kind, const std::string& itemName) {
  return itemName + content::Extension(kind);
}

size_t LinkOpenItem(devicelink::ImageLinker& linker, content::ContentKind kind,
                    const std::string& itemName, std::span<uint8_t> buffer) {
  const std::string name = LinkedFileName(kind, itemName);
  switch (kind) {
    case content::ContentKind::Dialog:
      return linker.LinkDialog(name, buffer, true);
    case content::ContentKind::Sequence:
      return linker.LinkSequence(name, buffer);
    case content::ContentKind::Panel:
      return linker.LinkPanel(name, buffer);
    case content::ContentKind::Calendar:
      return linker.LinkCalendar(name, buffer);
  }
  // A kind value outside the listed enumerators gives length 0, as a refused link does.
  return 0;
}

bool WriteImageCopy(const std::filesystem::path& startDirectory, std::span<const uint8_t> image) {
  // The bytes are viewed as characters in place for the atomic write.
  const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  return platform::WriteFileAtomically(startDirectory / kImageCopyFile, bytes);
}

std::optional<FirmwareFileFacts> ReadFirmwareFileFacts(const std::filesystem::path& file) {
  std::error_code error;
  // Error codes are used instead of exceptions; a missing file or one that is not regular gives
  // nothing.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  FirmwareFileFacts facts;
  facts.size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  // The file clock's time is converted to the system clock, then to time_t, so that localtime_r
  // can give local fields.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(written)));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  facts.name = file.filename().string();
  // tm_mon counts from 0 and tm_year from 1900: tm_mday 5, tm_mon 2 and tm_year 124 give
  // "05/03/2024".
  facts.date = Format("%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  facts.time = Format("%02d:%02d", local.tm_hour, local.tm_min);
  return facts;
}

std::string FileNameLabel(const FirmwareFileFacts& facts, const TranslateKey& translate) {
  return translate("xxFileName") + " " + facts.name;
}

std::string FileSizeLabel(const FirmwareFileFacts& facts, const TranslateKey& translate) {
  return translate("xxFileSize") + " " + std::to_string(facts.size) + " Bytes";
}

std::string FileDateLabel(const FirmwareFileFacts& facts, const TranslateKey& translate) {
  return translate("xxFileDate") + " " + facts.date + "  " + facts.time;
}

}  // namespace editor
