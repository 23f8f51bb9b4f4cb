#pragma once

#include <string>

namespace editor {

// How the editing rules speak to the person: a beep, or a box showing the
// translation of a language key. The window layer shows real boxes; tests
// record the keys and answer the questions.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void Beep() = 0;
  // One-button boxes: "information" and "error" captions and symbols.
  virtual void Inform(const std::string& key) = 0;
  virtual void ShowError(const std::string& key) = 0;
  // A yes/no question with the warning symbol; true for yes.
  virtual bool Ask(const std::string& key) = 0;
};

}  // namespace editor
