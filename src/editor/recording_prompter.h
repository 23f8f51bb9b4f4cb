#pragma once

#include <deque>
#include <string>
#include <vector>

#include "editor/prompter.h"

namespace editor {

// Keeps what would have been shown, as "beep", "info:KEY", "error:KEY" and
// "ask:KEY"; questions take their answers from a queue (yes when it is
// empty).
class RecordingPrompter final : public Prompter {
 public:
  void Beep() override { shown_.push_back("beep"); }
  void Inform(const std::string& key) override { shown_.push_back("info:" + key); }
  void ShowError(const std::string& key) override { shown_.push_back("error:" + key); }
  bool Ask(const std::string& key) override {
    shown_.push_back("ask:" + key);
    if (answers_.empty()) return true;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void Answer(bool yes) { answers_.push_back(yes); }
  const std::vector<std::string>& Shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::vector<std::string> shown_;
  std::deque<bool> answers_;
};

}  // namespace editor
