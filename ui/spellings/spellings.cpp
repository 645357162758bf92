/*
 * Lays out a dialog from a check already made: a summary line and, when variants go astray, a list
 * pairing each with the word its questions reach. The constructor turns both arguments into widget
 * text and keeps neither. Execute then runs the dialog through ExecuteModal; its one button
 * rejects, so there is no choice to read back.
 */
#include "ui/spellings/spellings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "session/codepage.h"
#include "tree/names.h"
#include "ui/modal.h"
#include "ui/form.h"

namespace orvella {

std::function<void(TfrmSpellings&)> TfrmSpellings::testHook;

namespace {

constexpr int kFewestLines = 3;
constexpr int kMostLines = 12;

QString SummaryText(std::size_t variants, std::size_t astray) {
  // Tested before astray: a list without variants has none astray either, and would otherwise be
  // told that every variant reaches its word.
  if (variants == 0)
    return QStringLiteral(
        "The list has no spelling variants. Write a word's other spellings after it on its line, each after "
        "a bar, as in Libra|Lybra; with Words \u203A Spelling variants the tree takes every spelling to its "
        "word.");
  if (astray == 0) return QStringLiteral("Every variant reaches its word");
  return QStringLiteral("%1 of %2 astray on this chart").arg(astray).arg(FromCodePage(Plural(variants, "variant goes", "variants go")));
}

}  // namespace

TfrmSpellings::TfrmSpellings(const Spellings& list, const std::vector<Astray>& astray, QWidget* owner)
    : QDialog(owner), Summary(new QLabel(SummaryText(list.others.size(), astray.size()), this)) {
  setObjectName(QStringLiteral("frmSpellings"));
  setWindowTitle(QStringLiteral("Spellings"));
  setFont(FormFont());

  Summary->setObjectName(QStringLiteral("Summary"));
  Summary->setTextFormat(Qt::PlainText);
  Summary->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Summary);

  if (!astray.empty()) {
    AstrayList = new QListWidget(this);
    AstrayList->setObjectName(QStringLiteral("AstrayList"));
    AstrayList->setUniformItemSizes(true);
    // Each Astray holds indices into list.others and list.words, so the check must have been made
    // on this same list.
    for (const Astray& a : astray)
      AstrayList->addItem(FromCodePage(list.others[a.other].text) + QStringLiteral(" \u2192 ") +
                          FromCodePage(list.words[a.word]));
    AstrayList->setCurrentRow(0);
    // As tall as its lines, within bounds; the rest scroll.
    const int shown = std::clamp(AstrayList->count(), kFewestLines, kMostLines);
    // Row 0 exists here, and uniform sizes let it stand for the rest. With rows of 18 pixels and a
    // frame of 1, 5 variants need 18 * 5 + 2 = 92; 40 variants stop at 12 rows.
    AstrayList->setMinimumHeight(AstrayList->sizeHintForRow(0) * shown + 2 * AstrayList->frameWidth());
    layout->addWidget(AstrayList);
  }

  auto* buttons = new QDialogButtonBox(this);
  Close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  Close->setObjectName(QStringLiteral("Close"));
  Close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(320, AstrayList ? minimumSizeHint().height() : sizeHint().height());
}

void TfrmSpellings::Execute() { ExecuteModal(*this, testHook); }

}  // namespace orvella
