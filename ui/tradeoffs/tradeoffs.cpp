/*
 * Shows search results as a grid and lets the user pick one goal's cell. The constructor turns
 * each Tradeoff into a row and keeps the row's allowance, and whether a goal's cell has a tree, as
 * data on the items, so the rows are not needed later. At reads that data back; the Build button,
 * the double click and Chosen all go through it and so agree on what can be picked. A caller reads
 * Chosen after Execute returns true.
 */
#include "ui/tradeoffs/tradeoffs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tree/names.h"
#include "tree/texts.h"
#include "session/codepage.h"
#include "ui/modal.h"
#include "ui/form.h"

namespace orvella {

std::function<void(TfrmTradeoffs&)> TfrmTradeoffs::testHook;

namespace {

constexpr int kMissesColumn = 0;
constexpr int kTreeColumn = 1;
constexpr int kFirstGoalColumn = 2;
// This and the next role share one number without clashing, because they sit on cells of different
// columns. Read each only from its own kind of cell.
constexpr int kMissesRole = Qt::UserRole;   // on a row's Misses cell: its allowance
constexpr int kHasTreeRole = Qt::UserRole;  // on a goal's cell: whether it shows a tree

// What the legend says first of the trees when they allow for a slip.
QString SlipText(Slip slip) {
  // The empty text lets the constructor join this to the legend without a test; the other text
  // brings its own line break.
  if (slip == Slip::None) return {};
  return QStringLiteral("Every tree still finds the word after %1; the misses count the honest answers.\n")
      .arg(FromCodePage(NamesOf(slip).title).toLower());
}

QString TreeText(const std::optional<bool>& exists) {
  // No value means the search could not settle whether a tree exists, which the legend explains as
  // too hard; it must not be shown as "no".
  if (!exists) return QStringLiteral("?");
  return *exists ? QStringLiteral("yes") : QStringLiteral("no");
}

// A read-only cell.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignCenter) {
  // The item has no owner until setItem hands it to the table.
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

}  // namespace

TfrmTradeoffs::TfrmTradeoffs(const std::vector<Tradeoff>& rows, int misses, Goal goal, QWidget* owner, Slip slip)
    : QDialog(owner),
      Table(new QTableWidget(static_cast<int>(rows.size()), kFirstGoalColumn + static_cast<int>(kGoals.size()), this)),
      Legend(new QLabel(this)) {
  setObjectName(QStringLiteral("frmTradeoffs"));
  setWindowTitle(QStringLiteral("Trade-offs"));
  setFont(FormFont());

  Table->setObjectName(QStringLiteral("Table"));
  QStringList titles{QStringLiteral("Misses"), QStringLiteral("Tree")};
  for (const auto& g : kGoals) titles << FromCodePage(g.heading);
  Table->setHorizontalHeaderLabels(titles);
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setSelectionBehavior(QAbstractItemView::SelectItems);
  Table->setTabKeyNavigation(false);  // Tab goes on to the buttons
  Table->setWordWrap(false);
  Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Nothing needs to scroll: the table asks for the size of its contents, and the dialog is fixed
  // to the size its layout asks for.
  Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Stays -1 when no row has the current allowance; then no cell is selected below.
  int current = -1;
  for (int r = 0; r < Table->rowCount(); ++r) {
    const Tradeoff& row = rows[static_cast<std::size_t>(r)];
    auto* allowance = Cell(QString::number(row.misses));
    allowance->setData(kMissesRole, row.misses);
    Table->setItem(r, kMissesColumn, allowance);
    Table->setItem(r, kTreeColumn, Cell(TreeText(row.exists)));
    for (std::size_t g = 0; g < kGoals.size(); ++g) {
      // A row may hold fewer goals than kGoals, or none. The cells left over are blank and marked
      // as having no tree, so At refuses them.
      const bool tree = g < row.goals.size();
      auto* cell = Cell(tree ? FromCodePage(TradeoffCell(row.goals[g])) : QString(), Qt::AlignLeft);
      cell->setData(kHasTreeRole, tree);
      Table->setItem(r, kFirstGoalColumn + static_cast<int>(g), cell);
    }
    if (row.misses == misses) current = r;
  }
  Table->resizeColumnsToContents();
  Table->resizeRowsToContents();
  // Must follow resizeColumnsToContents, which would undo the extra width. With an average
  // character of 7 pixels, each goal's column gains 14.
  for (int c = kFirstGoalColumn; c < Table->columnCount(); ++c)
    Table->setColumnWidth(c, Table->columnWidth(c) + Table->fontMetrics().averageCharWidth() * 2);
  // The goals' columns are in the order of Goal.
  if (current >= 0) Table->setCurrentCell(current, kFirstGoalColumn + static_cast<int>(goal));

  Legend->setObjectName(QStringLiteral("Legend"));
  Legend->setTextFormat(Qt::PlainText);
  Legend->setWordWrap(true);
  // The lines about a slip, a fixed sequence and weights appear only where they apply. The first
  // row's fixed flag speaks for all the rows, and is read only after the test for an empty list.
  Legend->setText(
      SlipText(slip) +
      (!rows.empty() && rows.front().fixed
           ? QStringLiteral("Every tree asks one fixed sequence of questions, the same for every spectator.\n")
           : QString()) +
      QStringLiteral("A goal's cell: questions most/mean, misses most/mean.\n") +
      (Weighted(rows) ? FromCodePage(kByWeightLegend) + QLatin1Char('\n') : QString()) +
      QStringLiteral("* not proven best    ? too hard to settle\n"
                     "Double-click a cell, or select it and choose Build, to build its tree."));

  auto* buttons = new QDialogButtonBox(this);
  Build = buttons->addButton(QStringLiteral("&Build"), QDialogButtonBox::AcceptRole);
  Build->setObjectName(QStringLiteral("Build"));
  Build->setDefault(true);
  Close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  Close->setObjectName(QStringLiteral("Close"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const auto enableBuild = [this] { Build->setEnabled(Chosen().has_value()); };
  connect(Table, &QTableWidget::currentCellChanged, this, enableBuild);
  // The starting cell was selected before the connection above, so its signal was missed; this
  // call sets the button's first state.
  enableBuild();
  // A double click on a cell without a tree leaves the dialog open.
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (At(row, column)) accept();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table);
  layout->addWidget(Legend);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Taken after the columns have their final widths, so that the legend wraps under the table
  // instead of widening the dialog.
  Legend->setFixedWidth(Table->sizeHint().width());
  Table->setFocus();
}

bool TfrmTradeoffs::Execute() { return ExecuteModal(*this, testHook); }

std::optional<std::pair<int, Goal>> TfrmTradeoffs::Chosen() const {
  return At(Table->currentRow(), Table->currentColumn());
}

std::optional<std::pair<int, Goal>> TfrmTradeoffs::At(int row, int column) const {
  const int g = column - kFirstGoalColumn;
  // With no current cell, row and column are -1 and the range tests end here before item(), which
  // would give null, is used. Column 3 gives g = 1, the second goal.
  if (row < 0 || g < 0 || g >= static_cast<int>(kGoals.size()) || !Table->item(row, column)->data(kHasTreeRole).toBool())
    return std::nullopt;
  return std::pair{Table->item(row, kMissesColumn)->data(kMissesRole).toInt(), kGoals[static_cast<std::size_t>(g)].value};
}

}  // namespace orvella
