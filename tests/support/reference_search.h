#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

#include "listfile/linelist.h"

namespace orvella::reference {

// The letter tree search written out literally: depth first, letters in
// ranking order, both branches built for every try, nothing remembered.
// Exponential; the tests and benchmarks use it as the yardstick for the real
// search.

// Counts the calls made; past the deadline the next call throws OverBudget.
struct Budget {
  std::uint64_t calls = 0;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

class OverBudget : public std::exception {
 public:
  const char* what() const noexcept override { return "the literal search ran past its deadline"; }
};

bool BuildTree(const LineList& words, int allowance, const std::string& indent, bool lowerCase, LineList& tree,
               Budget* budget = nullptr);

LineList BuildResultLines(const LineList& words, Budget* budget = nullptr);

}  // namespace orvella::reference
