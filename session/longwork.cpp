/*
 * Runs one piece of work on a thread of its own, while the caller waits for at most `patience`;
 * after that the work's thread posts the ending to the event loop. The flags `over` and
 * `background`, both set under Running's mutex, settle which side calls Finish, so that it is
 * never called twice.
 */
#include "session/longwork.h"

#include <stdexcept>

namespace orvella {

std::chrono::milliseconds LongWork::patience{300};
std::function<void(const std::atomic<bool>& stop)> LongWork::testHook;
std::function<void()> LongWork::startHook;

LongWork::LongWork(QObject* parent) : QObject(parent) {}

LongWork::~LongWork() {
  if (!running_) return;
  running_->stop = true;
  running_->thread.join();
}

void LongWork::Run(const QString& doing, Work work, std::function<void()> done, std::function<void()> cancelled) {
  if (running_) throw std::logic_error("a second long work at once");
  auto running = std::make_unique<Running>();
  Running& r = *running;
  r.done = std::move(done);
  r.cancelled = std::move(cancelled);
  // Running only once its thread has started: a thread that cannot start
  // leaves nothing running, and nothing to wait for.
  if (startHook) startHook();
  r.thread = std::thread([this, &r, work = std::move(work)] {
    try {
      if (testHook) testHook(r.stop);
      work(r.stop);
    } catch (...) {
      r.error = std::current_exception();
    }
    const std::lock_guard lock(r.mutex);
    r.over = true;
    r.ended.notify_one();
    if (r.background)
      QMetaObject::invokeMethod(
          this,
          [this] {
            try {
              Finish();
            } catch (...) {
              emit Failed(std::current_exception());
            }
          },
          Qt::QueuedConnection);
  });
  running_ = std::move(running);

  emit Waiting(true);
  {
    std::unique_lock lock(r.mutex);
    // If the work ends first, `over` is seen here; if it ends later, its thread finds `background`
    // set and posts Finish.
    if (!r.ended.wait_for(lock, patience, [&r] { return r.over; })) r.background = true;
  }
  emit Waiting(false);
  if (!r.background) {
    Finish();
    return;
  }
  background_ = true;
  doing_ = doing;
  emit BusyChanged(true);
}

void LongWork::Cancel() {
  if (running_) running_->stop = true;
}

void LongWork::Finish() {
  // The thread still holds Running's mutex while it posts, so Running may go only after the join.
  running_->thread.join();
  // Taken out before the callbacks, so that Busy is false and `done` may start the next work.
  const std::unique_ptr<Running> r = std::move(running_);
  if (background_) {
    background_ = false;
    emit BusyChanged(false);
  }
  // A cancel wins over whatever the work gave as it came.
  if (r->stop)
    r->cancelled();
  else if (r->error)
    std::rethrow_exception(r->error);
  else
    r->done();
}

}  // namespace orvella
