/*
 * Escapes control bytes in text bound for messages and terminals, and provides a recording message
 * sink with a process-wide selector. Printable and PrintableMessage share Escaped, which writes
 * control bytes and the undefined Windows-1252 bytes as \r, \n, \t or \xHH. TerminalLine instead
 * treats its input as UTF-8 and escapes only C0 controls, DEL and the two-byte forms of C1
 * controls. RecordingMessages appends every call to a list. The default stderr sink derives from
 * it, printing each message first and then recording it. SetMessages takes no ownership of the
 * sink it installs.
 */
#include "platform/messages.h"

#include <cstddef>
#include <cstdio>

namespace platform {

namespace {

// Control bytes, and the bytes Windows-1252 leaves undefined (which would
// reach a terminal as C1 controls).
bool IsControl(unsigned char c) {
  // Other bytes from 0x80 to 0x9F are printable characters in Windows-1252 and pass unchanged.
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Known whitespace gets its short form; any other byte becomes two hex digits, so 0x1B, with high
// nibble 1 and low nibble B, gives "\x1B".
void AppendEscaped(std::string& out, unsigned char c) {
  if (c == '\r') {
    out += "\\r";
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\t') {
    out += "\\t";
  } else {
    static const char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
}

std::string Escaped(std::string_view text, bool keepLineFeeds) {
  std::string out;
  // The output is at least as long as the input; escapes only make it longer.
  out.reserve(text.size());
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    // Only '\n' is kept, so in "a\r\nb" the '\r' still becomes "\r" while the line break stays
    // real.
    if (!IsControl(c) || (keepLineFeeds && c == '\n')) {
      out += byte;
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

// U+0080..U+009F, the C1 controls, as UTF-8 writes them.
bool IsUtf8C1Control(std::string_view text, std::size_t at) {
  // The caller guarantees that at is in range. A 0xC2 as the last byte has no second byte, is not
  // treated as a C1 control, and is copied as it is.
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string TerminalLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // For example, C2 9B becomes "\xC2\x9B"; the ++at consumes the second byte so the loop does
    // not look at it again.
    if (IsUtf8C1Control(text, at)) {
      AppendEscaped(out, c);
      AppendEscaped(out, static_cast<unsigned char>(text[++at]));
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscaped(out, c);
    } else {
      // Bytes from 0x80 up, other than C1 forms, are kept so that multibyte UTF-8 letters stay
      // whole.
      out += text[at];
    }
  }
  return out;
}

std::string Printable(std::string_view text) {
  return Escaped(text, false);
}

std::string PrintableMessage(std::string_view text) {
  return Escaped(text, true);
}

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
  // The question is recorded before answering; answer_ stays true until SetAnswer changes it.
  return answer_;
}

void RecordingMessages::Beep() {
  recorded_.push_back({RecordedMessage::Kind::Beep, "", ""});
}

// Beeps are recorded with empty text and are the only kind left out here.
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
  // AskQuestion and Beep are not overridden, so they are only recorded, and questions get the
  // recorder's answer, true unless SetAnswer changes it.
  void ShowPlain(const std::string& text) override {
    Print(text);
    RecordingMessages::ShowPlain(text);
  }
  void ShowFileError(const std::string& text) override {
    // Only file errors print a caption; the other kinds print the text alone.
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
  static void Print(const std::string& text) {
    // PrintableMessage keeps line feeds, so a message with several lines prints as several lines.
    std::fprintf(stderr, "%s\n", PrintableMessage(text).c_str());
  }
};

// Not owned; null selects the fallback.
Messages* g_messages = nullptr;

}  // namespace

Messages& CurrentMessages() {
  // As a recorder, the fallback also keeps every message it prints for the life of the process.
  static StderrMessages fallback;
  return g_messages != nullptr ? *g_messages : fallback;
}

void SetMessages(Messages* messages) {
  g_messages = messages;
}

}  // namespace platform
