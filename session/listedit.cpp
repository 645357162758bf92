#include "session/listedit.h"

#include <utility>

#include "session/textlist.h"

namespace orvella {

namespace {
// Takes out `out` (rows before, ascending) and puts in `in` (rows after,
// ascending): from the last row down, then from the first up, so that every
// row is right when its turn comes.
void Exchange(TextList& list, const Entries& out, const Entries& in) {
  for (auto e = out.rbegin(); e != out.rend(); ++e) list.DeleteAt(e->row);
  for (const auto& e : in) list.Insert(e.row, e.text);
}
}  // namespace

EntriesEdit::EntriesEdit(TextList& list, Entries removed, Entries inserted)
    : list_(list), removed_(std::move(removed)), inserted_(std::move(inserted)) {}

void EntriesEdit::undo() { Exchange(list_, inserted_, removed_); }

void EntriesEdit::redo() {
  if (!std::exchange(made_, false)) Exchange(list_, removed_, inserted_);
}

TextsEdit::TextsEdit(TextList& list, QStringList before, QStringList after, QUndoCommand* parent)
    : QUndoCommand(parent), list_(list), before_(std::move(before)), after_(std::move(after)) {}

void TextsEdit::undo() { list_.SetTexts(before_); }

void TextsEdit::redo() {
  if (!std::exchange(made_, false)) list_.SetTexts(after_);
}

}  // namespace orvella
