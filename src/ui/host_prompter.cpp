/*
 * Shows the editor rules' messages as translated boxes through the application's dialog host, each
 * parented to the widget given at construction.
 */
#include "ui/host_prompter.h"

#include "qt/qt_messages.h"
#include "settings/language_tables.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"

namespace ui {

namespace {

// Looks the key up in the current language and converts the result to a QString.
QString Tr(const AppContext& context, const std::string& key) {
  return qtseam::FromCore(context.language.Translate(key));
}

}  // namespace

void HostPrompter::Beep() {
  context_.dialogs.Beep();
}

void HostPrompter::Inform(const std::string& key) {
  context_.dialogs.Information(parent_, Tr(context_, "xxApplication Name"), Tr(context_, key),
                               Tr(context_, "xxClose"));
}

void HostPrompter::ShowError(const std::string& key) {
  context_.dialogs.Error(parent_, Tr(context_, "xxError"), Tr(context_, key),
                         Tr(context_, "xxClose"));
}

bool HostPrompter::Ask(const std::string& key) {
  return context_.dialogs.Question(parent_, Tr(context_, "xxApplication Name"), Tr(context_, key),
                                   Tr(context_, "xxYes"), Tr(context_, "xxNo"));
}

}  // namespace ui
