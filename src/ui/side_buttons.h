#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>
#include <array>

#include "content/content_kind.h"

namespace ui {

// One of the four kind buttons below the file list: a picture the width of
// the panel with the caption drawn over it.
class SideButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kHeight = 45;

  enum class Look { Normal, Selected, Pressed };
  struct Pictures {
    QPixmap selected;
    QPixmap normal;
    QPixmap pressed;
  };

  explicit SideButton(QWidget* parent = nullptr);

  void SetPictures(Pictures pictures);
  void ShowLook(Look look);
  Look Shown() const { return look_; }

  QSize sizeHint() const override;

 signals:
  // The mouse moved over the button.
  void Hovered();
  // A mouse button went down (left: true) or up over the button.
  void MousePressed(bool left);
  void MouseReleased(bool left);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QPixmap& Picture() const;

  Pictures pictures_;
  Look look_ = Look::Normal;
};

// The four kind buttons. The current kind's button shows its selected
// picture and the others their normal one; the button under the mouse shows
// its selected picture too, and a held one its pressed picture. A timer
// watches the pointer while it hovers, and puts the normal pictures back
// once it has left the panel.
class SideButtons : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHoverIntervalMs = 100;

  explicit SideButtons(QWidget* parent = nullptr);

  SideButton& Button(content::ContentKind kind);
  void SetPictures(content::ContentKind kind, SideButton::Pictures pictures);
  // The current kind's selected picture, every other kind's normal one.
  void ShowCurrent(content::ContentKind kind);
  bool HoverTimerActive() const { return hover_.isActive(); }
  bool ButtonHeld() const { return held_; }

 signals:
  // Released with the left button, or pressed from the keyboard or a
  // screen reader.
  void KindChosen(content::ContentKind kind);

 private:
  void Hover(content::ContentKind kind);
  void Press(content::ContentKind kind, bool left);
  void Release(content::ContentKind kind, bool left);
  void CheckPointer();

  std::array<SideButton*, 4> buttons_{};
  content::ContentKind current_ = content::ContentKind::Dialog;
  bool held_ = false;
  QTimer hover_;
};

}  // namespace ui
