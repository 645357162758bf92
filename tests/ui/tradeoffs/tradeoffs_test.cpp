// The trade-offs dialog: the table it shows, the cell it starts on, and the
// tree chosen by Build, by a double click and by keys.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/tradeoffs/tradeoffs.h"
#include "uitest.h"

using orvella::Goal;
using orvella::TfrmTradeoffs;
using orvella::Tradeoff;
using Choice = std::optional<std::pair<int, Goal>>;

namespace {

// Builds one goal's cell, as in 6/4.1  2/1.3 for (6, 4.1, 2, 1.3). The figures expected by weight
// are left unset; showsWhatWeightsExpect() adds them itself.
Tradeoff::Outcome Outcome(int maxQuestions, double meanQuestions, int maxMisses, double meanMisses,
                          bool optimal = true) {
  orvella::TreeStats s;
  s.maxQuestions = maxQuestions;
  s.meanQuestions = meanQuestions;
  s.maxMisses = maxMisses;
  s.meanMisses = meanMisses;
  return {s, optimal};
}

// No tree with 0 misses, unsettled with 1, trees from 2 on; one cell not
// proven best.
std::vector<Tradeoff> Rows() {
  // The second value is the answer to whether there is a tree: false shows as "no", nullopt as
  // "?", true as "yes". Without a tree there are no outcomes.
  std::vector<Tradeoff> rows{{0, false, {}}, {1, std::nullopt, {}}};
  // The outcomes follow the order of the goal columns: First, Fewest misses, Fewest questions,
  // Early hits. The third is the one not proven best and gets the star.
  rows.push_back({2, true,
                  {Outcome(6, 4.1, 2, 1.3), Outcome(6, 4.2, 2, 1.2), Outcome(5, 3.9, 2, 1.4, false),
                   Outcome(6, 4.3, 2, 1.3)}});
  // The allowances run from 0 to 5 without a gap, so a table row's number equals its misses, which
  // the tests below rely on.
  for (int m = 3; m <= 5; ++m)
    rows.push_back({m, true,
                    {Outcome(5, 3.9, 3, 1.5), Outcome(6, 4.1, 2, 1.3), Outcome(4, 3.7, 3, 1.6), Outcome(6, 4.4, 3, 1.5)}});
  return rows;
}

// Reads an item from each cell without a null check, so blank cells must have items as well.
QStringList Row(const QTableWidget& table, int row) {
  QStringList cells;
  for (int c = 0; c < table.columnCount(); ++c) cells << table.item(row, c)->text();
  return cells;
}

// The point is in the viewport's coordinates, so the mouse events have to be sent to the viewport
// and not to the table.
QPoint CellCenter(const QTableWidget& table, int row, int column) {
  return table.visualItemRect(table.item(row, column)).center();
}

void Click(TfrmTradeoffs& d, int row, int column) {
  QTest::mouseClick(d.Table->viewport(), Qt::LeftButton, {}, CellCenter(*d.Table, row, column));
}

// A click, then the second press that makes it a double click.
void DoubleClick(TfrmTradeoffs& d, int row, int column) {
  Click(d, row, column);
  QTest::mouseDClick(d.Table->viewport(), Qt::LeftButton, {}, CellCenter(*d.Table, row, column));
}

}  // namespace

class TradeoffsTest : public QObject {
  Q_OBJECT

 private slots:
  // The hook is static and choose() gives it references to its locals, so it is taken away after
  // every test and row.
  void cleanup() { TfrmTradeoffs::testHook = nullptr; }

  void showsEveryAllowance() {
    TfrmTradeoffs d(Rows(), 2, Goal::First, nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("Trade-offs"));
    QStringList headers;
    for (int c = 0; c < d.Table->columnCount(); ++c) headers << d.Table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Misses", "Tree", "First", "Fewest misses", "Fewest questions", "Early hits"}));
    QCOMPARE(d.Table->rowCount(), 6);
    // No tree and an unsettled search both leave the four goal cells blank; only the Tree column
    // tells them apart.
    QCOMPARE(Row(*d.Table, 0), (QStringList{"0", "no", "", "", "", ""}));
    QCOMPARE(Row(*d.Table, 1), (QStringList{"1", "?", "", "", "", ""}));
    QCOMPARE(Row(*d.Table, 2),
             (QStringList{"2", "yes", "6/4.1  2/1.3", "6/4.2  2/1.2", "5/3.9  2/1.4 *", "6/4.3  2/1.3"}));
    QCOMPARE(Row(*d.Table, 5),
             (QStringList{"5", "yes", "5/3.9  3/1.5", "6/4.1  2/1.3", "4/3.7  3/1.6", "6/4.4  3/1.5"}));
    for (const auto& part : {"questions most/mean, misses most/mean", "* not proven best", "? too hard to settle"})
      QVERIFY2(d.Legend->text().contains(QLatin1String(part)), part);
    QCOMPARE(d.Legend->textFormat(), Qt::PlainText);
    QVERIFY(d.Legend->text().startsWith(QStringLiteral("A goal's cell")));
    QCOMPARE(d.Build->text(), QStringLiteral("&Build"));
    // As the default button, Build is what Enter presses.
    QVERIFY(d.Build->isDefault());
  }

