#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "tree/spellings.h"
#include "tree/variants.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace orvella {

// How a chart treats a list's other spellings: how many of them its
// questions lead to another word's leaf, and which, as "Lybra → Taurus".
class TfrmSpellings : public QDialog {
  Q_OBJECT

 public:
  // `astray`: CheckSpellings of the list on the chart's tree.
  TfrmSpellings(const Spellings& list, const std::vector<Astray>& astray, QWidget* owner);

  QLabel* Summary;                    // how many go astray, or how to write variants
  QListWidget* AstrayList = nullptr;  // a line per variant astray; null when none is
  QPushButton* Close;

  // Shows the dialog modally.
  void Execute();

  // When set, Execute shows the dialog modally but hands it to this instead of
  // waiting: tests answer with its own widgets.
  static std::function<void(TfrmSpellings&)> testHook;
};

}  // namespace orvella
