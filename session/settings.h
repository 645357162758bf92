#pragma once

#include <QSettings>

#include "tree/search.h"

namespace orvella {

// The choices the program remembers between runs, in the user's settings
// (under "Orvella/Orvella Builder").
QSettings& StoredSettings();

// The most no answers a path may have.
inline constexpr int kMaxMisses = 3;
// How many goals there are to choose from.
inline constexpr int kGoals = 3;

// How the tree is built: what the user chooses in the Words menu.
struct Settings {
  int misses = 2;  // no answers allowed on any path, 0 to kMaxMisses
  Goal goal = Goal::First;

  bool operator==(const Settings&) const = default;
};

// The settings as last stored; a value that no longer fits is the default's.
Settings LoadSettings();
void StoreSettings(const Settings& settings);

}  // namespace orvella