  // With weights each cell adds the figures expected by weight, and the
  // legend says what they are; without, it says nothing of weights.
  void showsWhatWeightsExpect() {
    std::vector<Tradeoff> rows = Rows();
    for (auto& row : rows)
      for (auto& goal : row.goals) goal.expected = orvella::Expected{3.94, 1.06};
    TfrmTradeoffs d(rows, 2, Goal::First, nullptr);
    // The figures are rounded to one decimal: 3.94 becomes 3.9 and 1.06 becomes 1.1.
    QCOMPARE(d.Table->item(2, 2)->text(), QStringLiteral("6/4.1  2/1.3  (3.9/1.1)"));
    // The star for a cell not proven best comes last, after the figures by weight.
    QCOMPARE(d.Table->item(2, 4)->text(), QStringLiteral("5/3.9  2/1.4  (3.9/1.1) *"));
    QVERIFY(d.Legend->text().contains(QStringLiteral("\n(By weight: the questions and misses a spectator drawn")));
    TfrmTradeoffs plain(Rows(), 2, Goal::First, nullptr);
    QVERIFY(!plain.Legend->text().contains(QStringLiteral("By weight")));
  }

  // Trees that allow for a slip say so first, and that the misses count the
  // honest answers.
  void legendNamesTheSlip() {
    TfrmTradeoffs overlooked(Rows(), 2, Goal::First, nullptr, orvella::Slip::Overlooked);
    // The match runs on into the next line, "A goal's", to show that the slip comes before the
    // usual legend and does not replace it.
    QVERIFY(overlooked.Legend->text().startsWith(QStringLiteral(
        "Every tree still finds the word after one overlooked letter; the misses count the honest answers.\nA goal's")));
    TfrmTradeoffs any(Rows(), 2, Goal::First, nullptr, orvella::Slip::Any);
    QVERIFY(any.Legend->text().startsWith(QStringLiteral("Every tree still finds the word after one wrong answer;")));
  }

  // Nothing in the table can be edited, by typing or by F2.
  void cellsAreReadOnly() {
    TfrmTradeoffs d(Rows(), 2, Goal::First, nullptr);
    // Key events need a shown and active window, unlike the tests that only read the table.
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    for (int r = 0; r < d.Table->rowCount(); ++r)
      for (int c = 0; c < d.Table->columnCount(); ++c) QVERIFY(!(d.Table->item(r, c)->flags() & Qt::ItemIsEditable));
    const QStringList before = Row(*d.Table, 2);
    // F2 and typing are the usual ways to open a cell's editor, which would turn up as a line edit
    // inside the table.
    QTest::keyClick(d.Table, Qt::Key_F2);
    QTest::keyClicks(d.Table, "9");
    QVERIFY(d.Table->findChildren<QLineEdit*>().isEmpty());  // no editor opened
    // Tab would commit an editor's text, so a 9 that had got in would show in the comparison that
    // follows.
    QTest::keyClick(d.Table, Qt::Key_Tab);
    QCOMPARE(Row(*d.Table, 2), before);
  }

