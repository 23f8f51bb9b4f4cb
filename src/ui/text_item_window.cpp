/*
 * Edits one text item in a modal dialog: a line of text, one of fourteen movement thumbnails, a
 * speed from 1 to 100 and one of the LED fonts. Edit loads the value into the widgets, resets the
 * thumbnails and runs the dialog. Each edit of the text passes through field_, which checks it
 * against the current language's variables and restores the last good text when a variable is
 * broken. The insert buttons ask the temperature and time/date windows for a variable name and
 * insert it at the cursor. The grid plays the hovered movement at the spinner's speed, and
 * language and sign-look events refresh captions, variable names and LED colours.
 */
#include "ui/text_item_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "qt/qt_messages.h"
#include "render/font_tables.h"
#include "render/led_fonts.h"
#include "render/sign_geometry.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "ui/app_context.h"
#include "ui/dialog_host.h"
#include "ui/item_spin_box.h"
#include "ui/temperature_window.h"
#include "ui/thumbnail_grid.h"
#include "ui/time_date_window.h"

namespace ui {

namespace {

// Period of the hover timer; each tick asks the hovered player for one step, and the player's
// result decides whether anything is redrawn.
constexpr std::chrono::milliseconds kHoverInterval{10};
constexpr int kColumns = 7;
// Seven thumbnails of 90 pixels with no margin make 630, so the text field and the movement grid
// have the same width.
constexpr int kTextWidth = 630;
// Speed bounds shared by the spin box and the previews; MovementThumbnails::SetSpeed clamps to the
// same 1-100.
constexpr int kFastest = 1;
constexpr int kSlowest = 100;

}  // namespace

TextItemWindow::TextItemWindow(AppContext& context, TemperatureWindow& temperature,
                               TimeDateWindow& timeDate, QWidget* parent)
    : QDialog(parent),
      context_(context),
      temperature_(temperature),
      timeDate_(timeDate),
      captions_(context.language),
      players_(context.clock),
      variables_(content::TextVariables::FromLanguage(context.language)) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* textLabel = new QLabel(this);
  text_ = new QLineEdit(this);
  text_->setFixedWidth(kTextWidth);
  textLabel->setBuddy(text_);

  auto* movementLabel = new QLabel(this);
  // Player indexes 0 to 13 in rows of seven give two rows, and a margin of 0 keeps the grid at 630
  // pixels.
  grid_ = new ThumbnailGrid(players_, {0, MovementThumbnails::kCount, kColumns, 0}, kHoverInterval,
                            this);

  auto* speedLabel = new QLabel(this);
  speed_ = new ItemSpinBox(this);
  speed_->setRange(kFastest, kSlowest);
  speedLabel->setBuddy(speed_);
  auto* fontLabel = new QLabel(this);
  font_ = new QComboBox(this);
  // One entry per LED font in index order, so the combo box index is the font number stored in
  // TextItemValue.
  for (int font = 0; font < static_cast<int>(render::kFontCount); ++font) {
    font_->addItem(QString::fromLatin1(render::FontName(static_cast<uint8_t>(font))));
  }
  fontLabel->setBuddy(font_);
  auto* insertTemperature = new QPushButton(this);
  auto* insertTimeDate = new QPushButton(this);
  // A click on an insert button leaves the text field focused, so its
  // selection survives to be replaced by the variable.
  for (QPushButton* insert : {insertTemperature, insertTimeDate}) {
    insert->setAutoDefault(false);
    insert->setFocusPolicy(Qt::TabFocus);
  }

  auto* choices = new QGridLayout;
  choices->addWidget(speedLabel, 0, 0);
  choices->addWidget(speed_, 1, 0);
  choices->addWidget(fontLabel, 0, 1);
  choices->addWidget(font_, 1, 1);
  choices->addWidget(insertTemperature, 1, 3);
  choices->addWidget(insertTimeDate, 1, 4);
  choices->setColumnStretch(2, 1);
  choices->setHorizontalSpacing(12);

