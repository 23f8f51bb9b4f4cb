#pragma once

#include <string>

#include "editor/prompter.h"

class QWidget;

namespace ui {

struct AppContext;

// The editing rules' boxes, shown through the application's dialog host
// with translated texts: information and question boxes captioned
// "xxApplication Name", error boxes "xxError", one "xxClose" button, or
// "xxYes" and "xxNo".
class HostPrompter final : public editor::Prompter {
 public:
  HostPrompter(const AppContext& context, QWidget* parent) : context_(context), parent_(parent) {}

  void Beep() override;
  void Inform(const std::string& key) override;
  void ShowError(const std::string& key) override;
  bool Ask(const std::string& key) override;

 private:
  const AppContext& context_;
  QWidget* parent_;
};

}  // namespace ui
