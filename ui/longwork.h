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

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;

namespace orvella {

// Work that may take long, such as a search, run on a thread of its own.
// Work done within a moment ends as if it had run in place, so quick commands
// look as they always did. Longer work goes on in the background while the
// window stays responsive: the status bar shows what runs, a busy bar and a
// Cancel button, which Escape presses too.
class LongWork : public QObject {
  Q_OBJECT

 public:
  // How long the caller waits for the work before it goes to the background:
  // about the moment a user waits without wondering. Tests set it to nothing
  // or to forever, so that their outcome never depends on the machine's load.
  static std::chrono::milliseconds patience;

  // Puts its text, busy bar and Cancel button, hidden, at the right of `bar`.
  explicit LongWork(QStatusBar* bar);
  // Stops work that still runs and waits for its end.
  ~LongWork() override;

  // What runs: it should end soon after `stop` is set, by Cancelled or
  // otherwise.
  using Work = std::function<void(const std::atomic<bool>& stop)>;

  // Runs `work` on another thread, then `done` on this one. Work that ends
  // within `patience` runs `done` before Run returns, and its error comes out
  // of Run. Later, `done` runs through the application's default error
  // handler, which shows the work's error too. Work the user cancelled ends
  // in `cancelled` instead, whatever it gave. One work at a time.
  void Run(const QString& doing, Work work, std::function<void()> done, std::function<void()> cancelled);

  // Whether work runs in the background now.
  bool Busy() const { return background_; }
  // Asks the work to stop; it ends in `cancelled`.
  void Cancel();

  // When set, the work's thread calls it before the work: a test holds the
  // work there for as long as it needs.
  static std::function<void(const std::atomic<bool>& stop)> testHook;

  QLabel* Doing;
  QProgressBar* Progress;
  QPushButton* CancelButton;

 signals:
  // Work went to the background (true), or ended there (false).
  void BusyChanged(bool busy);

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
  void ShowProgress(bool shown);

  std::unique_ptr<Running> running_;
  bool background_ = false;
  QShortcut* escape_;
};

}  // namespace orvella
