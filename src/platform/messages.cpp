#include "platform/messages.h"

#include <cstdio>

namespace platform {

void RecordingMessages::ShowPlain(const std::string& text) {
  recorded_.push_back({RecordedMessage::Kind::Plain, "", text});
}

void RecordingMessages::ShowFileError(const std::string& text) {
  recorded_.push_back({RecordedMessage::Kind::FileError, "File Error", text});
}

void RecordingMessages::ShowInformation(const std::string& caption, const std::string& text) {
  recorded_.push_back({RecordedMessage::Kind::Information, caption, text});
}

void RecordingMessages::ShowError(const std::string& caption, const std::string& text) {
  recorded_.push_back({RecordedMessage::Kind::Error, caption, text});
}

bool RecordingMessages::AskQuestion(const std::string& caption, const std::string& text) {
  recorded_.push_back({RecordedMessage::Kind::Question, caption, text});
  return answer_;
}

void RecordingMessages::Beep() {
  recorded_.push_back({RecordedMessage::Kind::Beep, "", ""});
}

std::vector<std::string> RecordingMessages::Texts() const {
  std::vector<std::string> texts;
  for (const auto& message : recorded_) {
    if (message.kind != RecordedMessage::Kind::Beep) texts.push_back(message.text);
  }
  return texts;
}

namespace {

// Default sink: prints each message on standard error as it is recorded.
class StderrMessages final : public RecordingMessages {
 public:
  void ShowPlain(const std::string& text) override {
    Print(text);
    RecordingMessages::ShowPlain(text);
  }
  void ShowFileError(const std::string& text) override {
    Print("File Error: " + text);
    RecordingMessages::ShowFileError(text);
  }
  void ShowInformation(const std::string& caption, const std::string& text) override {
    Print(text);
    RecordingMessages::ShowInformation(caption, text);
  }
  void ShowError(const std::string& caption, const std::string& text) override {
    Print(text);
    RecordingMessages::ShowError(caption, text);
  }

 private:
  static void Print(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
};

Messages* g_messages = nullptr;

}  // namespace

Messages& CurrentMessages() {
  static StderrMessages fallback;
  return g_messages != nullptr ? *g_messages : fallback;
}

void SetMessages(Messages* messages) {
  g_messages = messages;
}

}  // namespace platform
