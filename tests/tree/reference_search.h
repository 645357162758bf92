#pragma once

#include <cstdint>
#include <string>

#include "tree/linelist.h"

namespace orvella::reference {

// The letter tree search written out literally: depth first, letters in
// ranking order, both branches built for every try, nothing remembered.
// Exponential; the tests use it as the yardstick for the real search.
// `calls`, when given, counts the calls made.
bool BuildTree(const LineList& words, int allowance, const std::string& indent, bool lowerCase, LineList& tree,
               std::uint64_t* calls = nullptr);

LineList BuildResultLines(const LineList& words, std::uint64_t* calls = nullptr);

}  // namespace orvella::reference
