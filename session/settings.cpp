#include "session/settings.h"

#include <QString>
#include <QVariant>

namespace orvella {

namespace {

// A stored choice among `count`, numbered from 0; one that no longer fits
// leaves the value as it was.
void Take(const QVariant& stored, int& value, int count) {
  const int chosen = stored.toInt();
  if (chosen >= 0 && chosen < count) value = chosen;
}
void Take(const QVariant& stored, Goal& value, int count) {
  int chosen = static_cast<int>(value);
  Take(stored, chosen, count);
  value = static_cast<Goal>(chosen);
}

QVariant Stored(int value) { return value; }
QVariant Stored(Goal value) { return static_cast<int>(value); }

// Every setting once, with its key and what fits it: loading and storing both
// go through here, so a new setting is one line (and a Take and Stored for a
// new type).
template <typename Visit>
void EachField(Settings& settings, Visit visit) {
  visit(QStringLiteral("build/misses"), settings.misses, kMaxMisses + 1);
  visit(QStringLiteral("build/goal"), settings.goal, kGoals);
}

}  // namespace

QSettings& StoredSettings() {
  static QSettings settings(QStringLiteral("Orvella"), QStringLiteral("Orvella Builder"));
  return settings;
}

Settings LoadSettings() {
  Settings settings;
  EachField(settings, [](const QString& key, auto& field, auto... fits) {
    if (StoredSettings().contains(key)) Take(StoredSettings().value(key), field, fits...);
  });
  return settings;
}

void StoreSettings(const Settings& settings) {
  Settings stored = settings;
  EachField(stored, [](const QString& key, const auto& field, auto...) { StoredSettings().setValue(key, Stored(field)); });
}

}  // namespace orvella
