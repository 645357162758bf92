/*
 * Leads the user through a tree of yes/no questions in three modes: walking it, being quizzed on
 * the path to a word, and a bare full-screen stage. Follow takes over a newly built tree and
 * starts a fresh walk and quiz on it. Clicks and keys then change the walk or the quiz, and
 * ShowWalk or ShowQuiz redraws the widgets from that state. Walk and stage share one walk, while
 * the quiz has its own state and saves its boxes through boxes.h. The handlers test walk_ and
 * quiz_ first, since either may be empty.
 */
#include "ui/rehearse/rehearse.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <bit>

#include "listfile/cp1252.h"
#include "session/codepage.h"
#include "session/session.h"
#include "tree/search.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/rehearse/boxes.h"

namespace orvella {

namespace {

QFont Large(int points) {
  QFont font = FormFont();
  font.setPointSize(points);
  font.setBold(true);
  return font;
}

QLabel* MakeLabel(const char* name, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);  // words are not markup
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFont(font);
  return label;
}

// Buttons never take the focus: the window's keys work in every mode.
QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QString Text(const std::string& bytes) { return FromCodePage(bytes); }
// A question as its letter, after its kind's name unless it asks whether
// the word contains it: "S", "first S".
QString Label(Question q) { return FromCodePage(QuestionLabel(q.kind, q.letter)); }

// At a leaf that only a slip reaches, which answer was wrong on the way:
// "one answer was wrong: G", or "G or I" where either may have been; empty
// at every other leaf.
QString SlipNoteAt(const LetterTree& tree, std::int32_t leaf) {
  const auto slipped = tree.slips.find(leaf);
  if (slipped == tree.slips.end()) return {};
  QStringList questions;
  for (const Question q : slipped->second) questions << Label(q);
  return QStringLiteral("one answer was wrong: ") + questions.join(QStringLiteral(" or "));
}

const QString kKeys = QStringLiteral("Y, J, \u2192 yes \u00B7 N, \u2190 no \u00B7 Backspace takes back");

// A kind of question as the quiz names it; its key is its first letter.
QString KindText(Kind kind) { return QString::fromLatin1(KindName(kind)); }
// Kinds asked together need names with different first letters: of two that share one, Typed would
// take the first and leave the other to its button.
QChar KindKey(Kind kind) { return KindText(kind).at(0); }

}  // namespace

PerformStage::PerformStage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Stage"));
  // Makes Qt fill the stage with the palette's Window colour before paintEvent, which draws
  // nothing but text.
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setCursor(Qt::BlankCursor);  // nothing on the screen but the letter
}

void PerformStage::SetText(const QString& text, const QString& note) {
  text_ = text;
  note_ = note;
  // This only schedules a repaint; paintEvent reads both strings later, so they are stored before
  // it.
  update();
}

void PerformStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font = FormFont();
  font.setBold(true);
  // A letter as tall as most of the screen; a word as wide as fits.
  font.setPixelSize(std::max(8, std::min(height(), width()) * 3 / 5));
  painter.setFont(font);
  const int room = width() * 9 / 10;
  if (const int wide = painter.fontMetrics().horizontalAdvance(text_); wide > room) {
    // Shrinks the font in proportion, multiplying before dividing because these are integers. On a
    // stage of 1920 by 1080 the font starts at 648 pixels and the room is 1728; a word 2592 wide
    // gets 648 * 1728 / 2592 = 432. The floor of 8 keeps the size valid on a tiny stage.
    font.setPixelSize(std::max(8, font.pixelSize() * room / wide));
    painter.setFont(font);
  }
  painter.setPen(QColor(0xd0, 0xd0, 0xd0));
  painter.drawText(rect(), Qt::AlignCenter, text_);
  if (note_.isEmpty()) return;
  // The note under the word, small and dim: for the performer's eyes only.
  const int below = (height() + painter.fontMetrics().height()) / 2;
  // The small font comes after the position is worked out, since that needs the height of the
  // word's own font. With a stage 1080 high and a font 400 high the note starts at (1080 + 400) /
  // 2 = 740 and has the 340 pixels below to wrap in.
  QFont small = FormFont();
  small.setPixelSize(std::max(8, std::min(height(), width()) / 20));
  painter.setFont(small);
  painter.setPen(QColor(0x90, 0x90, 0x90));
  painter.drawText(QRect(0, below, width(), height() - below), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   note_);
}

