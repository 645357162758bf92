#pragma once

#include <QCollator>
#include <QListView>
#include <QStringListModel>

#include "listfile/linelist.h"

namespace orvella {

// A list box of text entries with at most one selected. A sorted one puts every
// entry it is given after the entries that collate before or equal to it
// (case-insensitive, in the user's locale); an unsorted one appends. It holds
// only texts that Windows-1252 can hold, so its entries are words.
class ListBox : public QListView {
  Q_OBJECT

 public:
  explicit ListBox(bool sorted, QWidget* parent = nullptr);

  int Count() const;
  QString Item(int index) const;
  // The index of the selected entry, or -1.
  int SelectedIndex() const;

  // Throws CodePageError, and the list stays as it was, when the text has a
  // character that Windows-1252 lacks. Returns the new entry's index.
  int Add(const QString& text);
  // The entry keeps its place, even where the new text sorts elsewhere.
  void Replace(int index, const QString& text);
  // Puts the entry at `index` (0 to Count()), sorted or not: what undoing a
  // deletion needs.
  void Insert(int index, const QString& text);
  void DeleteAt(int index);
  void Clear();

  // Replaces every entry by the words, placed as Add would place them one by
  // one, but at the cost of a single sort.
  void Assign(const LineList& words);
  // The entries in displayed order.
  LineList Lines() const;
  // The same as texts, sharing their characters with the list, and back: what
  // undoing a change of every entry keeps.
  QStringList Texts() const;
  void SetTexts(const QStringList& texts);

  void SetItemHeight(int pixels);

 signals:
  // The user selected an entry, by mouse or keyboard. Selections the program
  // makes itself do not count. With nothing selected, Home and Down select the
  // first entry, End and Up the last.
  void Selected();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int SortedPosition(const QString& text) const;
  QModelIndex Checked(int index) const;

  const bool sorted_;
  QStringListModel model_;
  QCollator collator_;
};

}  // namespace orvella
