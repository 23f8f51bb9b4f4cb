#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "support/scripted_dialog_host.h"
#include "ui/app_context.h"

namespace uitest {

// A start directory of its own (the delivered Config.ini, Idioma.def and
// pictures copied in, the four content folders made), English captions, a
// fake clock, recorded core messages and scripted boxes: everything a
// window needs, without a person.
class TestApp {
 public:
  TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  ui::AppContext& Context() { return *context_; }
  const std::filesystem::path& StartDirectory() const { return startDirectory_; }
  ScriptedDialogHost& Dialogs() { return dialogs_; }
  platform::RecordingMessages& Messages() { return messages_; }
  platform::FakeClock& Clock() { return clock_; }
  settings::LanguageTables& Language() { return language_; }
  settings::Settings& Settings() { return settings_; }
  ui::AppEvents& Events() { return events_; }

 private:
  QTemporaryDir folder_;
  std::filesystem::path startDirectory_;
  settings::Settings settings_;
  settings::LanguageTables language_;
  platform::FakeClock clock_;
  platform::RecordingMessages messages_;
  platform::ScopedMessages useMessages_{messages_};
  ScriptedDialogHost dialogs_;
  ui::AppEvents events_;
  std::unique_ptr<ui::AppContext> context_;
};

}  // namespace uitest
