#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace orvella {

// Work that may take long, such as a search, run on a thread of its own.
// Work done within a moment ends as if it had run in place, so quick commands
// look as they always did. Longer work goes on in the background while the
// program stays responsive, until it ends or is cancelled.
class LongWork : public QObject {
  Q_OBJECT

 public:
  // How long the caller waits for the work before it goes to the background:
  // about the moment a user waits without wondering. Tests set it to nothing
  // or to forever, so that their outcome never depends on the machine's load.
  static std::chrono::milliseconds patience;

  explicit LongWork(QObject* parent = nullptr);
  // Stops work that still runs and waits for its end.
  ~LongWork() override;

  // What runs: it should end soon after `stop` is set, by Cancelled or
  // otherwise.
  using Work = std::function<void(const std::atomic<bool>& stop)>;

  // Runs `work` on another thread, then `done` on this one. Work that ends
  // within `patience` runs `done` before Run returns, and its error comes out
  // of Run. Later, `done` runs from the event loop, and an error that it or
  // the work lets out goes to Failed. Work that was cancelled ends in
  // `cancelled` instead, whatever it gave. One work at a time.
  void Run(const QString& doing, Work work, std::function<void()> done, std::function<void()> cancelled);

  // Whether work runs now.
  bool Busy() const { return running_ != nullptr; }
  // What runs, as Run was told.
  const QString& Doing() const { return doing_; }
  // Asks the work to stop; it ends in `cancelled`.
  void Cancel();

  // When set, the work's thread calls it before the work: a test holds the
  // work there for as long as it needs.
  static std::function<void(const std::atomic<bool>& stop)> testHook;
  // When set, Run calls it where it starts the thread: a test throws there as
  // a system out of threads would.
  static std::function<void()> startHook;

 signals:
  // Work went to the background (true), or ended there (false).
  void BusyChanged(bool busy);
  // Run waits for the work (true) until it ends or goes to the background.
  void Waiting(bool waiting);
  // The end of work in the background let out this error.
  void Failed(std::exception_ptr error);

 private:
  struct Running {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;        // the work has returned
    bool background = false;  // the caller has stopped waiting: the work's thread posts Finish
    std::exception_ptr error;
    std::function<void()> done, cancelled;
    std::thread thread;
  };

  void Finish();

  std::unique_ptr<Running> running_;
  bool background_ = false;
  QString doing_;
};

}  // namespace orvella
