#include "tree/tradeoffs.h"

namespace orvella {

std::vector<Tradeoff> Tradeoffs(const Spellings& list, SolveOptions options) {
  std::vector<Tradeoff> rows;
  for (int misses = 0; misses <= kMostMisses; ++misses) {
    Tradeoff& row = rows.emplace_back();
    row.misses = options.misses = misses;
    for (Goal goal : kEveryGoal) {
      options.goal = goal;
      const Solution s = SolveSpellings(list, options);
      if (!s.tree) {
        if (s.optimal) row.exists = false;  // else unsettled
        break;
      }
      row.exists = true;
      row.goals.push_back({StatsOf(*s.tree), s.optimal});
    }
  }
  return rows;
}

}  // namespace orvella
