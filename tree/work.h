#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <limits>

namespace orvella {

// Thrown out of a search whose stop flag was set: the caller asked for the
// work to end and gets no result.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled."; }
};

// The steps a search may still take, counted rather than timed so that a
// result never depends on the machine's speed, and the flag another thread
// sets to stop it. The search looks at both in its loops.
class Work {
 public:
  static constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

  explicit Work(std::uint64_t steps = kUnlimited, const std::atomic<bool>* stop = nullptr)
      : left_(steps), stop_(stop) {}

  // Takes `steps`; false once more were asked for than were left, and from
  // then on. Throws Cancelled when the stop flag is set.
  bool Spend(std::uint64_t steps) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw Cancelled();
    if (steps > left_) exhausted_ = true;
    left_ -= exhausted_ ? left_ : steps;
    return !exhausted_;
  }
  bool Exhausted() const { return exhausted_; }
  const std::atomic<bool>* Stop() const { return stop_; }

 private:
  std::uint64_t left_;
  const std::atomic<bool>* stop_;
  bool exhausted_ = false;
};

}  // namespace orvella
