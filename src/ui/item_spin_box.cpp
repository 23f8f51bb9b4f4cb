/*
 * A QSpinBox that moves out-of-range entries to the nearest limit and turns an emptied field into
 * 1.
 */
#include "ui/item_spin_box.h"

#include <QSignalBlocker>

namespace ui {

ItemSpinBox::ItemSpinBox(QWidget* parent) : QSpinBox(parent) {
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int ItemSpinBox::Committed() {
  // Takes in text that was typed but not yet confirmed, so the value read is the one on screen.
  interpretText();
  return value();
}

void ItemSpinBox::SetQuietly(int value) {
  quiet_ = true;
  setValue(value);
  quiet_ = false;
}

void ItemSpinBox::fixup(QString& input) const {
  if (input.trimmed().isEmpty()) {
    input = QString::number(1);
    return;
  }
  QSpinBox::fixup(input);
}

}  // namespace ui
