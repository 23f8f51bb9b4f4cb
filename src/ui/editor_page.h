#pragma once

#include <QWidget>
#include <filesystem>

namespace ui {

// One page of the editor frame: on the left what can be added to the open
// item, on the right the open item's entries. The frame around it holds the
// title, the tool buttons, the name box, Connection and the on-screen sign;
// the rules live in the editor session, which the page and the frame share.
class EditorPage : public QWidget {
  Q_OBJECT

 public:
  // Language keys of the frame's captions while this page is shown.
  struct CaptionKeys {
    const char* title;
    const char* newButton;
    const char* saveButton;
    const char* openButton;
    const char* leftPanel;
    const char* rightPanel;
  };

  using QWidget::QWidget;

  virtual CaptionKeys Keys() const = 0;
  // Page setup (the kind switch): lists emptied, the left list read again.
  virtual void Setup() = 0;
  // New: the open item's list emptied.
  virtual void Clear() = 0;
  // Open: reads the file into the list; its reading errors are shown.
  virtual void Load(const std::filesystem::path& file) = 0;
  // Save: writes the list; false when the file could not be written.
  virtual bool Save(const std::filesystem::path& file) = 0;
  // Captions and column headers of the page, after a language change.
  virtual void ApplyLanguage() = 0;
  // While the sign plays, the lists take no edits.
  virtual void SetPlaying(bool playing) = 0;
  // The row the sign is showing (the item or the sequence's dialog).
  virtual void SelectRow(int row) = 0;

 signals:
  // An edit of the open item (the session's changed flag is already set).
  void Edited();
  // The number of entries changed: the main window's status bar follows.
  void CountChanged();
  // Whether the list now holds something the sign can play.
  void PlayableChanged(bool playable);
  // A row was clicked: the sign starts from it at the next play or resume.
  void RowChosen(int row);
};

}  // namespace ui
