#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "content/text_variables.h"
#include "editor/text_item_rules.h"
#include "ui/captions.h"
#include "ui/thumbnail_players.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

struct AppContext;
class ItemSpinBox;
class TemperatureWindow;
class ThumbnailGrid;
class TimeDateWindow;

// A text item: its text (Windows-1252, variables shown by their bracketed
// display names), the movement index 0-13, the font 0-15 and the speed
// 1-100.
struct TextItemValue {
  std::string text;
  int movementIndex = 0;
  int font = 0;
  int speed = 1;
};

// Edits a text item: its text, movement, speed and font. Each movement shows
// as a small sign moving an example text while the mouse rests on it.
// Variables enter the text only through the two insert buttons and leave it
// only as a whole.
class TextItemWindow : public QDialog {
  Q_OBJECT

 public:
  TextItemWindow(AppContext& context, TemperatureWindow& temperature, TimeDateWindow& timeDate,
                 QWidget* parent = nullptr);
  ~TextItemWindow() override;

  // Shows the window for `value`; on accept, the text, movement, font and
  // speed. Accept needs a text and a movement (an index outside 0-13 comes
  // in as none chosen).
  std::optional<TextItemValue> Edit(const TextItemValue& value);

  // The movement thumbnails, for the program's own tests and pictures.
  ThumbnailGrid* Movements() const { return grid_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void setVisible(bool visible) override;

 private:
  void ApplyLanguage();
  void ApplySignLook();
  void ShowThumbnails();
  void TextChanged(const QString& text);
  void PutBack();
  void SelectMovement(int movement);
  void HoverStarted();
  void Insert(const std::optional<std::string>& name);
  void UpdateAccept();

  AppContext& context_;
  TemperatureWindow& temperature_;
  TimeDateWindow& timeDate_;
  Captions captions_;
  MovementThumbnails players_;
  content::TextVariables variables_;
  editor::TextItemField field_;
  int movement_ = -1;  // none chosen
  bool puttingBack_ = false;
  QLineEdit* text_;
  ThumbnailGrid* grid_;
  ItemSpinBox* speed_;
  QComboBox* font_;
  QPushButton* accept_;
};

}  // namespace ui