// Reports true for the right half, which the window takes as yes. Dividing by 2.0 keeps the half
// pixel of an odd width, and a press exactly in the middle counts as right.
void PerformStage::mousePressEvent(QMouseEvent* event) { emit Clicked(event->position().x() >= width() / 2.0); }

// Qt::Window makes this a window of its own although it has an owner, which still deletes it.
TfrmRehearse::TfrmRehearse(Session& session, QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmRehearse"));
  setWindowTitle(QStringLiteral("Rehearse"));
  setFont(FormFont());
  // The tabs and buttons refuse the focus, so the window itself has to accept it for keyPressEvent
  // to get the keys.
  setFocusPolicy(Qt::StrongFocus);
  resize(520, 340);

  Modes = new QTabWidget(this);
  Modes->setObjectName(QStringLiteral("Modes"));
  Modes->setFocusPolicy(Qt::NoFocus);
  Modes->tabBar()->setFocusPolicy(Qt::NoFocus);  // Left and Right are answers, not tab changes
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(Modes);
  // Kept because ModeChosen sets the margins to zero on stage and needs these to restore them.
  margins_ = layout_->contentsMargins();

  auto* walk = new QWidget;
  Question = MakeLabel("Question", Large(22), walk);
  SlipNote = MakeLabel("SlipNote", FormFont(), walk);
  SlipNote->hide();
  PathLine = MakeLabel("PathLine", Large(11), walk);
  No = MakeButton("No", QStringLiteral("\u2190 &No"), walk);
  Yes = MakeButton("Yes", QStringLiteral("&Yes \u2192"), walk);
  Back = MakeButton("Back", QStringLiteral("&Back"), walk);
  Again = MakeButton("Again", QStringLiteral("Start &again"), walk);
  auto* answers = new QHBoxLayout;
  for (auto* b : {No, Yes}) {
    b->setFont(Large(14));
    b->setMinimumHeight(48);
    answers->addWidget(b);
  }
  auto* more = new QHBoxLayout;
  more->addWidget(Back);
  more->addStretch();
  auto* keys = MakeLabel("WalkKeys", FormFont(), walk);
  keys->setText(kKeys);
  // The key hints stay on one line between the two stretches instead of folding into a narrow
  // column.
  keys->setWordWrap(false);
  more->addWidget(keys);
  more->addStretch();
  more->addWidget(Again);
  auto* walkLayout = new QVBoxLayout(walk);
  walkLayout->addWidget(Question, 1);
  walkLayout->addWidget(SlipNote);
  walkLayout->addWidget(PathLine);
  walkLayout->addLayout(answers);
  walkLayout->addLayout(more);
  // The pages must be added in the order of WalkMode, QuizMode and PerformMode, because the tab's
  // index is used as the mode.
  Modes->addTab(walk, QStringLiteral("&Walk"));
  connect(Yes, &QPushButton::clicked, this, [this] { Answer(true); });
  connect(No, &QPushButton::clicked, this, [this] { Answer(false); });
  connect(Back, &QPushButton::clicked, this, &TfrmRehearse::TakeBack);
  connect(Again, &QPushButton::clicked, this, &TfrmRehearse::StartAgain);

  auto* quiz = new QWidget;
  QuizWord = MakeLabel("QuizWord", Large(22), quiz);
  QuizSteps = MakeLabel("QuizSteps", Large(11), quiz);
  QuizPrompt = MakeLabel("QuizPrompt", FormFont(), quiz);
  QuizBoxes = MakeLabel("QuizBoxes", FormFont(), quiz);
  NextWord = MakeButton("NextWord", QStringLiteral("&Next word"), quiz);
  ResetBoxes = MakeButton("ResetBoxes", QStringLiteral("&Reset boxes"), quiz);
  auto* kinds = new QHBoxLayout;
  kinds->addStretch();
  // A button is made for each kind once, here; ShowQuiz later shows those that the current tree
  // asks.
  for (int k = 0; k < kKinds; ++k) {
    const auto kind = static_cast<Kind>(k);
    QString name = KindText(kind);
    name[0] = name[0].toUpper();
    QuizKinds[static_cast<std::size_t>(k)] = MakeButton("QuizKind", name, quiz);
    QuizKinds[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("QuizKind") + name);
    // A click toggles a checkable button by itself, so KindChosen ends in ShowQuiz, which sets the
    // checked state from kind_ again.
    QuizKinds[static_cast<std::size_t>(k)]->setCheckable(true);
    kinds->addWidget(QuizKinds[static_cast<std::size_t>(k)]);
    connect(QuizKinds[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, kind] { KindChosen(kind); });
  }
  kinds->addStretch();
  auto* quizButtons = new QHBoxLayout;
  quizButtons->addWidget(ResetBoxes);
  quizButtons->addStretch();
  quizButtons->addWidget(NextWord);
  auto* quizLayout = new QVBoxLayout(quiz);
  quizLayout->addWidget(QuizWord);
  quizLayout->addWidget(QuizSteps, 1);
  quizLayout->addWidget(QuizPrompt);
  quizLayout->addLayout(kinds);
  quizLayout->addWidget(QuizBoxes);
  quizLayout->addLayout(quizButtons);
  Modes->addTab(quiz, QStringLiteral("&Quiz"));
  connect(NextWord, &QPushButton::clicked, this, [this] { Application::Instance().Execute([this] { NextClick(); }); });
  // Resetting writes the boxes file and may throw. Execute gives the error to the application's
  // handler, so that it does not escape through Qt's event loop.
  connect(ResetBoxes, &QPushButton::clicked, this,
          [this] { Application::Instance().Execute([this] { ResetClick(); }); });

  auto* perform = new QWidget;
  Stage = new PerformStage(perform);
  auto* performLayout = new QVBoxLayout(perform);
  performLayout->setContentsMargins({});
  performLayout->addWidget(Stage);
  Modes->addTab(perform, QStringLiteral("&Perform"));
  // At a word there is nothing left to answer, so a click on either half starts the next walk.
  connect(Stage, &PerformStage::Clicked, this, [this](bool right) {
    if (walk_ && walk_->AtWord())
      StartAgain();
    else
      Answer(right);
  });

  // Connected after the pages are in, since adding the first one already changes the current
  // index.
  connect(Modes, &QTabWidget::currentChanged, this, &TfrmRehearse::ModeChosen);
  connect(&session, &Session::Built, this, &TfrmRehearse::Follow);
}

