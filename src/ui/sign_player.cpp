#include "ui/sign_player.h"

#include <algorithm>
#include <system_error>

#include "content/content_kind.h"
#include "content/dialog_file.h"
#include "content/item_store.h"
#include "content/text_variables.h"
#include "ui/app_context.h"
#include "ui/sign_view.h"

namespace ui {

namespace {

// About one refresh of a 60 Hz screen: nothing shown faster could be seen.
constexpr int kBatchIntervalMs = 16;
// After a long stall (a modal box) the missed time is skipped, not replayed.
constexpr uint32_t kLongestBatch = 1000;

std::filesystem::path DialogsFolder(const AppContext& context) {
  return context.startDirectory / content::FolderName(content::ContentKind::Dialog);
}

}  // namespace

SignPlayer::SignPlayer(AppContext& context, SignView& sign, QObject* parent)
    : QObject(parent), context_(context), sign_(sign), clock_(context.clock) {
  linker_.SetRootFolder(context.startDirectory);
  MakeEngine();
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SignPlayer::Tick);
}

SignPlayer::~SignPlayer() {
  // A play file left behind would show up in the dialogs' list next time.
  // (The sign may be gone already: only the file is dealt with here.)
  if (Running()) RemovePlayFile();
}

void SignPlayer::RemovePlayFile() {
  std::error_code error;
  std::filesystem::remove(PlayFile(), error);
}

void SignPlayer::MakeEngine() {
  engine_ = std::make_unique<render::PlaybackEngine>(SignView::LookFrom(context_.settings), clock_);
  engine_->NextDialog = [this] { GoToNextDialog(); };
  engine_->ShowItem = [this] { emit ItemShown(engine_->itemIndex); };
}

std::filesystem::path SignPlayer::PlayFile() const {
  return DialogsFolder(context_) / kPlayFileName;
}

bool SignPlayer::LoadPlayFile() {
  const size_t length = linker_.LinkDialog(kPlayFileName, engine_->Data(), false);
  engine_->SetDataLength(static_cast<int>(length));
  return length > 0;
}

bool SignPlayer::LoadDialog(const std::vector<content::DialogItem>& items) {
  sequence_.clear();
  const auto variables = content::TextVariables::FromLanguage(context_.language);
  if (!content::SaveDialogFile(PlayFile(), items, variables)) return false;
  return LoadPlayFile();
}

bool SignPlayer::LoadSequenceDialog(const std::vector<std::string>& names) {
  sequence_ = names;
  if (sequence_.empty()) return false;
  const size_t dialog = engine_->DialogInSequence(sequence_.size());
  // Read and written again as the editor would, so the sign gets what the
  // editor would save.
  const auto variables = content::TextVariables::FromLanguage(context_.language);
  content::ItemStore store;
  const auto records =
      content::LoadDialogFile(DialogsFolder(context_) / sequence_[dialog], store, variables);
  if (records.empty()) return false;
  std::vector<content::DialogItem> items;
  for (size_t record : records) items.push_back(store.At(record));
  if (!content::SaveDialogFile(PlayFile(), items, variables)) return false;
  return LoadPlayFile();
}

void SignPlayer::GoToNextDialog() {
  if (sequence_.empty()) return;  // a single dialog starts again
  const size_t dialog = engine_->DialogInSequence(sequence_.size());
  // The dialog's own file; the one playing stays loaded when it cannot be
  // read, and playing stops after this tick.
  std::vector<uint8_t> bytes(render::PlaybackEngine::kDataSize);
  const size_t length = linker_.LinkDialog(sequence_[dialog], bytes, false);
  if (length == 0) {
    sequenceFault_ = true;
    return;
  }
  engine_->LoadData(std::span<const uint8_t>(bytes.data(), length));
  emit DialogShown(static_cast<int>(dialog));
}

void SignPlayer::Start() {
  sequenceFault_ = false;
  tickedUpTo_ = clock_.BaseMilliseconds();
  engine_->Start();
  timer_.start(kBatchIntervalMs);
}

void SignPlayer::Pause() {
  engine_->Pause();
}

void SignPlayer::Resume(bool restartItem) {
  sequenceFault_ = false;
  engine_->Resume(restartItem);
  if (!timer_.isActive()) {
    tickedUpTo_ = clock_.BaseMilliseconds();
    timer_.start(kBatchIntervalMs);
  }
}

void SignPlayer::Stop() {
  timer_.stop();
  RemovePlayFile();
  engine_->Stop();
  sign_.SetFrame(engine_->Frame());
}

void SignPlayer::ApplySignLook() {
  sign_.SetLook(SignView::LookFrom(context_.settings));
  // A new engine for the new model, carrying on with what was loaded.
  const bool running = Running();
  const bool paused = engine_->Paused();
  const int item = engine_->itemIndex;
  const int dialog = engine_->dialogIndex;
  const std::vector<uint8_t> data(engine_->Data().begin(),
                                  engine_->Data().begin() + engine_->DataLength());
  MakeEngine();
  engine_->LoadData(data);
  engine_->itemIndex = item;
  engine_->dialogIndex = dialog;
  if (running) engine_->Start();
  if (paused) engine_->Pause();
  sign_.SetFrame(engine_->Frame());
}

void SignPlayer::Tick() {
  if (ticking_) return;
  ticking_ = true;
  const uint32_t now = clock_.BaseMilliseconds();
  const uint32_t missed = now - tickedUpTo_;
  uint32_t ms = now - std::min(missed, kLongestBatch);
  while (ms != now && engine_->Playing() && !sequenceFault_) {
    ++ms;
    clock_.Hold(ms);
    engine_->Tick();
  }
  clock_.Release();
  tickedUpTo_ = now;
  sign_.SetFrame(engine_->Frame());
  ticking_ = false;
  if (!engine_->Playing() || sequenceFault_) ShowFault();
}

void SignPlayer::ShowFault() {
  timer_.stop();
  const int item = engine_->itemIndex;
  const int dialog = engine_->dialogIndex;
  sequenceFault_ = false;
  emit Faulted(item, dialog);
}

}  // namespace ui