  // The settings now are the selected cell; Build is there only for a cell
  // with a tree.
  void startsOnTheSettings_data() {
    QTest::addColumn<int>("misses");
    QTest::addColumn<Goal>("goal");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("build");
    // The goal columns start at 2, after Misses and Tree, so First is column 2 and Early hits
    // column 5.
    QTest::newRow("2, First") << 2 << Goal::First << 2 << 2 << true;
    QTest::newRow("4, Fewest misses") << 4 << Goal::FewestMisses << 4 << 3 << true;
    QTest::newRow("5, Fewest questions") << 5 << Goal::FewestQuestions << 5 << 4 << true;
    QTest::newRow("3, Early hits") << 3 << Goal::EarlyHits << 3 << 5 << true;
    // Settings without a tree are still selected, so the user sees where they stand, but Build is
    // off and nothing is chosen.
    QTest::newRow("0: no tree") << 0 << Goal::FewestQuestions << 0 << 4 << false;
    QTest::newRow("1: unsettled") << 1 << Goal::First << 1 << 2 << false;
  }
  void startsOnTheSettings() {
    QFETCH(int, misses);
    QFETCH(Goal, goal);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, build);
    TfrmTradeoffs d(Rows(), misses, goal, nullptr);
    QCOMPARE(d.Table->currentRow(), row);
    QCOMPARE(d.Table->currentColumn(), column);
    const auto selected = d.Table->selectedItems();
    // Exactly one cell is selected, not its whole row.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front(), d.Table->item(row, column));
    QCOMPARE(d.Build->isEnabled(), build);
    QCOMPARE(d.Chosen(), build ? Choice(std::pair{misses, goal}) : std::nullopt);
  }

  void choose_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Choice>("chosen");
    QTest::newRow("click, Build") << "Build" << 3 << 4 << true << Choice({3, Goal::FewestQuestions});
    QTest::newRow("click, Enter") << "Enter" << 5 << 3 << true << Choice({5, Goal::FewestMisses});
    QTest::newRow("double click") << "double" << 4 << 2 << true << Choice({4, Goal::First});
    QTest::newRow("double click, Early hits") << "double" << 2 << 5 << true << Choice({2, Goal::EarlyHits});
    // Chosen() reports the selected cell even after Close or Escape. Only the result of Execute()
    // tells whether the user wants it, so a caller has to look at that first.
    QTest::newRow("click, Close") << "Close" << 3 << 4 << false << Choice({3, Goal::FewestQuestions});
    QTest::newRow("click, Escape") << "Escape" << 3 << 4 << false << Choice({3, Goal::FewestQuestions});
    QTest::newRow("double click, no tree") << "double" << 0 << 3 << false << Choice();
    QTest::newRow("double click, unsettled") << "double" << 1 << 3 << false << Choice();
    // The Misses and Tree columns belong to no goal, so a double click there chooses nothing even
    // in a row with a tree.
    QTest::newRow("double click, Misses") << "double" << 4 << 0 << false << Choice();
    QTest::newRow("double click, Tree") << "double" << 4 << 1 << false << Choice();
    QTest::newRow("click without a tree, Enter") << "Enter" << 0 << 2 << false << Choice();
  }
  void choose() {
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, accepted);
    QFETCH(Choice, chosen);
    bool modal = false;
    TfrmTradeoffs::testHook = [&](TfrmTradeoffs& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      modal = d.windowModality() != Qt::NonModal;
      if (how == "double") {
        DoubleClick(d, row, column);
        // A double click on a cell without a tree leaves the dialog open; Escape then closes it,
        // or Execute() would not return.
        if (d.isVisible()) QTest::keyClick(d.Table, Qt::Key_Escape);
        return;
      }
      Click(d, row, column);
      // Build follows the selection at once: it is enabled exactly when the clicked cell gives a
      // choice.
      QCOMPARE(d.Build->isEnabled(), chosen.has_value());
      if (how == "Build") QTest::mouseClick(d.Build, Qt::LeftButton);
      if (how == "Close") QTest::mouseClick(d.Close, Qt::LeftButton);
      if (how == "Enter") QTest::keyClick(d.Table, Qt::Key_Return);
      // Also closes a dialog that is still open after the other keys and clicks, as when Enter is
      // pressed on a cell without a tree.
      if (how == "Escape" || d.isVisible()) QTest::keyClick(d.Table, Qt::Key_Escape);
    };
    TfrmTradeoffs d(Rows(), 2, Goal::First, nullptr);
    QCOMPARE(d.Execute(), accepted);
    QVERIFY(modal);
    QVERIFY(d.isHidden());
    QCOMPARE(d.Chosen(), chosen);
  }

  // Arrow keys move the selection from the settings now; Enter builds.
  void chooseByKeys() {
    TfrmTradeoffs::testHook = [](TfrmTradeoffs& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      // The table has the focus from the start, so the arrow keys work without a click or Tab
      // first.
      QCOMPARE(QApplication::focusWidget(), d.Table);
      // From row 2, column 2, Down leads to row 3 and two steps right to column 4: 3 misses with
      // Fewest questions, as expected below.
      QTest::keyClick(d.Table, Qt::Key_Down);
      QTest::keyClick(d.Table, Qt::Key_Right);
      QTest::keyClick(d.Table, Qt::Key_Right);
      QTest::keyClick(d.Table, Qt::Key_Return);
    };
    TfrmTradeoffs d(Rows(), 2, Goal::First, nullptr);
    QVERIFY(d.Execute());
    QCOMPARE(d.Chosen(), Choice({3, Goal::FewestQuestions}));
  }
};

ORVELLA_TEST_MAIN(TradeoffsTest)
#include "tradeoffs_test.moc"
