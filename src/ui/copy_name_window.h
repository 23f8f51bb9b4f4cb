#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>

#include "content/content_kind.h"
#include "ui/captions.h"

class QLabel;
class QLineEdit;

namespace ui {

struct AppContext;

// Asks for the name of a copy of a stored item. Accept keeps the window open
// for an empty name (a beep), a name with a forbidden character ("xxThe name
// can not have") and a name whose file exists ("xxFileExistWhenCopy").
class CopyNameWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CopyNameWindow(AppContext& context, QWidget* parent = nullptr);

  // The words above the name field.
  void SetLabel(const QString& text);
  // Shows the window modally for a copy of an item of `kind`; the accepted
  // name (Windows-1252, without extension), or nothing after Cancel.
  std::optional<std::string> AskName(content::ContentKind kind);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AcceptClicked();
  // A stop box with one "xxClose" button.
  void ShowStop(const std::string& captionKey, const std::string& textKey);

  AppContext& context_;
  Captions captions_;
  QLabel* label_ = nullptr;
  QLineEdit* name_ = nullptr;
  content::ContentKind kind_ = content::ContentKind::Dialog;
  std::string accepted_;
};

}  // namespace ui