// Choosing the walk page before showing also takes a window left on stage out of full screen,
// through ModeChosen. The walk keeps its place, and raising helps when the window is already open
// behind others.
void TfrmRehearse::Open() {
  Modes->setCurrentIndex(WalkMode);
  show();
  raise();
  activateWindow();
}

// Replaces everything that depends on the old tree, so a quiz word in progress is dropped. The
// words and the tree are stored first because the walk and the quiz are made from them.
void TfrmRehearse::Follow(const BuiltTree& built) {
  words_ = built.words;
  found_ = built.solution.tree.has_value();
  // With no solution an empty tree stands in, so that walk_ exists either way; found_ lets Nothing
  // tell this from an empty word list.
  tree_ = found_ ? *built.solution.tree : LetterTree{};
  walk_.emplace(tree_);
  quiz_.reset();
  kind_.reset();
  // A quiz needs at least one word to ask for. The random seed lets its course differ from one
  // build to the next.
  if (found_ && !tree_.Empty())
    quiz_.emplace(tree_, words_.size(), LoadBoxes(words_), QRandomGenerator::global()->generate64());
  ShowWalk();
  ShowQuiz();
}

// An empty result means there is a tree to walk, and ShowWalk relies on it as that test.
QString TfrmRehearse::Nothing() const {
  if (!found_) return QString::fromLatin1(kNoSolution.data(), static_cast<qsizetype>(kNoSolution.size()));
  if (tree_.Empty()) return QStringLiteral("The word list is empty.");
  return {};
}