  accept_ = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  accept_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textLabel);
  layout->addWidget(text_);
  layout->addSpacing(6);
  layout->addWidget(movementLabel);
  layout->addWidget(grid_);
  layout->addSpacing(6);
  layout->addLayout(choices);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  captions_.SetWindowTitle(this, "xxTextProgramming");
  captions_.Set(textLabel, "xxTextIntroduction");
  captions_.SetAccessibleName(text_, "xxTextIntroduction");
  captions_.Set(movementLabel, "xxMovementType");
  captions_.SetAccessibleName(grid_, "xxMovementType");
  captions_.Set(speedLabel, "xxSpeed");
  captions_.SetAccessibleName(speed_, "xxSpeed");
  captions_.Set(fontLabel, "xxTextFont");
  captions_.SetAccessibleName(font_, "xxTextFont");
  captions_.Set(insertTemperature, "xxInsTemperature");
  captions_.Set(insertTimeDate, "xxInsHourDate");
  captions_.Set(accept_, "xxAccept");
  captions_.Set(cancel, "xxCancel");
  captions_.Add([this] { ApplyLanguage(); });

  connect(text_, &QLineEdit::textChanged, this, &TextItemWindow::TextChanged);
  connect(grid_, &ThumbnailGrid::Clicked, this, &TextItemWindow::SelectMovement);
  connect(grid_, &ThumbnailGrid::HoverStarted, this, &TextItemWindow::HoverStarted);
  // Each speed change reaches every player at once, so a preview that is playing changes pace
  // while the user types.
  connect(speed_, &QSpinBox::valueChanged, this, [this](int speed) { players_.SetSpeed(speed); });
  connect(insertTemperature, &QPushButton::clicked, this,
          [this] { Insert(temperature_.Choose()); });
  connect(insertTimeDate, &QPushButton::clicked, this, [this] { Insert(timeDate_.Choose()); });
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(&context.events, &AppEvents::LanguageChanged, this, [this] { captions_.Apply(); });
  connect(&context.events, &AppEvents::SignLookChanged, this, &TextItemWindow::ApplySignLook);
  // The field is set quietly and the players are then given the same speed directly, so both start
  // at 1.
  speed_->SetQuietly(kFastest);
  players_.SetSpeed(kFastest);
  ApplySignLook();
}

// The thumbnails go before their players: a grid still shown stops its
// player when it is hidden on the way out.
TextItemWindow::~TextItemWindow() {
  delete grid_;
}

std::optional<TextItemValue> TextItemWindow::Edit(const TextItemValue& value) {
  // With movement_ at -1 the Accept button stays disabled until the user clicks a thumbnail.
  movement_ = value.movementIndex >= 0 && value.movementIndex < MovementThumbnails::kCount
                  ? value.movementIndex
                  : -1;
  // Out-of-range values are clamped, not rejected: a font past the last entry becomes the last
  // one, and speed 0 becomes 1 while 250 becomes 100.
  font_->setCurrentIndex(std::clamp(value.font, 0, font_->count() - 1));
  speed_->SetQuietly(std::clamp(value.speed, kFastest, kSlowest));
  players_.SetSpeed(speed_->value());
  captions_.Apply();
  // field_ learns the starting text first, and puttingBack_ makes TextChanged ignore this setText,
  // so loading a text is never checked as an edit and never raises the error.
  field_.Reset(value.text);
  puttingBack_ = true;
  text_->setText(qtseam::FromCore(value.text));
  puttingBack_ = false;
  ApplySignLook();
  // Each Edit resets every preview, so each showing starts the thumbnails from the beginning with
  // the current movement highlighted.
  ShowThumbnails();
  UpdateAccept();
  text_->setFocus();
  // These checks repeat UpdateAccept's rule after the dialog closes, so a returned value always
  // has text and a movement in 0-13.
  if (context_.dialogs.Exec(*this) != QDialog::Accepted || movement_ < 0 ||
      text_->text().isEmpty()) {
    return std::nullopt;
  }
  return TextItemValue{qtseam::ToCore(text_->text()), movement_, font_->currentIndex(),
                       speed_->Committed()};
}

