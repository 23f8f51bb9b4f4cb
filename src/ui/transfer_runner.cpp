#include "ui/transfer_runner.h"

#include <algorithm>
#include <exception>

#include "transfer/boot_loader.h"

namespace ui {

TransferRunner::TransferRunner(QObject* parent) : QObject(parent) {}

TransferRunner::~TransferRunner() {
  cancelRequested_ = true;
  if (worker_.joinable()) worker_.join();
}

void TransferRunner::Start(devicelink::BootLoader& loader, Job job) {
  if (Running()) return;
  cancelRequested_ = false;
  sent_ = 0;
  total_ = 0;
  // Runs on the worker only, so the loader's cancel flag is never written
  // by two threads.
  loader.SetLineHook([this, &loader](size_t sent, size_t total) {
    sent_ = sent;
    total_ = total;
    if (cancelRequested_) loader.Cancel();
  });
  // Also on the worker: a long wait is shown, and a cancel ends it at once.
  loader.SetWaitHook([this, &loader](const std::string& awaited, uint32_t waitedMs) {
    {
      const std::lock_guard<std::mutex> lock(waitMutex_);
      wait_ = {awaited, waitedMs};
    }
    if (cancelRequested_) loader.Cancel();
  });
  worker_ = std::thread([this, &loader, job = std::move(job)] {
    bool succeeded = false;
    try {
      succeeded = job(loader);
    } catch (const std::exception&) {
      succeeded = false;  // counted as a failed try, like any other
    }
    const bool cancelled = cancelRequested_ || loader.Cancelled();
    QMetaObject::invokeMethod(
        this, [this, &loader, succeeded, cancelled] { Done(loader, succeeded, cancelled); },
        Qt::QueuedConnection);
  });
}

void TransferRunner::Done(devicelink::BootLoader& loader, bool succeeded, bool cancelled) {
  if (worker_.joinable()) worker_.join();
  loader.SetLineHook({});
  loader.SetWaitHook({});
  {
    const std::lock_guard<std::mutex> lock(waitMutex_);
    wait_ = {};
  }
  if (succeeded && !cancelled) sent_ = total_.load();
  emit Finished(succeeded, cancelled);
}

TransferRunner::Wait TransferRunner::CurrentWait() const {
  const std::lock_guard<std::mutex> lock(waitMutex_);
  return wait_;
}

int TransferRunner::Percent() const {
  const size_t total = total_;
  if (total == 0) return 0;
  return static_cast<int>(std::min<size_t>(sent_, total) * 100 / total);
}

}  // namespace ui