void TfrmRehearse::ModeChosen(int mode) {
  const bool perform = mode == PerformMode;
  // Moving between Walk and Quiz stops here; otherwise showNormal would shrink a maximized window
  // at each change of tab.
  if (perform == performing_) return;
  performing_ = perform;
  // On stage only the stage: no tabs, no margins, the whole screen.
  Modes->tabBar()->setVisible(!perform);
  Modes->setDocumentMode(perform);
  layout_->setContentsMargins(perform ? QMargins() : margins_);
  if (perform) {
    // A performance begins at the first question, whatever the walk page had reached.
    StartAgain();
    showFullScreen();
  } else {
    showNormal();
  }
}

void TfrmRehearse::keyPressEvent(QKeyEvent* event) {
  const auto mode = static_cast<Mode>(Modes->currentIndex());
  const int key = event->key();
  // Left to Qt, so that Ctrl+Y, for one, is not taken for a yes.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // In the quiz Space means Enter only once the word is done; before that it goes on to Typed like
  // other printable characters. The text of Return is a control character, so until then it goes
  // to the base class.
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // The quiz is handled first and returns, because there Y, J and N are letters to be typed, not
  // answers.
  if (mode == QuizMode) {
    if (enter && quiz_ && quiz_->Done())
      Application::Instance().Execute([this] { NextClick(); });
    else if (key == Qt::Key_Backspace && kind_) {  // the kind chosen, taken back
      kind_.reset();
      ShowQuiz();
    }
    else if (!event->text().isEmpty() && event->text().at(0).isPrint())
      Application::Instance().Execute([this, text = event->text()] { Typed(text); });
    else
      QWidget::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Y || key == Qt::Key_J || key == Qt::Key_Right)
    Answer(true);
  else if (key == Qt::Key_N || key == Qt::Key_Left)
    Answer(false);
  else if (key == Qt::Key_Backspace)
    TakeBack();
  else if (enter && walk_ && walk_->AtWord())
    StartAgain();
  else if (key == Qt::Key_Escape && mode == PerformMode)
    Modes->setCurrentIndex(WalkMode);
  else
    QWidget::keyPressEvent(event);
}

void TfrmRehearse::Answer(bool yes) {
  if (!walk_) return;
  walk_->Answer(yes);
  ShowWalk();
}

void TfrmRehearse::TakeBack() {
  if (walk_ && walk_->Back()) ShowWalk();
}

void TfrmRehearse::StartAgain() {
  if (!walk_) return;
  walk_->Restart();
  ShowWalk();
}

// Shows one of three things: the reason there is no tree, the word reached, or the next question.
// The stage is updated too, even while hidden, so it is right as soon as its page opens.
void TfrmRehearse::ShowWalk() {
  const QString nothing = Nothing();
  // Nothing must be tested first: when it is empty, Follow has stored a tree and made the walk, so
  // walk_ may be used.
  const bool atWord = nothing.isEmpty() && walk_->AtWord();
  const bool asking = nothing.isEmpty() && !atWord;
  QString shown = nothing;
  // With the spellings that alone reach it; a word only a slip reaches
  // shows plain, with its note under it.
  const QString note = atWord ? SlipNoteAt(tree_, walk_->Leaf()) : QString();
  if (atWord) shown = note.isEmpty() ? Text(LeafText(words_, tree_, walk_->Leaf())) : Text(words_[walk_->Word()]);
  if (asking) shown = Text(orvella::QuestionSentence(walk_->Asks()));
  Question->setText(shown);
  SlipNote->setText(note);
  SlipNote->setVisible(!note.isEmpty());
  PathLine->setText(walk_ ? Text(PathText(walk_->Path())) : QString());
  Yes->setEnabled(asking);
  No->setEnabled(asking);
  Back->setEnabled(walk_ && !walk_->Path().empty());
  Again->setEnabled(atWord);
  // The stage gets the short label, such as "first S", where the walk page has the whole sentence.
  // Otherwise both show the same text.
  Stage->SetText(asking ? Label(walk_->Asks()) : shown, note);
}

