#pragma once

#include <QSpinBox>

namespace ui {

// A number field of an item window that cannot be left empty: a field
// cleared by the user shows 1 again when editing ends, instead of silently
// going back to the previous value.
class ItemSpinBox final : public QSpinBox {
  Q_OBJECT

 public:
  explicit ItemSpinBox(QWidget* parent = nullptr);

  // The number shown, after the text being typed is taken in.
  int Committed();
  // Sets the value without counting as a change by the user.
  void SetQuietly(int value);
  // True while the field's text is being changed by the program.
  bool ChangingQuietly() const { return quiet_; }

 protected:
  void fixup(QString& input) const override;

 private:
  bool quiet_ = false;
};

}  // namespace ui
