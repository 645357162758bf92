#pragma once

#include <algorithm>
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
// sets to stop it. The search looks at both in its loops. A part of a search
// gets a child budget: what the child spends, its parent spends too, so the
// whole never takes more than its own budget.
class Work {
 public:
  static constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

  explicit Work(std::uint64_t steps = kUnlimited, const std::atomic<bool>* stop = nullptr)
      : left_(steps), stop_(stop) {}

  // A budget of at most `steps` of what this one has left, with its stop
  // flag. This one must outlive it.
  Work Child(std::uint64_t steps) {
    Work child(std::min(steps, left_), stop_);
    child.parent_ = this;
    return child;
  }

  // Takes `steps`; false once more were asked for than were left, and from
  // then on. Throws Cancelled when the stop flag is set.
  bool Spend(std::uint64_t steps) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw Cancelled();
    const std::uint64_t taken = exhausted_ || steps > left_ ? left_ : steps;
    exhausted_ = exhausted_ || steps > left_;
    left_ -= taken;
    if (parent_) parent_->Spend(taken);
    return !exhausted_;
  }
  bool Exhausted() const { return exhausted_; }
  std::uint64_t Left() const { return left_; }

 private:
  std::uint64_t left_;
  const std::atomic<bool>* stop_;
  Work* parent_ = nullptr;
  bool exhausted_ = false;
};

}  // namespace orvella
