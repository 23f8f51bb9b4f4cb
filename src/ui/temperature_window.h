#pragma once

#include <QDialog>
#include <initializer_list>
#include <optional>
#include <string>

#include "editor/text_item_rules.h"
#include "ui/captions.h"

class QButtonGroup;
class QVBoxLayout;

namespace ui {

struct AppContext;

// Chooses a temperature variable to insert into a text. The choices stay
// from one showing to the next.
class TemperatureWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TemperatureWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window; on accept, the display name of the chosen variable
  // (Windows-1252, with its brackets).
  std::optional<std::string> Choose();

  editor::ShowTemperature Shown() const;
  editor::TemperatureUnit Unit() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QButtonGroup* AddGroup(QVBoxLayout* layout, const char* captionKey,
                         std::initializer_list<const char*> itemKeys);

  AppContext& context_;
  Captions captions_;
  QButtonGroup* show_;
  QButtonGroup* unit_;
};

}  // namespace ui
