#pragma once

#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include <vector>

namespace orvella {

class TextList;

// An entry of a list and its place.
struct Entry {
  int row;
  QString text;
};
using Entries = std::vector<Entry>;

// Changes of a list's entries for its undo stack. Each is made already
// when it is pushed, so its first redo has nothing to do: the change itself
// can fail with an error before anything is recorded.
//
// Some entries taken out and some put in: `removed` by their rows before the
// change, `inserted` by their rows after it, each in ascending rows. Only these
// entries are kept, however long the list.
class EntriesEdit : public QUndoCommand {
 public:
  EntriesEdit(TextList& list, Entries removed, Entries inserted);
  void undo() override;
  void redo() override;

 private:
  TextList& list_;
  Entries removed_;
  Entries inserted_;
  bool made_ = true;
};

// Every entry replaced, as by Load or Clear Words. Both lists share their
// characters with the list's entries, so each costs a pointer an entry.
class TextsEdit : public QUndoCommand {
 public:
  TextsEdit(TextList& list, QStringList before, QStringList after, QUndoCommand* parent = nullptr);
  void undo() override;
  void redo() override;

 private:
  TextList& list_;
  QStringList before_;
  QStringList after_;
  bool made_ = true;
};

}  // namespace orvella
