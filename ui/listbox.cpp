#include "ui/listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "ui/codepage.h"

namespace orvella {

namespace {

// Qt's sort keys of the C locale ignore the case-insensitive setting, so they
// would disagree with the comparisons of Add; the root collation (English)
// stands in for a locale without one.
QLocale CollationLocale() {
  const QLocale locale;
  return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

}  // namespace

ListBox::ListBox(bool sorted, QWidget* parent) : QListView(parent), sorted_(sorted), collator_(CollationLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
  setModel(&model_);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setUniformItemSizes(true);  // keeps 100,000 entries quick to lay out
}

int ListBox::Count() const { return static_cast<int>(model_.rowCount()); }

QString ListBox::Item(int index) const { return model_.data(Checked(index)).toString(); }

int ListBox::SelectedIndex() const {
  const auto rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

int ListBox::Add(const QString& text) {
  ToCodePage(text);  // refuses what the words could not hold
  const int row = sorted_ ? SortedPosition(text) : Count();
  Insert(row, text);
  return row;
}

void ListBox::Replace(int index, const QString& text) {
  const QModelIndex at = Checked(index);
  ToCodePage(text);
  model_.setData(at, text);
}

void ListBox::Insert(int index, const QString& text) {
  if (index != Count()) Checked(index);
  model_.insertRows(index, 1);
  model_.setData(model_.index(index), text);
}

void ListBox::DeleteAt(int index) {
  const bool selected = Checked(index).row() == SelectedIndex();
  model_.removeRows(index, 1);
  // Qt moves the selection to a neighbour; with the selected entry gone,
  // nothing is selected.
  if (selected) selectionModel()->clearSelection();
}

void ListBox::Clear() { model_.setStringList({}); }

void ListBox::Assign(const LineList& words) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(words.size()));
  for (const auto& w : words) texts.push_back(FromCodePage(w));
  if (sorted_) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(words.size());
    for (const auto& t : texts) keys.push_back(collator_.sortKey(t));
    std::vector<qsizetype> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal entries keep the order they came in, as with Add.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (auto i : order) sorted.push_back(texts[i]);
    texts = std::move(sorted);
  }
  model_.setStringList(texts);
}

LineList ListBox::Lines() const {
  LineList lines;
  const QStringList texts = model_.stringList();
  lines.reserve(static_cast<std::size_t>(texts.size()));
  for (const auto& t : texts) lines.push_back(ToCodePage(t));
  return lines;
}

QStringList ListBox::Texts() const { return model_.stringList(); }

void ListBox::SetTexts(const QStringList& texts) { model_.setStringList(texts); }

void ListBox::SetItemHeight(int pixels) {
  auto* old = itemDelegate();
  setItemDelegate(new FixedHeightDelegate(pixels, this));
  delete old;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  // A click selects even the entry that is selected already.
  if (indexAt(event->position().toPoint()).isValid() && SelectedIndex() >= 0) emit Selected();
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  const int before = SelectedIndex();
  QListView::mouseMoveEvent(event);
  if (SelectedIndex() != before && SelectedIndex() >= 0) emit Selected();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  // Qt would move from the current entry, which is the first one even when
  // nothing is selected: Home would select nothing and Down skip the first.
  const bool first = event->key() == Qt::Key_Home || event->key() == Qt::Key_Down;
  const bool last = event->key() == Qt::Key_End || event->key() == Qt::Key_Up;
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((first || last) && plain && SelectedIndex() < 0 && Count() > 0) {
    setCurrentIndex(model_.index(first ? 0 : Count() - 1));
    emit Selected();
    return;
  }
  const int before = SelectedIndex();
  QListView::keyPressEvent(event);
  if (SelectedIndex() != before && SelectedIndex() >= 0) emit Selected();
}

int ListBox::SortedPosition(const QString& text) const {
  int low = 0, high = Count();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (collator_.compare(text, Item(mid)) < 0)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

QModelIndex ListBox::Checked(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("Listenindex " + std::to_string(index) + " außerhalb der Liste");
  return model_.index(index);
}

}  // namespace orvella
