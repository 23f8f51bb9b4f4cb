#pragma once

#include <QDialog>
#include <initializer_list>
#include <optional>
#include <string>

#include "editor/time_date_choice.h"
#include "ui/captions.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace platform {
class LocaleNames;
class WallClock;
}  // namespace platform

namespace ui {

struct AppContext;

// Chooses a time or date variable to insert into a text, with an example
// of the chosen form. The choices and the page shown stay from one showing
// to the next.
class TimeDateWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TimeDateWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window; on accept, the display name of the chosen variable
  // (Windows-1252, with its brackets).
  std::optional<std::string> Choose();

  // Position 0-29 of the chosen variable in the time and date list.
  int Position() const { return choice_.Position(); }
  const editor::TimeDateChoice& Choice() const { return choice_; }

  // Where the example's moment and its month and weekday names come from:
  // the ones the sign's variables use unless set here.
  void SetExampleSources(const platform::WallClock* clock, const platform::LocaleNames* names);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Group {
    QGroupBox* box;
    QButtonGroup* items;
  };
  Group AddGroup(QWidget* page, QVBoxLayout* layout, const char* captionKey,
                 std::initializer_list<const char*> itemKeys);
  // The groups show the choice: checked items, greyed groups, the example.
  void ShowChoice();
  void ShowExample();

  AppContext& context_;
  Captions captions_;
  editor::TimeDateChoice choice_;
  const platform::WallClock* exampleClock_ = nullptr;
  const platform::LocaleNames* exampleNames_ = nullptr;
  QTabWidget* pages_;
  Group showTime_;
  Group hourFormat_;
  Group showDate_;
  Group yearFormat_;
  Group monthFormat_;
  QLabel* example_;
};

}  // namespace ui
