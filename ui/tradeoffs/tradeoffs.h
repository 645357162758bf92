#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "tree/search.h"
#include "tree/tradeoffs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvella {

// The trees of every allowance of misses and every goal side by side, so
// that the user can weigh questions against misses and build the one chosen:
// Build, or a double click on a goal's cell of a row with a tree, accepts.
class TfrmTradeoffs : public QDialog {
  Q_OBJECT

 public:
  // `misses` and `goal`: the settings now, whose cell starts selected;
  // `slip`: the one the rows' trees allow for, which the legend names.
  TfrmTradeoffs(const std::vector<Tradeoff>& rows, int misses, Goal goal, QWidget* owner, Slip slip = Slip::None);

  QTableWidget* Table;  // a row per allowance: misses, tree, then a column per goal
  QLabel* Legend;       // what a cell says
  QPushButton* Build;
  QPushButton* Close;

  // Shows the dialog modally; true when the user chose a tree to build.
  bool Execute();
  // The allowance and goal of the selected cell; none unless it is a goal's
  // cell of a row with a tree.
  std::optional<std::pair<int, Goal>> Chosen() const;

  // When set, Execute shows the dialog modally but hands it to this instead of
  // waiting: tests answer with its own widgets.
  static std::function<void(TfrmTradeoffs&)> testHook;

 private:
  std::optional<std::pair<int, Goal>> At(int row, int column) const;
};

}  // namespace orvella
