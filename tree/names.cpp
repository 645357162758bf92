/*
 * Translates goals and slips to their names by array index and back by a linear search of the same
 * tables, whose order is checked at compile time.
 */
#include "tree/names.h"

#include <algorithm>

namespace orvella {

namespace {

// NamesOf() finds a choice's names at its own index.
template <class Table>
constexpr bool InOrder(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].value) != i) return false;
  return true;
}
// An entry out of enum order stops the build here; otherwise NamesOf() would return another
// choice's names.
static_assert(InOrder(kGoals) && InOrder(kSlips));

// The match is exact, case included: "first" gives Goal::First, "First" gives nullopt.
template <class Table>
auto Named(const Table& table, std::string_view name) -> std::optional<decltype(table[0].value)> {
  const auto named = std::find_if(table.begin(), table.end(), [&](const auto& choice) { return choice.name == name; });
  if (named == table.end()) return std::nullopt;
  return named->value;
}

}  // namespace

const GoalNames& NamesOf(Goal goal) { return kGoals[static_cast<std::size_t>(goal)]; }
const SlipNames& NamesOf(Slip slip) { return kSlips[static_cast<std::size_t>(slip)]; }

std::optional<Goal> GoalNamed(std::string_view name) { return Named(kGoals, name); }
std::optional<Slip> SlipNamed(std::string_view name) { return Named(kSlips, name); }

// Zero takes `many` too: "0 words".
std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace orvella
