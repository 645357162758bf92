/*
 * Fills a small window with one text box and puts a fixed text, joined from a list of lines, into
 * it once when the window is built.
 */
#include "ui/readme/readme.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/form.h"
#include "version.h"

namespace orvella {

TfrmReadme* frmReadme = nullptr;

namespace {
// An empty QString becomes a blank line between paragraphs once the lines are joined.
// ORVELLA_VERSION has to be a string literal, since it is pasted onto the title at compile time.
const QStringList kText = {
    QStringLiteral("Orvella Builder " ORVELLA_VERSION),
    QString(),
    QStringLiteral("Program can be used quite freely by any serious magician worldwide."),
    QStringLiteral("Explanations are not given. The notation is based on the System used on"),
    QStringLiteral("classic progressive anagram charts."),
    QString(),
    QStringLiteral("Enjoy."),
    QString(),
    QStringLiteral("If you make use of this program, donations, in form of books, "),
    QStringLiteral("or similar magically interesting stuff, are appreciated. :-)"),
    QString(),
    QStringLiteral("Good luck with your performances!"),
};
}  // namespace

TfrmReadme::TfrmReadme() : Memo1(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmReadme"));
  setWindowTitle(QStringLiteral("Readme"));
  setFont(FormFont());
  PlaceWindow(*this, {200, 108, 380, 200});

  Memo1->setObjectName(QStringLiteral("Memo1"));
  // The palette is copied, changed and set back, so the box's other colours stay as they were.
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Text, QColor(0, 128, 128));  // teal
  Memo1->setPalette(palette);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Lines wrap at the box's width, so no horizontal bar is needed; text below the edge is still
  // reached with the cursor keys.
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(kText.join(u'\n'));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
}

}  // namespace orvella
