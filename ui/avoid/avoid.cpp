/*
 * Edits a set of letters in one line of text, by typing or by preset buttons. The text of the edit
 * box is the whole state: a preset click reads it, tidies it to single capitals, adds or removes
 * its group and writes it back. The caller runs Execute and then reads Avoided, which converts the
 * text to Windows-1252 afresh and can throw for a character typed by hand.
 */
#include "ui/avoid/avoid.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "listfile/cp1252.h"
#include "tree/questions.h"
#include "session/codepage.h"
#include "ui/modal.h"
#include "ui/form.h"

namespace orvella {

std::function<void(TfrmAvoid&)> TfrmAvoid::testHook;

namespace {

bool IsSeparator(char32_t c) { return c == U' ' || c == U','; }

// A character as the box keeps it: a Windows-1252 letter as its capital; one
// the code page lacks stays as it is, for Avoided() to name.
char32_t BoxLetter(char32_t c) {
  const int b = ByteOfChar(c);
  if (b < 0) return c;
  const unsigned char capital = Capital(static_cast<unsigned char>(b));
  return capital != b ? CharOfByte(capital) : c;
}

// The box's letters as capitals, each once, in the order typed.
std::u32string Tidy(const QString& text) {
  std::u32string letters;
  // Goes by code points, not UTF-16 units, so a character made of a surrogate pair stays whole.
  for (char32_t c : text.toUcs4()) {
    if (IsSeparator(c)) continue;
    c = BoxLetter(c);
    if (letters.find(c) == std::u32string::npos) letters += c;
  }
  return letters;
}

}  // namespace

// The widgets get the dialog as parent, which deletes them; the public pointers own nothing. The
// starting text passes through AvoidedLetters, as the result does.
TfrmAvoid::TfrmAvoid(const std::string& avoid, QWidget* owner)
    : QDialog(owner),
      Prompt(new QLabel(QStringLiteral("&Letters never to ask, in either case:"), this)),
      Letters(new QLineEdit(FromCodePage(AvoidedLetters(Asking{.avoid = avoid})), this)),
      BDPTV(new QPushButton(QStringLiteral("&B D P T V"), this)),
      MN(new QPushButton(QStringLiteral("&M N"), this)),
      Z(new QPushButton(QStringLiteral("&Z"), this)),
      ClearLetters(new QPushButton(QStringLiteral("Cl&ear"), this)) {
  setObjectName(QStringLiteral("frmAvoid"));
  setWindowTitle(QStringLiteral("Avoid letters"));
  setFont(FormFont());

  Prompt->setObjectName(QStringLiteral("Prompt"));
  Prompt->setBuddy(Letters);
  Letters->setObjectName(QStringLiteral("Letters"));
  Letters->setToolTip(QStringLiteral("Such as BDPTV; spaces and commas between the letters do not count"));

  const struct {
    QPushButton* button;
    const char* name;
    QString tip;
  } groups[] = {
      {BDPTV, "BDPTV", QStringLiteral("B, D, P, T and V sound alike when said aloud")},
      {MN, "MN", QStringLiteral("M and N sound alike when said aloud")},
      {Z, "Z", QStringLiteral("Z is said \"zed\" or \"zee\"")},
  };
  auto* presets = new QHBoxLayout;
  presets->addWidget(new QLabel(QStringLiteral("Sound-alikes:"), this));
  // The name serves both as object name and as the letters to toggle, so it must be exactly the
  // group's capitals.
  for (const auto& g : groups) {
    g.button->setObjectName(QString::fromLatin1(g.name));
    g.button->setToolTip(g.tip + QStringLiteral("; a second click takes them out"));
    // With auto-default on, a preset button that has the focus would take Enter away from OK.
    g.button->setAutoDefault(false);
    // The lambda holds its own copy of the letters, since `groups` is gone when the constructor
    // returns.
    connect(g.button, &QPushButton::clicked, this, [this, letters = QString::fromLatin1(g.name)] { Toggle(letters); });
    presets->addWidget(g.button);
  }
  ClearLetters->setObjectName(QStringLiteral("ClearLetters"));
  ClearLetters->setAutoDefault(false);
  connect(ClearLetters, &QPushButton::clicked, Letters, &QLineEdit::clear);
  presets->addStretch();
  presets->addWidget(ClearLetters);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OK = buttons->button(QDialogButtonBox::Ok);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Cancel = buttons->button(QDialogButtonBox::Cancel);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Prompt);
  layout->addWidget(Letters);
  layout->addLayout(presets);
  layout->addSpacing(4);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Letters->setFocus();
}

bool TfrmAvoid::Execute() { return ExecuteModal(*this, testHook); }

std::string TfrmAvoid::Avoided() const {
  QString letters = Letters->text();
  // Testing single UTF-16 units is enough, as neither separator can be half of a surrogate pair.
  // Without this step the separators would be passed on as letters to avoid.
  letters.removeIf([](QChar c) { return IsSeparator(c.unicode()); });
  return AvoidedLetters(Asking{.avoid = ToCodePage(letters)});
}

// Works on the tidied text, so spaces, commas and small letters vanish from the box on a click.
// With "m, x" in it, a click on M N gives "MXN": M is found, N is appended. The next click finds
// both and leaves "X".
void TfrmAvoid::Toggle(const QString& group) {
  std::u32string letters = Tidy(Letters->text());
  const std::u32string members = group.toStdU32String();
  const bool allIn = std::ranges::all_of(members, [&](char32_t c) { return letters.find(c) != std::u32string::npos; });
  for (char32_t c : members) {
    const auto at = letters.find(c);
    // `at` is valid here because allIn found every member, and one erase is enough because Tidy
    // keeps each letter once.
    if (allIn)
      letters.erase(at, 1);
    else if (at == std::u32string::npos)
      letters += c;
  }
  Letters->setText(QString::fromStdU32String(letters));
}

}  // namespace orvella
