/*
 * Implements the two ThumbnailPlayers used by the grids, one for animation positions and one for
 * text movements. Each position owns a Player with its own ThumbnailClock over the shared window
 * clock and a render player driven by that clock, so stepping or pausing one preview never moves
 * another. Restart clears the player's last code so its next step starts over. Step hands the
 * player and a frame to the render function, and SetRunning starts or stops that position's clock.
 * Name builds a screen-reader label from the name in the effect or movement table.
 */
#include "ui/thumbnail_players.h"

#include <algorithm>

#include "content/effect_codes.h"
#include "render/effect_table.h"
#include "render/text_movements_table.h"

namespace ui {

namespace {

// "RotatingPlus" -> "Rotating plus": the table's names read as words.
QString Words(const char* name) {
  QString words;
  for (const QChar ch : QString::fromLatin1(name)) {
    // A capital letter after the first character becomes a space plus its lower case, and the
    // first letter keeps its case.
    if (ch.isUpper() && !words.isEmpty()) {
      words += QLatin1Char(' ');
      words += ch.toLower();
    } else {
      words += ch;
    }
  }
  return words;
}

}  // namespace

struct AnimationThumbnails::Player {
  // clock is declared before effects, so it is already built when effects is given a reference to
  // it; reordering the members would break this.
  Player(platform::Clock& source, uint8_t code) : clock(source), effects(1, clock), code(code) {}
  ThumbnailClock clock;
  render::AnimationEffects effects;
  uint8_t code;
};

AnimationThumbnails::AnimationThumbnails(platform::Clock& clock) {
  for (int position = 0; position < editor::kAnimationPositions; ++position) {
    // Positions without a code stay null, which HasPicture reports as empty squares.
    if (const auto code = editor::AnimationCodeAt(position)) {
      players_[static_cast<size_t>(position)] = std::make_unique<Player>(clock, *code);
    }
  }
}

AnimationThumbnails::~AnimationThumbnails() = default;

bool AnimationThumbnails::HasPicture(int index) const {
  return index >= 0 && index < editor::kAnimationPositions &&
         players_[static_cast<size_t>(index)] != nullptr;
}

void AnimationThumbnails::Restart(int index) {
  if (!HasPicture(index)) return;
  Player& player = *players_[static_cast<size_t>(index)];
  player.effects.code = player.code;
  // Only the codes are reset here; the grid clears the frame itself.
  player.effects.lastCode = render::TextMovements::kNoCode;
}

bool AnimationThumbnails::Step(int index, render::LedFrame& frame, bool force) {
  if (!HasPicture(index)) return false;
  Player& player = *players_[static_cast<size_t>(index)];
  player.effects.code = player.code;
  player.effects.force = force;
  // Any nonzero result counts as a frame that may have changed.
  return render::PlayEffect(player.effects, frame) != 0;
}

void AnimationThumbnails::SetRunning(int index, bool running) {
  if (!HasPicture(index)) return;
  ThumbnailClock& clock = players_[static_cast<size_t>(index)]->clock;
  running ? clock.Start() : clock.Stop();
}

QString AnimationThumbnails::Name(int index) const {
  const QString number = QString::number(index + 1);
  // Labels count from one: index 0 reads as "Empty square 1" or "Animation 1".
  if (!HasPicture(index)) return QStringLiteral("Empty square %1").arg(number);
  const render::EffectRow* row = render::FindEffect(players_[static_cast<size_t>(index)]->code);
  // A code missing from the table falls back to the generic word.
  const QString effect = row != nullptr ? Words(row->name) : QStringLiteral("Effect");
  return QStringLiteral("Animation %1: %2").arg(number, effect);
}

struct MovementThumbnails::Player {
  Player(platform::Clock& source, uint8_t code)
      : clock(source), texts(true, 1, clock), code(code) {}
  ThumbnailClock clock;
  render::TextMovements texts;
  uint8_t code;
};

MovementThumbnails::MovementThumbnails(platform::Clock& clock) {
  for (int m = 0; m < kCount; ++m) {
    // Movement m reads the effect code at kMovementEntry + m, and a missing code becomes 0.
    const auto code = content::EffectCodeAt(content::kMovementEntry + static_cast<size_t>(m));
    players_[static_cast<size_t>(m)] = std::make_unique<Player>(clock, code.value_or(0));
    // The text player gets its code only here; Step and Restart never set it again.
    players_[static_cast<size_t>(m)]->texts.SetCode(code.value_or(0));
  }
}

MovementThumbnails::~MovementThumbnails() = default;

void MovementThumbnails::SetExampleText(std::string text) {
  // Setting the same text again leaves the previews where they are.
  if (text == exampleText_) return;
  exampleText_ = std::move(text);
  for (int m = 0; m < kCount; ++m) Restart(m);
}

void MovementThumbnails::SetSpeed(int speed) {
  // Clamping before the narrowing cast keeps it from wrapping: 0 becomes 1 and 300 becomes 100.
  const auto clamped = static_cast<uint8_t>(std::clamp(speed, 1, 100));
  for (auto& player : players_) player->texts.SetSpeed(clamped);
}

bool MovementThumbnails::HasPicture(int index) const {
  return index >= 0 && index < kCount;
}

void MovementThumbnails::Restart(int index) {
  if (!HasPicture(index)) return;
  players_[static_cast<size_t>(index)]->texts.SetLastCode(render::TextMovements::kNoCode);
}

bool MovementThumbnails::Step(int index, render::LedFrame& frame, bool /*force*/) {
  if (!HasPicture(index)) return false;
  render::TextMovements& texts = players_[static_cast<size_t>(index)]->texts;
  // Font 0 is set before each step, whatever font the item itself uses.
  texts.SetFont(0);
  const uint8_t result = render::PlayTextMovement(texts, frame, exampleText_);
  // A finished preview plays its words again from the start.
  if (result == render::kTextFinished) texts.SetLastCode(render::TextMovements::kNoCode);
  // Any result other than kTextUnchanged, kTextFinished included, reports a possible change, so
  // the last frame of a run still gets drawn.
  return result != render::kTextUnchanged;
}

void MovementThumbnails::SetRunning(int index, bool running) {
  if (!HasPicture(index)) return;
  ThumbnailClock& clock = players_[static_cast<size_t>(index)]->clock;
  running ? clock.Start() : clock.Stop();
}

QString MovementThumbnails::Name(int index) const {
  const render::TextMovementRow* row =
      render::FindTextMovement(players_[static_cast<size_t>(index)]->code);
  const QString movement = row != nullptr ? Words(row->name) : QStringLiteral("Movement");
  return QStringLiteral("Movement %1: %2").arg(QString::number(index + 1), movement);
}

}  // namespace ui
