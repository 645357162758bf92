#include "ui/listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <utility>

namespace orvella {

namespace {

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

ListBox::ListBox(QAbstractItemModel* entries, QWidget* parent) : QListView(parent) {
  setModel(entries);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setUniformItemSizes(true);  // keeps 100,000 entries quick to lay out
  // Qt moves the selection to a neighbour; with the selected entry gone,
  // nothing is selected.
  connect(entries, &QAbstractItemModel::rowsRemoved, this, [this] {
    if (std::exchange(selectedGoes_, false)) selectionModel()->clearSelection();
  });
}

int ListBox::Count() const { return model()->rowCount(); }

QString ListBox::Item(int index) const { return model()->index(index, 0).data().toString(); }

int ListBox::SelectedIndex() const {
  const auto rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetItemHeight(int pixels) {
  auto* old = itemDelegate();
  setItemDelegate(new FixedHeightDelegate(pixels, this));
  delete old;
}

void ListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  const int selected = SelectedIndex();
  selectedGoes_ = selected >= start && selected <= end;
  QListView::rowsAboutToBeRemoved(parent, start, end);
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
    setCurrentIndex(model()->index(first ? 0 : Count() - 1, 0));
    emit Selected();
    return;
  }
  const int before = SelectedIndex();
  QListView::keyPressEvent(event);
  if (SelectedIndex() != before && SelectedIndex() >= 0) emit Selected();
}

}  // namespace orvella
