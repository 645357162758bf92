#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <vector>

#include "listfile/linelist.h"
#include "tree/suggest.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace orvella {

// The words a suggestion would drop from a list without a letter tree, each
// with a check box, all checked, under the reasons. "Remove checked" accepts,
// "Cancel" rejects. A list that needs no dropping says so and offers only
// "Close".
class TfrmSuggest : public QDialog {
  Q_OBJECT

 public:
  TfrmSuggest(const LineList& words, const Suggestion& suggestion, QWidget* owner);

  QLabel* Why;             // the reasons, or that there is a tree
  QListWidget* DropList = nullptr;  // the words to drop; null when none
  QPushButton* RemoveChecked = nullptr;
  QPushButton* Cancel = nullptr;
  QPushButton* Close = nullptr;  // only when nothing needs dropping

  // Shows the dialog modally; true when the user chose Remove checked.
  bool Execute();
  // The indices into the word list of the checked words, ascending.
  std::vector<std::size_t> Checked() const;

  // When set, Execute shows the dialog modally but hands it to this instead of
  // waiting: tests answer with its own widgets.
  static std::function<void(TfrmSuggest&)> testHook;
};

}  // namespace orvella
