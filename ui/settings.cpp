/*
 * Creates one settings object on first use, shared by every caller.
 */
#include "ui/settings.h"

namespace orvella {

QSettings& StoredSettings() {
  static QSettings settings(QStringLiteral("Orvella"), QStringLiteral("Orvella Builder"));
  return settings;
}

}  // namespace orvella