// Asked has one bit for each kind in use. A mask of binary 101 has two bits set, so the user must
// choose a kind before the letter; with a single bit there is no choice to make.
bool TfrmRehearse::AsksKinds() const { return quiz_ && std::popcount(quiz_->Asked()) > 1; }

void TfrmRehearse::KindChosen(Kind kind) {
  // AsksKinds comes first because it also proves that there is a quiz. A kind already chosen is
  // not replaced: Backspace has to take it back before another can be picked.
  if (AsksKinds() && !quiz_->Done() && !kind_ && (quiz_->Asked() & KindBit(kind))) kind_ = kind;
  ShowQuiz();  // a button pressed in vain shows as it was
}

// Takes one key press of an answer. When several kinds are asked, the first press chooses the kind
// and the second gives the letter: for "first S" that is F, then S. The text must not be empty,
// which keyPressEvent sees to.
void TfrmRehearse::Typed(const QString& text) {
  if (!quiz_ || quiz_->Done()) return;
  const QChar c = text.at(0);
  if (AsksKinds() && !kind_) {
    // KindChosen ignores kinds the tree does not ask, so a key that fits none of them changes
    // nothing and is not counted as a wrong letter.
    for (int k = 0; k < kKinds; ++k)
      if (c.toLower() == KindKey(static_cast<Kind>(k))) KindChosen(static_cast<Kind>(k));
    return;
  }
  const int byte = ByteOfChar(c.unicode());
  // A character Windows-1252 lacks is in no word: a wrong letter.
  const auto letter = byte < 0 ? static_cast<unsigned char>(0) : static_cast<unsigned char>(byte);
  // With a chosen kind the whole question is handed over, otherwise the letter alone. The
  // orvella:: prefix is needed because the label named Question hides the type inside this class.
  if (kind_)
    quiz_->Type(orvella::Question{*kind_, letter});
  else
    quiz_->Type(letter);
  // A choice of kind holds for one letter; the next question asks for it anew.
  kind_.reset();
  // Written when the word is finished, not after each letter.
  if (quiz_->Done()) SaveBoxes(words_, quiz_->Boxes());
  ShowQuiz();
}

// Does not test whether the word is done: the button is enabled only then, and keyPressEvent
// checks it for the keys.
void TfrmRehearse::NextClick() {
  if (!quiz_) return;
  quiz_->Next();
  kind_.reset();
  ShowQuiz();
}

void TfrmRehearse::ResetClick() {
  if (!quiz_) return;
  quiz_->Reset();
  kind_.reset();
  SaveBoxes(words_, quiz_->Boxes());
  ShowQuiz();
}

