#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "content/panel_bands.h"
#include "editor/band_layout.h"

class QLabel;

namespace ui {

// The day from 00:00 to 24:00 as six bands side by side, one unit (three
// minutes) a pixel at the least. A click on a band places the entry there;
// the limit between two bands is dragged with the mouse. From the keyboard,
// Left and Right go from band to band, Space or Enter places the entry in the
// band with the focus, Shift+Left and Shift+Right move that band's right
// limit by one unit and Page Up and Page Down by ten. Under the bar, each
// limit's hour.
class BandBar : public QWidget {
  Q_OBJECT

 public:
  explicit BandBar(const editor::BandLayout& layout, QWidget* parent = nullptr);

  // How each band is painted; call Refresh after the layout changed.
  void SetRoles(const std::array<editor::BandRole, content::kBandCount>& roles);
  void Refresh();
  int FocusedBand() const { return focusedBand_; }

  // Where band `band` starts and ends on the widget, in pixels.
  int LimitX(int limit) const;
  QRect BarRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The mouse went down on the bar (or a key started a move).
  void Pressed();
  void BandPressed(int band);
  // The right limit of `band` was dragged so that the band is `width` units.
  void EdgeDragged(int band, int width);
  void Released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The limit (1-6) within reach of `x`, if any.
  std::optional<int> LimitNear(int x) const;
  int BandAt(int x) const;
  int UnitsAt(int x) const;
  void MoveFocusedLimit(int units);
  void PlaceLabels();
  void PaintBand(QPainter& painter, int band) const;

  const editor::BandLayout& layout_;
  std::array<editor::BandRole, content::kBandCount> roles_{};
  std::array<QLabel*, content::kBandCount + 1> labels_{};
  std::optional<int> pressedBand_;
  std::optional<int> draggedBand_;
  int focusedBand_ = 0;
};

}  // namespace ui
