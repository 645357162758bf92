#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "session/longwork.h"

namespace orvella::test {

// Holds every search at its start until it is opened or the search is
// cancelled; then the search goes on, or fails with `error` when set. With
// `background`, every search goes to the background at once.
class Gate {
 public:
  explicit Gate(bool background = false) : background_(background) {
    if (background_) LongWork::patience = std::chrono::milliseconds(0);
    LongWork::testHook = [this](const std::atomic<bool>& stop) {
      std::unique_lock lock(mutex_);
      ++entered_;
      ++inside_;
      while (!open_ && !stop) changed_.wait_for(lock, std::chrono::milliseconds(1));
      --inside_;
      changed_.notify_all();
      if (error_) throw std::runtime_error(*error_);
    };
  }
  // Opens the gate and waits until no search is inside it any more: a search
  // still on its way out must not find the gate gone.
  ~Gate() {
    Open();
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return inside_ == 0; });
    }
    LongWork::testHook = nullptr;
    if (background_) LongWork::patience = std::chrono::hours(24);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  void Open(std::optional<std::string> error = {}) {
    const std::lock_guard lock(mutex_);
    error_ = std::move(error);
    open_ = true;
    changed_.notify_all();
  }
  int Entered() {
    const std::lock_guard lock(mutex_);
    return entered_;
  }

 private:
  const bool background_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int entered_ = 0;
  int inside_ = 0;
  std::optional<std::string> error_;
};

}  // namespace orvella::test
