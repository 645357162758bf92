/*
 * Builds a dialog that offers candidate spellings as a tree of check boxes and reads the ticked
 * ones back by word. The constructor picks one of two layouts: a message with a single button when
 * there are no candidates, or the tree with its rules and two buttons. The widgets of the layout
 * not chosen stay null, and the later code tests Candidates to tell which one it has. Callers run
 * Execute first and take Checked when it returns true.
 */
#include "ui/misspellings/misspellings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "tree/variants.h"
#include "session/codepage.h"
#include "ui/modal.h"
#include "ui/form.h"

namespace orvella {

std::function<void(TfrmMisspellings&)> TfrmMisspellings::testHook;

namespace {

constexpr int kIndexRole = Qt::UserRole;  // a top item's index into the word list

}  // namespace

TfrmMisspellings::TfrmMisspellings(const LineList& words, const std::vector<std::vector<std::string>>& likely,
                                   QWidget* owner)
    : QDialog(owner), About(new QLabel(this)), words_(words.size()) {
  setObjectName(QStringLiteral("frmMisspellings"));
  setWindowTitle(QStringLiteral("Likely misspellings"));
  setFont(FormFont());

  About->setObjectName(QStringLiteral("About"));
  About->setTextFormat(Qt::PlainText);
  About->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(About);

  // An empty `likely` counts as having no candidates too, since all_of holds for an empty range.
  if (std::ranges::all_of(likely, [](const auto& l) { return l.empty(); })) {
    About->setText(QStringLiteral("No word has a likely misspelling that the questions tell from it."));
    // The reject role makes Execute return false, so a caller has nothing to add after this
    // button.
    Close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setDefault(true);
    layout->addWidget(buttons);
  } else {
    About->setText(
        QStringLiteral("Spellings a spectator may well write, one common slip from their word, that the "
                       "questions tell from it. Checked ones join their word as variants."));
    QStringList rules;
    for (const auto& rule : MisspellingRules()) rules << QStringLiteral("\u2022 ") + FromCodePage(rule);
    Rules = new QLabel(rules.join(u'\n'), this);
    Rules->setObjectName(QStringLiteral("Rules"));
    Rules->setTextFormat(Qt::PlainText);
    Rules->hide();
    layout->addWidget(Rules);

    Candidates = new QTreeWidget(this);
    Candidates->setObjectName(QStringLiteral("Candidates"));
    Candidates->setHeaderHidden(true);
    Candidates->setUniformRowHeights(true);
    QList<QTreeWidgetItem*> items;
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t w = 0; w < likely.size() && w < words.size(); ++w) {
      if (likely[w].empty()) continue;
      // The word's box checks or unchecks all its candidates, and shows
      // whether some are.
      auto* word = new QTreeWidgetItem(QStringList{FromCodePage(words[w])});
      word->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
      // Words without candidates get no row, so a row's position is not its word's index. With
      // candidates for the third word alone, row 0 stores 2.
      word->setData(0, kIndexRole, QVariant::fromValue(w));
      for (const auto& spelling : likely[w]) {
        auto* candidate = new QTreeWidgetItem(word, QStringList{FromCodePage(spelling)});
        candidate->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The word's own box is not set: with auto-tristate it follows its children, so it starts
        // out checked as well.
        candidate->setCheckState(0, Qt::Checked);
      }
      items << word;
    }
    // The tree takes ownership of the items here. Expanding them and choosing the current one must
    // wait until they belong to it.
    Candidates->addTopLevelItems(items);
    Candidates->expandAll();
    Candidates->setCurrentItem(items.front());
    layout->addWidget(Candidates);

    ShowRules = new QPushButton(QStringLiteral("Show the &rules"), this);
    ShowRules->setObjectName(QStringLiteral("ShowRules"));
    ShowRules->setCheckable(true);
    // Push buttons in a dialog are auto-default, so with the focus here Enter would toggle the
    // rules instead of pressing AddChecked.
    ShowRules->setAutoDefault(false);
    connect(ShowRules, &QPushButton::toggled, this, [this](bool on) {
      Rules->setVisible(on);
      ShowRules->setText(on ? QStringLiteral("Hide the &rules") : QStringLiteral("Show the &rules"));
    });
    AddChecked = buttons->addButton(QStringLiteral("&Add checked"), QDialogButtonBox::AcceptRole);
    AddChecked->setObjectName(QStringLiteral("AddChecked"));
    AddChecked->setDefault(true);
    Cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(ShowRules);
    row->addWidget(buttons, 1);
    layout->addLayout(row);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The tree gets a fixed starting height and scrolls beyond it; the message alone takes just the
  // height it needs.
  resize(340, Candidates ? 400 : sizeHint().height());
}

bool TfrmMisspellings::Execute() { return ExecuteModal(*this, testHook); }

std::vector<std::vector<std::string>> TfrmMisspellings::Checked() const {
  // Sized by the number of words given, not by the rows, so that words without a row still have
  // their empty entry and the indexes match the caller's list.
  std::vector<std::vector<std::string>> checked(words_);
  // Without a tree the loop does not run, and each entry comes back empty.
  for (int i = 0; Candidates && i < Candidates->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* word = Candidates->topLevelItem(i);
    // The stored index leads back to the word: row 0 with index 2 fills checked[2] and leaves
    // checked[0] and checked[1] empty.
    auto& spellings = checked[word->data(0, kIndexRole).value<std::size_t>()];
    for (int c = 0; c < word->childCount(); ++c)
      if (word->child(c)->checkState(0) == Qt::Checked) spellings.push_back(ToCodePage(word->child(c)->text(0)));
  }
  return checked;
}

}  // namespace orvella
