#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tree/search.h"

namespace orvella {

// What every room calls the choices of a build, so that the command line, the
// documents, the menus and the tables never disagree.

// The most no answers a path may have.
inline constexpr int kMostMisses = 5;

// A goal's names: on the command line and in the documents, in the Goal menu,
// and over its column of the trade-offs.
struct GoalNames {
  Goal value;
  std::string_view name;
  std::string_view title;
  std::string_view heading;
};

// Every goal in the order of Goal, which is the menu's and the columns'.
inline constexpr std::array<GoalNames, 4> kGoals = {{
    {Goal::First, "first", "First ranked letter", "First"},
    {Goal::FewestMisses, "fewest-misses", "Fewest misses", "Fewest misses"},
    {Goal::FewestQuestions, "fewest-questions", "Fewest questions", "Fewest questions"},
    {Goal::EarlyHits, "early-hits", "Early hits", "Early hits"},
}};

// A slip's names: on the command line and in the documents, and in the Slips
// menu.
struct SlipNames {
  Slip value;
  std::string_view name;
  std::string_view title;
};

// Every slip in the order of Slip, which is the menu's.
inline constexpr std::array<SlipNames, 3> kSlips = {{
    {Slip::None, "none", "None"},
    {Slip::Overlooked, "overlooked", "One overlooked letter"},
    {Slip::Any, "any", "One wrong answer"},
}};

const GoalNames& NamesOf(Goal goal);
const SlipNames& NamesOf(Slip slip);

// The goal or slip a command-line name stands for; none for any other text.
std::optional<Goal> GoalNamed(std::string_view name);
std::optional<Slip> SlipNamed(std::string_view name);

// A count and its noun: "1 word", "2 words".
std::string Plural(std::size_t n, std::string_view one, std::string_view many);

}  // namespace orvella
