#pragma once

#include <QSettings>
#include <QString>

namespace orvella {

// The choices the program remembers between runs, in the user's settings
// (under "Orvella/Orvella Builder").
QSettings& StoredSettings();

inline const QString kMissesKey = QStringLiteral("build/misses");
inline const QString kGoalKey = QStringLiteral("build/goal");

}  // namespace orvella
