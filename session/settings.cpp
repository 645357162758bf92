#include "session/settings.h"

#include <QString>
#include <QVariant>

#include <type_traits>
#include <utility>
#include <vector>

#include "session/codepage.h"
#include "tree/weights.h"

namespace orvella {

namespace {

// A stored choice among `count`, numbered from 0; one that no longer fits
// leaves the value as it was.
void Take(const QVariant& stored, int& value, int count) {
  const int chosen = stored.toInt();
  if (chosen >= 0 && chosen < count) value = chosen;
}
template <typename Choice>
  requires std::is_enum_v<Choice>
void Take(const QVariant& stored, Choice& value, int count) {
  int chosen = static_cast<int>(value);
  Take(stored, chosen, count);
  value = static_cast<Choice>(chosen);
}
void Take(const QVariant& stored, bool& value) { value = stored.toBool(); }
// At least one kind, and no other.
void Take(const QVariant& stored, Kinds& value) {
  const Kinds kinds = stored.toUInt();
  if (kinds != 0 && (kinds & ~kAllKinds) == 0) value = kinds;
}
// Letters as bytes, kept as the characters they stand for.
void Take(const QVariant& stored, std::string& value) {
  try {
    value = ToCodePage(stored.toString());
  } catch (const CodePageError&) {
  }
}

QVariant Stored(int value) { return value; }
template <typename Choice>
  requires std::is_enum_v<Choice>
QVariant Stored(Choice value) {
  return static_cast<int>(value);
}
QVariant Stored(bool value) { return value; }
QVariant Stored(Kinds value) { return value; }
QVariant Stored(const std::string& value) { return FromCodePage(value); }

// Every setting once, with its key and what fits it: loading and storing both
// go through here, so a new setting is one line (and a Take and Stored for a
// new type).
template <typename Visit>
void EachField(Settings& settings, Visit visit) {
  visit(QStringLiteral("build/misses"), settings.misses, kMostMisses + 1);
  visit(QStringLiteral("build/goal"), settings.goal, static_cast<int>(kGoals.size()));
  visit(QStringLiteral("build/variants"), settings.variants);
  visit(QStringLiteral("build/questions"), settings.asking.kinds);
  visit(QStringLiteral("build/avoid"), settings.asking.avoid);
  visit(QStringLiteral("build/slip"), settings.slip, static_cast<int>(kSlips.size()));
  visit(QStringLiteral("build/weights"), settings.weights);
  visit(QStringLiteral("build/fixed"), settings.fixed);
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
  if (settings.fixed) settings.slip = Slip::None;  // a fixed sequence allows for none
  return settings;
}

SolveOptions OptionsOf(const Settings& settings, const std::atomic<bool>* stop) {
  SolveOptions options;
  options.misses = settings.misses;
  options.goal = settings.goal;
  options.stop = stop;
  options.asking = settings.asking;
  options.slip = settings.slip;
  options.fixed = settings.fixed;
  return options;
}

Spellings ReadSpellings(LineList lines, const Settings& settings) {
  std::vector<std::uint64_t> weights;
  if (settings.weights) weights = TakeWeights(lines);  // the weight ends the line, after every spelling
  Spellings list = settings.variants ? ParseSpellings(lines) : PlainSpellings(std::move(lines));
  list.weights = std::move(weights);
  return list;
}

void StoreSettings(const Settings& settings) {
  Settings stored = settings;
  EachField(stored, [](const QString& key, const auto& field, auto...) { StoredSettings().setValue(key, Stored(field)); });
}

}  // namespace orvella
