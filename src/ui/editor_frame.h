#pragma once

#include <QWidget>

#include "ui/captions.h"

namespace ui {

struct AppContext;
struct Windows;

// The editor of the open item: its page for the current kind, the name box, the Connection button
// and the on-screen sign with its play controls.
class EditorFrame : public QWidget {
  Q_OBJECT

 public:
  EditorFrame(AppContext& context, Windows& windows, QWidget* parent = nullptr);

 private:
  Captions captions_;
};

}  // namespace ui