void TextItemWindow::ApplyLanguage() {
  // The variable names follow the language, so field_ recognises the display names that the insert
  // windows now produce.
  variables_ = content::TextVariables::FromLanguage(context_.language);
  players_.SetExampleText(context_.language.Translate("xxTextExample"));
}

void TextItemWindow::ApplySignLook() {
  grid_->SetColours(render::LedColour(context_.settings.GetInt("InternalLedSelected")),
                    render::LedColour(context_.settings.GetInt("ExternalLedSelected")));
}

// Every movement starts afresh on an empty sign; the first one and the chosen
// one show their first step.
void TextItemWindow::ShowThumbnails() {
  for (int m = 0; m < MovementThumbnails::kCount; ++m) {
    grid_->SetHighlighted(m, m == movement_);
    grid_->Reset(m);
  }
  grid_->StepAndDraw(0, false);
  // The test movement_ > 0 skips index 0, already drawn above, and also -1, meaning none chosen.
  if (movement_ > 0) grid_->StepAndDraw(movement_, true);
}

void TextItemWindow::TextChanged(const QString& text) {
  if (puttingBack_) return;
  // A rejected change brings back the last good text. UpdateAccept runs in either case, so the
  // button follows the text actually left in the field.
  if (!field_.Change(qtseam::ToCore(text), variables_)) PutBack();
  UpdateAccept();
}

// A change that broke a variable: the text as it was, and why.
void TextItemWindow::PutBack() {
  // The flag keeps this setText from re-entering TextChanged and being checked again.
  puttingBack_ = true;
  text_->setText(qtseam::FromCore(field_.LastGood()));
  // The cursor goes to the end with nothing selected.
  text_->end(false);
  puttingBack_ = false;
  context_.dialogs.Beep();
  context_.dialogs.Error(this, captions_.Text("xxError"),
                         captions_.Text("xxTemperatureCommandModification"),
                         captions_.Text("xxClose"));
}

void TextItemWindow::SelectMovement(int movement) {
  // Only a real previous choice that differs loses its highlight. Clicking the chosen movement
  // again just steps its preview once more.
  if (movement_ >= 0 && movement_ != movement) grid_->SetHighlighted(movement_, false);
  grid_->SetHighlighted(movement, true);
  grid_->StepAndDraw(movement, true);
  movement_ = movement;
  UpdateAccept();
}

void TextItemWindow::HoverStarted() {
  // A speed field left empty or at 0 plays as the fastest.
  if (speed_->cleanText().trimmed().isEmpty() || speed_->value() < kFastest) {
    speed_->SetQuietly(kFastest);
  }
  players_.SetSpeed(speed_->value());
}

void TextItemWindow::Insert(const std::optional<std::string>& name) {
  // A cancelled choice inserts nothing, but focus returns to the field either way.
  if (name) text_->insert(qtseam::FromCore(*name));
  text_->setFocus();
  // Deselecting leaves the cursor after the inserted name, so a second insert goes after it
  // instead of replacing it.
  text_->deselect();
}

void TextItemWindow::UpdateAccept() {
  // Accept needs both a non-empty text and a chosen movement; this runs after each text change,
  // movement click and Edit.
  accept_->setEnabled(!text_->text().isEmpty() && movement_ >= 0);
}

void TextItemWindow::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // A dialog shown selects the whole text of its focused field; an insert
  // right away would then replace the text instead of going in at its end.
  if (visible) text_->end(false);
}

void TextItemWindow::showEvent(QShowEvent* event) {
  // Captions are applied on each show, so texts changed while the window was hidden are current.
  captions_.Apply();
  QDialog::showEvent(event);
}

}  // namespace ui
