#include "tree/optimize.h"

namespace orvella {

Optimized Optimize(const LineList&, int, Goal, std::uint64_t, const LetterTree& first) { return {first, false}; }

}  // namespace orvella
