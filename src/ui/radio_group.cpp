/*
 * Builds a captioned group box of radio buttons, numbered from 0 in key order, and adds it to the
 * given layout.
 */
#include "ui/radio_group.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/captions.h"

namespace ui {

RadioGroup AddRadioGroup(QWidget* owner, QWidget* parent, QVBoxLayout* layout, Captions& captions,
                         const char* captionKey, std::initializer_list<const char*> itemKeys) {
  auto* box = new QGroupBox(parent);
  auto* itemsLayout = new QVBoxLayout(box);
  // The button group's QObject parent is `owner`, not the box, so the group lives as long as the
  // owner.
  auto* items = new QButtonGroup(owner);
  int id = 0;
  for (const char* key : itemKeys) {
    auto* item = new QRadioButton(box);
    itemsLayout->addWidget(item);
    items->addButton(item, id++);
    captions.Set(item, key);
  }
  captions.Set(box, captionKey);
  layout->addWidget(box);
  return {box, items};
}

}  // namespace ui
