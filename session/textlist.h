#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QStringList>

#include "listfile/linelist.h"

namespace orvella {

// A list of text entries, each one line that Windows-1252 can hold, so its
// entries are words. A sorted one puts every entry it is given after the
// entries that collate before or equal to it (case-insensitive, in the user's
// locale); an unsorted one appends. Views show it as a model they can only
// read: it changes through its own functions alone.
class TextList : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TextList(bool sorted, QObject* parent = nullptr);

  int Count() const;
  QString Item(int index) const;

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
  // The entries in order.
  LineList Lines() const;
  // The same as texts, sharing their characters with the list, and back: what
  // undoing a change of every entry keeps.
  const QStringList& Texts() const { return texts_; }
  void SetTexts(const QStringList& texts);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  int SortedPosition(const QString& text) const;
  void Check(int index) const;

  const bool sorted_;
  QStringList texts_;
  QCollator collator_;
};

}  // namespace orvella