// Sets the whole quiz page from quiz_ and kind_, so the methods that change either one call it
// last.
void TfrmRehearse::ShowQuiz() {
  NextWord->setEnabled(quiz_ && quiz_->Done());
  ResetBoxes->setEnabled(quiz_.has_value());
  const bool kindNow = AsksKinds() && !quiz_->Done() && !kind_;
  for (int k = 0; k < kKinds; ++k) {
    QPushButton* button = QuizKinds[static_cast<std::size_t>(k)];
    button->setVisible(AsksKinds() && (quiz_->Asked() & KindBit(static_cast<Kind>(k))));
    // An empty kind_ equals no kind, so no button is checked until one is chosen. The chosen
    // button then stays enabled while the others turn grey.
    button->setChecked(kind_ == static_cast<Kind>(k));
    button->setEnabled(kindNow || button->isChecked());
  }
  // The reason there is no quiz takes the word's place, and the return keeps the code below from
  // using an empty quiz_.
  if (!quiz_) {
    QuizWord->setText(Nothing());
    QuizSteps->clear();
    QuizPrompt->clear();
    QuizBoxes->clear();
    return;
  }
  const QString word = Text(words_[quiz_->Word()]);
  QuizWord->setText(word);
  const auto& path = quiz_->Path();
  const auto& marks = quiz_->Marks();
  QStringList steps;
  // There is a mark for each question answered so far, while the path holds them all. Looping over
  // the marks keeps the steps still to come off the screen; a missed step shows what should have
  // been asked.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const QString answer = path[i].yes ? QStringLiteral("yes") : QStringLiteral("no");
    steps << (marks[i] ? QStringLiteral("\u2713 %1 %2").arg(Label(path[i].question), answer)
                       : QStringLiteral("\u2717 wrong: ask %1, %2").arg(Label(path[i].question), answer));
  }
  QuizSteps->setText(steps.join(u'\n'));
  const int box = quiz_->Boxes()[quiz_->Word()];
  // With two marks on a path of five this reads "question 3 of 5". After the last answer the
  // number would run past the end, but the prompts for a finished word do not use it.
  const QString question = QStringLiteral("question %1 of %2").arg(marks.size() + 1).arg(path.size());
  QStringList keys;
  for (int k = 0; k < kKinds; ++k)
    if (quiz_->Asked() & KindBit(static_cast<Kind>(k)))
      keys << QStringLiteral("%1 %2").arg(KindKey(static_cast<Kind>(k)).toUpper(), KindText(static_cast<Kind>(k)));
  // The order matters: the prompts for an open question come first, so the last three can take the
  // word as done. The empty path comes before the verdicts, since a word reached without questions
  // was neither missed nor guessed.
  if (kindNow)
    QuizPrompt->setText(
        QStringLiteral("Choose the kind of %1 (%2), then its letter.").arg(question, keys.join(QStringLiteral(" \u00B7 "))));
  else if (!quiz_->Done() && kind_)
    QuizPrompt->setText(QStringLiteral("Type the letter of %1, %2.").arg(question, KindText(*kind_)));
  else if (!quiz_->Done() && quiz_->Asked() != kContainsOnly)  // one kind, named all the same
    QuizPrompt->setText(QStringLiteral("Type the letter of %1, %2.")
                            .arg(question, KindText(static_cast<Kind>(std::countr_zero(quiz_->Asked())))));
  else if (!quiz_->Done())
    QuizPrompt->setText(QStringLiteral("Type the letter of %1.").arg(question));
  else if (path.empty())
    QuizPrompt->setText(QStringLiteral("The only word needs no question. Space or Enter: next word."));
  else if (quiz_->Missed())
    QuizPrompt->setText(QStringLiteral("Missed: %1 goes back to box 1. Space or Enter: next word.").arg(word));
  else
    QuizPrompt->setText(QStringLiteral("Right: %1 is in box %2 now. Space or Enter: next word.").arg(word).arg(box));
  // Boxes are numbered from 1 to kBoxes, so box b is counted at index b - 1. Words in boxes 1, 1
  // and 3 give counts that begin 2, 0, 1.
  std::array<int, kBoxes> count{};
  for (const int b : quiz_->Boxes()) ++count[static_cast<std::size_t>(b - 1)];
  QStringList counts;
  for (const int c : count) counts << QString::number(c);
  // The pattern has %2 twice, and a single arg fills both places with the number of boxes.
  QuizBoxes->setText(QStringLiteral("Box %1 of %2 \u00B7 words in boxes 1\u2013%2: %3")
                         .arg(box)
                         .arg(kBoxes)
                         .arg(counts.join(QStringLiteral(", "))));
}

}  // namespace orvella
