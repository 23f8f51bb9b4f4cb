#pragma once

#include <QObject>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace devicelink {
class BootLoader;
}

namespace ui {

// Runs one boot-loader transfer on a thread of its own, so that the window
// stays responsive through the reset waits and the line echoes. While the
// job runs only that thread touches the loader: a cancel is handed over as
// a flag that the thread passes to the loader at its next line, and the
// bytes the boot loader echoed so far are read back as plain numbers.
class TransferRunner : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<bool(devicelink::BootLoader&)>;

  explicit TransferRunner(QObject* parent = nullptr);
  // Cancels a running job and waits for it.
  ~TransferRunner() override;

  // Starts `job` on `loader`, which must outlive the job; Finished follows on
  // this object's thread. Ignored while a job runs.
  void Start(devicelink::BootLoader& loader, Job job);
  bool Running() const { return worker_.joinable(); }
  // The running job stops at its next data line.
  void Cancel() { cancelRequested_ = true; }
  // Bytes of the current transfer echoed by the boot loader, 0 to 100.
  int Percent() const;
  // What the transfer has been awaiting from the sign for more than a
  // second, and for how long; an empty text while it awaits nothing.
  struct Wait {
    std::string awaited;
    uint32_t milliseconds = 0;
  };
  Wait CurrentWait() const;

 signals:
  // `succeeded` is the transfer's answer (true also after a cancel).
  void Finished(bool succeeded, bool cancelled);

 private:
  void Done(devicelink::BootLoader& loader, bool succeeded, bool cancelled);

  std::thread worker_;
  std::atomic<bool> cancelRequested_{false};
  std::atomic<size_t> sent_{0};
  std::atomic<size_t> total_{0};
  mutable std::mutex waitMutex_;
  Wait wait_;
};

}  // namespace ui
