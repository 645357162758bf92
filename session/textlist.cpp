/*
 * Keeps the entries in one string list and tells attached views about each change to it. Add and
 * Replace first try the text with ToCodePage, so a refused text throws before anything has
 * changed; Insert and SetTexts store what they are given without that test. Add only chooses the
 * row and leaves the rest to Insert, while Clear and Assign end in SetTexts, which resets the
 * model once.
 */
#include "session/textlist.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/codepage.h"

namespace orvella {

namespace {

// Qt's sort keys of the C locale ignore the case-insensitive setting, so they
// would disagree with the comparisons of Add; the root collation (English)
// stands in for a locale without one.
QLocale CollationLocale() {
  const QLocale locale;
  return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

}  // namespace

TextList::TextList(bool sorted, QObject* parent)
    : QAbstractListModel(parent), sorted_(sorted), collator_(CollationLocale()) {
  // compare() and sortKey() both follow this setting, so Add and Assign agree that "ant" and "Ant"
  // are equal.
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int TextList::Count() const { return static_cast<int>(texts_.size()); }

QString TextList::Item(int index) const {
  Check(index);
  return texts_[index];
}

int TextList::Add(const QString& text) {
  ToCodePage(text);  // refuses what the words could not hold
  // With "ant" and "cat" in a sorted list, "bee" gets row 1; an unsorted list gives it row 2, the
  // end.
  const int row = sorted_ ? SortedPosition(text) : Count();
  Insert(row, text);
  return row;
}

void TextList::Replace(int index, const QString& text) {
  Check(index);
  ToCodePage(text);
  texts_[index] = text;
  // The parameter hides the model's index(), hence this->.
  const QModelIndex at = this->index(index);
  emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TextList::Insert(int index, const QString& text) {
  // Check stops at Count() - 1, so the end is let through here; an empty list takes only 0.
  if (index != Count()) Check(index);
  beginInsertRows({}, index, index);
  texts_.insert(index, text);
  endInsertRows();
}

void TextList::DeleteAt(int index) {
  Check(index);
  beginRemoveRows({}, index, index);
  texts_.removeAt(index);
  endRemoveRows();
}

void TextList::Clear() { SetTexts({}); }

void TextList::Assign(const LineList& words) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(words.size()));
  for (const auto& w : words) texts.push_back(FromCodePage(w));
  if (sorted_) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(words.size());
    for (const auto& t : texts) keys.push_back(collator_.sortKey(t));
    std::vector<qsizetype> order(words.size());
    // Indices are sorted, not texts, because keys[i] belongs to texts[i]: "b", "A", "c" give the
    // order 1, 0, 2.
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal entries keep the order they came in, as with Add.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (auto i : order) sorted.push_back(texts[i]);
    texts = std::move(sorted);
  }
  SetTexts(texts);
}

LineList TextList::Lines() const {
  LineList lines;
  lines.reserve(static_cast<std::size_t>(texts_.size()));
  for (const auto& t : texts_) lines.push_back(ToCodePage(t));
  return lines;
}

void TextList::SetTexts(const QStringList& texts) {
  beginResetModel();
  texts_ = texts;
  endResetModel();
}

// A valid parent is an entry, and entries have no children.
int TextList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TextList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return texts_[index.row()];
}

int TextList::SortedPosition(const QString& text) const {
  // Entries that collate equal stay before the new one.
  return static_cast<int>(std::upper_bound(texts_.begin(), texts_.end(), text,
                                           [this](const QString& a, const QString& b) {
                                             // upper_bound passes the new text as a, so the search
                                             // ends at the first entry that the text sorts before.
                                             return collator_.compare(a, b) < 0;
                                           }) -
                          texts_.begin());
}

void TextList::Check(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("Listenindex " + std::to_string(index) + " außerhalb der Liste");
}

}  // namespace orvella
