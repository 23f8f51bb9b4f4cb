#pragma once

#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace ui {

class Captions;

// A captioned box of radio buttons, one per language key, numbered from 0
// in order; the box is added to `layout`, the button group owned by `owner`.
struct RadioGroup {
  QGroupBox* box;
  QButtonGroup* items;
};
RadioGroup AddRadioGroup(QWidget* owner, QWidget* parent, QVBoxLayout* layout, Captions& captions,
                         const char* captionKey, std::initializer_list<const char*> itemKeys);

}  // namespace ui
