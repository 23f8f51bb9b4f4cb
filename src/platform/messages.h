#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// `text` with every control byte written as an escape ("\x1B", "\r",
// "\n"; also the bytes Windows-1252 leaves undefined): for names read from
// files, before they go into a message or onto a terminal, so that they can
// neither carry terminal sequences nor start a line of their own.
std::string Printable(std::string_view text);

// A whole message made fit to show: control bytes escaped as Printable
// does, except the line feeds between its lines. Every message sink shows
// its texts through it.
std::string PrintableMessage(std::string_view text);

// `text` fit to print as one line on a terminal that reads UTF-8: control
// bytes (line ends too) and the UTF-8 forms of the C1 controls escaped,
// every other byte kept, so that the letters of UTF-8 paths stay whole.
// The command-line tools print their one-line errors through it.
std::string TerminalLine(std::string_view text);

// Message boxes and beeps. Texts are 8-bit Windows-1252, as the core keeps
// them; an implementation that shows them converts at its own edge.
class Messages {
 public:
  virtual ~Messages() = default;
  // A plain box with an OK button and no caption of its own.
  virtual void ShowPlain(const std::string& text) = 0;
  // A box captioned "File Error" with OK and Cancel; the answer is not used.
  virtual void ShowFileError(const std::string& text) = 0;
  // Information and error boxes with one close button (captions translated by
  // the caller).
  virtual void ShowInformation(const std::string& caption, const std::string& text) = 0;
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
  // A yes/no question; true for yes.
  virtual bool AskQuestion(const std::string& caption, const std::string& text) = 0;
  virtual void Beep() = 0;
};

// One shown message, as recorded.
struct RecordedMessage {
  enum class Kind { Plain, FileError, Information, Error, Question, Beep };
  Kind kind;
  std::string caption;
  std::string text;
};

// Keeps every message instead of showing it; questions get a set answer.
class RecordingMessages : public Messages {
 public:
  void ShowPlain(const std::string& text) override;
  void ShowFileError(const std::string& text) override;
  void ShowInformation(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  bool AskQuestion(const std::string& caption, const std::string& text) override;
  void Beep() override;

  void SetAnswer(bool yes) { answer_ = yes; }
  const std::vector<RecordedMessage>& Recorded() const { return recorded_; }
  // The texts alone, in the order shown (beeps left out).
  std::vector<std::string> Texts() const;
  void Clear() { recorded_.clear(); }

 private:
  std::vector<RecordedMessage> recorded_;
  bool answer_ = true;
};

// The process-wide message sink. Until one is installed, messages go to a
// recorder that also prints them to standard error.
Messages& CurrentMessages();
void SetMessages(Messages* messages);  // nullptr restores the default

class ScopedMessages {
 public:
  explicit ScopedMessages(Messages& messages) : previous_(&CurrentMessages()) {
    SetMessages(&messages);
  }
  ~ScopedMessages() { SetMessages(previous_); }
  ScopedMessages(const ScopedMessages&) = delete;
  ScopedMessages& operator=(const ScopedMessages&) = delete;

 private:
  Messages* previous_;
};

}  // namespace platform
