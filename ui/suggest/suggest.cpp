#include "ui/suggest/suggest.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "tree/texts.h"
#include "session/codepage.h"
#include "ui/modal.h"
#include "ui/form.h"

namespace orvella {

std::function<void(TfrmSuggest&)> TfrmSuggest::testHook;

namespace {
constexpr int kIndexRole = Qt::UserRole;  // an item's index into the word list
constexpr qsizetype kShownReasons = 6;
}

TfrmSuggest::TfrmSuggest(const LineList& words, const Suggestion& suggestion, QWidget* owner)
    : QDialog(owner), Why(new QLabel(this)) {
  setObjectName(QStringLiteral("frmSuggest"));
  setWindowTitle(QStringLiteral("Suggest"));
  setFont(FormFont());

  Why->setObjectName(QStringLiteral("Why"));
  Why->setTextFormat(Qt::PlainText);  // words are not markup
  Why->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Why);

  if (suggestion.drop.empty()) {
    Why->setText(QStringLiteral("The word list has a letter tree; nothing needs to be dropped."));
    Close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    Close->setObjectName(QStringLiteral("Close"));
  } else {
    // A long list can have thousands of same-letter groups; the dialog
    // shows the first few, the word list below holds them all.
    QStringList reasons;
    for (const auto& line : Reasons(words, suggestion)) reasons << FromCodePage(line);
    if (reasons.size() > kShownReasons) {
      const auto more = reasons.size() - (kShownReasons - 1);
      reasons.resize(kShownReasons - 1);
      reasons << QStringLiteral("and %1 more").arg(more);
    }
    Why->setText(reasons.join(u'\n'));

    DropList = new QListWidget(this);
    DropList->setObjectName(QStringLiteral("DropList"));
    DropList->setUniformItemSizes(true);
    for (const std::size_t i : suggestion.drop) {
      // Made whole before it joins the list: every change to an item in the
      // list is passed on to its view, which costs seconds on long lists.
      auto* item = new QListWidgetItem(FromCodePage(words[i]));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
      item->setData(kIndexRole, QVariant::fromValue(i));
      DropList->addItem(item);
    }
    DropList->setCurrentRow(0);
    layout->addWidget(DropList);

    RemoveChecked = buttons->addButton(QStringLiteral("Remove checked"), QDialogButtonBox::AcceptRole);
    RemoveChecked->setObjectName(QStringLiteral("RemoveChecked"));
    RemoveChecked->setDefault(true);
    Cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("Cancel"));
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(300, DropList ? 320 : sizeHint().height());
}

bool TfrmSuggest::Execute() { return ExecuteModal(*this, testHook); }

std::vector<std::size_t> TfrmSuggest::Checked() const {
  std::vector<std::size_t> checked;
  for (int row = 0; DropList && row < DropList->count(); ++row) {
    const QListWidgetItem* item = DropList->item(row);
    if (item->checkState() == Qt::Checked) checked.push_back(item->data(kIndexRole).value<std::size_t>());
  }
  return checked;
}

}  // namespace orvella
