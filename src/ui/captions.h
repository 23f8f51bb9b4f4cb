#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace settings {
class LanguageTables;
}

namespace ui {

// The captions of one window: each control is registered once with its
// language key and shows the key's translation whenever Apply runs (at show
// and after a language change). A control's accessible name follows its
// caption, so screen readers and outside tests find it by what it shows.
class Captions {
 public:
  explicit Captions(const settings::LanguageTables& language) : language_(language) {}

  // Buttons, labels, check boxes, group boxes, line edits (placeholder) and
  // tab pages' widgets take the caption their kind shows; `prefix` goes in
  // front of the translation (the side buttons' blanks).
  void Set(QWidget* widget, std::string key, QString prefix = {});
  void Set(QAction* action, std::string key);
  void Set(QMenu* menu, std::string key);
  void SetWindowTitle(QWidget* window, std::string key);
  // A control without a caption of its own (a list, a picture) that is
  // still named for screen readers.
  void SetAccessibleName(QWidget* widget, std::string key);
  // Anything else that must follow the language (column headers, combo
  // items): run on every Apply.
  void Add(std::function<void()> apply);

  void Apply() const;
  // The translation of `key`, as shown.
  QString Text(const std::string& key) const;

 private:
  struct Entry {
    std::function<void(const QString&)> show;
    std::string key;
  };
  std::vector<Entry> entries_;
  std::vector<std::function<void()>> custom_;
  const settings::LanguageTables& language_;
};

}  // namespace ui
