#pragma once

#include <QSettings>

#include <atomic>
#include <string>

#include "tree/names.h"
#include "tree/search.h"

namespace orvella {

// The choices the program remembers between runs, in the user's settings
// (under "Orvella/Orvella Builder").
QSettings& StoredSettings();

// How the tree is built: what the user chooses in the Words menu.
struct Settings {
  int misses = 2;  // no answers allowed on any path, 0 to kMostMisses
  Goal goal = Goal::First;
  bool variants = false;  // a line's spellings are separated by '|'
  Asking asking{};        // the kinds of question, and the letters never asked
  Slip slip = Slip::None;  // the one wrong answer the tree still finds the word after
  bool weights = false;    // a line may end in '*' and its word's weight
  bool fixed = false;      // one sequence of questions for every spectator; never with a slip

  bool operator==(const Settings&) const = default;
};

// The options of a search for these settings.
SolveOptions OptionsOf(const Settings& settings, const std::atomic<bool>* stop = nullptr);

// The words of a list as the settings read them: with weights, variants, or
// each line a word as it is. Throws WeightError for a weight that cannot be
// read and SpellingError for a list of variants that cannot be routed.
Spellings ReadSpellings(LineList lines, const Settings& settings);

// The settings as last stored; a value that no longer fits is the default's.
Settings LoadSettings();
void StoreSettings(const Settings& settings);

}  // namespace orvella
