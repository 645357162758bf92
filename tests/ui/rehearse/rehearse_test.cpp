#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <set>

#include "tree/search.h"
#include "tree/walk.h"
#include "session/codepage.h"
#include "ui/rehearse/boxes.h"
#include "ui/rehearse/rehearse.h"
#include "session/session.h"
#include "session/settings.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::orvb;
using orvella::TfrmRehearse;
using orvella::test::Choose;
using orvella::test::ChooseIn;
using orvella::test::ErrorBoxes;
using orvella::test::Item;
using orvella::test::Type;

namespace {

const QStringList kCatCowDog{"CAT", "COW", "DOG"};
const QStringList kZodiac{"ARIES",  "TAURUS",      "GEMINI",    "CANCER",   "LEO",   "VIRGO",
                          "LIBRA",  "SCORPIO",     "SAGITTARIUS", "CAPRICORN", "AQUARIUS", "PISCES"};
const QString kAsk = QStringLiteral("Does your word contain ");

orvella::LineList Bytes(const QStringList& words) {
  orvella::LineList list;
  for (const auto& w : words) list.push_back(orvella::ToCodePage(w));
  return list;
}

}  // namespace

class RehearseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    orvella::StoredSettings().clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QVERIFY(orvella::test::ShowMainWindow());
    boxes = std::make_unique<ErrorBoxes>();
  }
  void cleanup() {
    QVERIFY(boxes->shown.empty());
    boxes.reset();
    Application::Instance().DestroyForms();
  }

  void opensInWalkModeFromTheWordsMenu() {
    const auto items = orvb->Data1->actions();
    QCOMPARE(items.value(items.indexOf(orvb->Chart1) + 1), orvb->Rehearse1);
    QCOMPARE(orvb->Rehearse1->text(), QStringLiteral("&Rehearse…"));
    TfrmRehearse* frm = Open(kCatCowDog);
    QVERIFY(frm->windowTitle().startsWith(QStringLiteral("Rehearse")));
    QCOMPARE(frm->Modes->currentIndex(), int(TfrmRehearse::WalkMode));
    QCOMPARE(frm->Question->text(), kAsk + "C?");
    QCOMPARE(frm->PathLine->text(), QString());
    // Opened again from another mode, it is back in Walk mode.
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    Choose(orvb->Data1, orvb->Rehearse1);
    QCOMPARE(frm->Modes->currentIndex(), int(TfrmRehearse::WalkMode));
    QCOMPARE(orvella::test::Owned<TfrmRehearse>(), frm);  // one window
  }

  // Answers every question both ways with the keys, in turn Y, J, Right for
  // yes and N, Left for no, taking each answer back with Backspace; every
  // word comes at the end of one path.
  void walkingEveryPathReachesEveryWord() {
    TfrmRehearse* frm = Open(kZodiac);
    QStringList reached;
    int yesKey = 0, noKey = 0;
    const Qt::Key yesKeys[] = {Qt::Key_Y, Qt::Key_J, Qt::Key_Right}, noKeys[] = {Qt::Key_N, Qt::Key_Left};
    const auto explore = [&](auto& self) -> void {
      const QString shown = frm->Question->text(), path = frm->PathLine->text();
      if (!shown.startsWith(kAsk)) {
        QVERIFY(!frm->Yes->isEnabled());
        reached << shown;
        return;
      }
      for (const bool yes : {true, false}) {
        QTest::keyClick(frm, yes ? yesKeys[yesKey++ % 3] : noKeys[noKey++ % 2]);
        const QString step = shown.mid(kAsk.size(), 1) + (yes ? " yes" : " no");
        QCOMPARE(frm->PathLine->text(), path.isEmpty() ? step : path + QStringLiteral(" · ") + step);
        self(self);
        QTest::keyClick(frm, Qt::Key_Backspace);
        QCOMPARE(frm->Question->text(), shown);
        QCOMPARE(frm->PathLine->text(), path);
      }
    };
    explore(explore);
    QCOMPARE(std::set<QString>(reached.begin(), reached.end()), std::set<QString>(kZodiac.begin(), kZodiac.end()));
    QCOMPARE(reached.size(), kZodiac.size());
  }

  void buttonsAndStartingAgain() {
    TfrmRehearse* frm = Open(kCatCowDog);
    QVERIFY(!frm->Back->isEnabled());
    QTest::keyClick(frm, Qt::Key_Backspace);  // nothing to take back
    QCOMPARE(frm->Question->text(), kAsk + "C?");
    QTest::mouseClick(frm->Yes, Qt::LeftButton);
    QCOMPARE(frm->Question->text(), kAsk + "A?");
    QTest::mouseClick(frm->No, Qt::LeftButton);
    QCOMPARE(frm->Question->text(), QStringLiteral("COW"));
    QCOMPARE(frm->PathLine->text(), QStringLiteral("C yes · A no"));
    QVERIFY(!frm->Yes->isEnabled());
    QVERIFY(!frm->No->isEnabled());
    QTest::keyClick(frm, Qt::Key_Y);  // no question left
    QCOMPARE(frm->Question->text(), QStringLiteral("COW"));
    QTest::keyClick(frm, Qt::Key_Space);
    QCOMPARE(frm->Question->text(), kAsk + "C?");
    QTest::keyClick(frm, Qt::Key_Space);  // only at a word
    QCOMPARE(frm->Question->text(), kAsk + "C?");
    QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Question->text(), QStringLiteral("DOG"));
    QTest::keyClick(frm, Qt::Key_Return);
    QCOMPARE(frm->Question->text(), kAsk + "C?");
    QTest::keyClick(frm, Qt::Key_N);
    QTest::mouseClick(frm->Again, Qt::LeftButton);
    QCOMPARE(frm->PathLine->text(), QString());
    QTest::keyClick(frm, Qt::Key_Y);
    QTest::mouseClick(frm->Back, Qt::LeftButton);
    QCOMPARE(frm->Question->text(), kAsk + "C?");
  }

  // The window shows the tree of the settings of the latest Build.
  void followsEveryBuild() {
    TfrmRehearse* frm = Open(kCatCowDog);
    QTest::keyClick(frm, Qt::Key_Y);
    Type(QStringLiteral("ON"));
    Type(QStringLiteral("NO"));
    QCOMPARE(frm->Question->text(), kAsk + "A?");  // no Build yet
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    for (QLabel* shown : {frm->Question, frm->QuizWord})
      QCOMPARE(shown->text(), QStringLiteral("No Solution found!"));
    QCOMPARE(frm->Stage->Text(), QStringLiteral("No Solution found!"));
    QVERIFY(!frm->Yes->isEnabled());
    QVERIFY(!frm->ResetBoxes->isEnabled());
    QTest::keyClick(frm, Qt::Key_Y);
    QCOMPARE(frm->Question->text(), QStringLiteral("No Solution found!"));

    orvb->Button3->click();
    for (const auto& w : {"A", "B", "C", "D"}) Type(QString::fromLatin1(w));
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QCOMPARE(frm->Question->text(), QStringLiteral("No Solution found!"));  // two misses are too few
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, QStringLiteral("3")));  // builds again
    QCOMPARE(frm->Question->text(), kAsk + "A?");
    for (int i = 0; i < 3; ++i) QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Question->text(), QStringLiteral("D"));

    orvb->Button3->click();
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QCOMPARE(frm->Question->text(), QStringLiteral("The word list is empty."));
  }

  // Each letter is marked as it is typed, in either case; the word's box
  // changes at its end and is kept in the data folder, where the window opened
  // again finds it.
  void quizMarksEachLetterAndKeepsTheBoxes() {
    const orvella::LineList words = Bytes(kZodiac);
    const auto tree = *orvella::Solve(words).tree;
    const auto paths = orvella::Paths(tree, words.size());
    TfrmRehearse* frm = Open(kZodiac);
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    QVERIFY(QFile::exists(orvella::BoxesFile(words)) == false);

    const auto quizWord = [&] { return static_cast<std::size_t>(kZodiac.indexOf(frm->QuizWord->text())); };
    std::size_t right = quizWord();
    QVERIFY(right < words.size());
    QVERIFY(!frm->NextWord->isEnabled());
    const auto& path = paths[right];
    for (std::size_t i = 0; i < path.size(); ++i) {
      QTest::keyClicks(frm, QString(QChar(i % 2 ? path[i].question.letter : path[i].question.letter + 32)));
      QVERIFY2(frm->QuizSteps->text().split(u'\n').value(int(i)).startsWith(QStringLiteral("✓ %1").arg(QChar(path[i].question.letter))),
               qPrintable(frm->QuizSteps->text()));
    }
    QVERIFY(frm->QuizPrompt->text().startsWith(QStringLiteral("Right: %1 is in box 2").arg(kZodiac[int(right)])));
    QVERIFY(frm->NextWord->isEnabled());
    QCOMPARE(orvella::LoadBoxes(words)[right], 2);

    QTest::keyClick(frm, Qt::Key_Space);
    const std::size_t missed = quizWord();
    QVERIFY(missed != right);
    QTest::keyClicks(frm, QStringLiteral("#"));
    QVERIFY(frm->QuizSteps->text().startsWith(
        QStringLiteral("✗ wrong: ask %1, %2").arg(QChar(paths[missed][0].question.letter)).arg(paths[missed][0].yes ? "yes" : "no")));
    for (std::size_t i = 1; i < paths[missed].size(); ++i) QTest::keyClicks(frm, QString(QChar(paths[missed][i].question.letter)));
    QVERIFY(frm->QuizPrompt->text().startsWith(QStringLiteral("Missed: %1 goes back to box 1").arg(kZodiac[int(missed)])));

    // The same words in another order share the boxes.
    Application::Instance().DestroyForms();
    orvella::CreateWindows(Application::Instance());
    orvb->show();
    QStringList reversed = kZodiac;
    std::reverse(reversed.begin(), reversed.end());
    frm = Open(reversed);
    const auto kept = orvella::LoadBoxes(Bytes(reversed));
    QCOMPARE(kept[reversed.indexOf(kZodiac[int(right)])], 2);
    QCOMPARE(kept[reversed.indexOf(kZodiac[int(missed)])], 1);
    QVERIFY2(frm->QuizBoxes->text().endsWith(QStringLiteral("words in boxes 1–5: 11, 1, 0, 0, 0")),
             qPrintable(frm->QuizBoxes->text()));

    QTest::mouseClick(frm->ResetBoxes, Qt::LeftButton);
    QCOMPARE(orvella::LoadBoxes(words), std::vector<int>(words.size(), 1));
    QVERIFY(frm->QuizBoxes->text().endsWith(QStringLiteral("12, 0, 0, 0, 0")));
  }

  // Boxes of another list, and a file that is no JSON, start in box 1.
  void boxesOfOtherListsOrUnreadableStartOver() {
    const orvella::LineList words = Bytes(kCatCowDog);
    orvella::SaveBoxes(words, {3, 5, 2});
    QCOMPARE(orvella::LoadBoxes(words), (std::vector<int>{3, 5, 2}));
    QVERIFY(orvella::BoxesFile(words).startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
    QCOMPARE(orvella::LoadBoxes(Bytes({"CAT", "COW"})), (std::vector<int>{1, 1}));
    QFile file(orvella::BoxesFile(words));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    QCOMPARE(orvella::LoadBoxes(words), (std::vector<int>{1, 1, 1}));
  }

  // Walk asks each question as its kind has it, and Perform shows the kind
  // with the letter; a leaf that only another spelling reaches names it.
  void walkAndPerformShowTheKind() {
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    orvb->Variants1->trigger();
    TfrmRehearse* frm = Open({"NO", "ON", "AB|AC", "ABC"});
    QCOMPARE(frm->Question->text(), kAsk + "A?");
    QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Question->text(), QStringLiteral("Does your word start with N?"));
    QCOMPARE(frm->PathLine->text(), QStringLiteral("A no"));
    QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Question->text(), QStringLiteral("ON"));
    QCOMPARE(frm->PathLine->text(), QStringLiteral("A no · first N no"));
    QTest::keyClick(frm, Qt::Key_Return);
    QTest::keyClick(frm, Qt::Key_Y);
    QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Question->text(), QStringLiteral("AB (AC)"));

    frm->Modes->setCurrentIndex(TfrmRehearse::PerformMode);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("A"));
    QTest::keyClick(frm, Qt::Key_N);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("first N"));
    QTest::keyClick(frm, Qt::Key_Y);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("NO"));
  }

  // The quiz drills each word's own path: AB's is "B yes, C no", never the
  // one step to the leaf that only its other spelling AC reaches, and that
  // leaf is no word of its own.
  void quizDrillsEachWordsOwnPath() {
    orvb->Variants1->trigger();
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, QStringLiteral("1")));
    TfrmRehearse* frm = Open({"AB|AC", "ABC"});
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    QVERIFY2(frm->QuizBoxes->text().endsWith(QStringLiteral("words in boxes 1–5: 2, 0, 0, 0, 0")),
             qPrintable(frm->QuizBoxes->text()));
    for (int round = 0; round < 2; ++round) {
      const QString word = frm->QuizWord->text();
      QVERIFY2(word == "AB" || word == "ABC", qPrintable(word));
      QCOMPARE(frm->QuizPrompt->text(), QStringLiteral("Type the letter of question 1 of 2."));
      QTest::keyClicks(frm, word == "AB" ? QStringLiteral("bc") : QStringLiteral("BC"));
      QCOMPARE(frm->QuizSteps->text(), word == "AB" ? QStringLiteral("✓ B yes\n✓ C no") : QStringLiteral("✓ B yes\n✓ C yes"));
      QTest::keyClick(frm, Qt::Key_Space);
    }
  }

  // A tree of more than one kind is drilled kind and letter: its kind's key
  // (or button) first, then the letter. "N" alone is not "first N".
  void quizAsksTheKind() {
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    TfrmRehearse* frm = Open({"NO", "ON", "AB", "ABC"});
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    QStringList shown;
    for (const QPushButton* b : frm->QuizKinds)
      if (b->isVisible()) shown << b->text();
    QCOMPARE(shown, (QStringList{"Contains", "First"}));
    // Right until NO or ON is named: A no, then first N (AB and ABC: A yes, C).
    const auto answerRight = [&] {
      const QString word = frm->QuizWord->text();
      const QStringList path = word.startsWith(u'A') ? QStringList{"ca", "cc"} : QStringList{"ca", "fn"};
      for (const auto& step : path) QTest::keyClicks(frm, step);
      QVERIFY2(frm->QuizPrompt->text().startsWith(QStringLiteral("Right: ") + word), qPrintable(frm->QuizPrompt->text()));
      QTest::keyClick(frm, Qt::Key_Space);
    };
    const auto named = [&] { return frm->QuizWord->text() == "NO" || frm->QuizWord->text() == "ON"; };
    for (int i = 0; i < 40 && !named(); ++i) answerRight();
    const QString word = frm->QuizWord->text();
    QVERIFY(named());
    QCOMPARE(frm->QuizPrompt->text(), QStringLiteral("Choose the kind of question 1 of 2 (C contains · F first), then its letter."));
    QTest::keyClicks(frm, QStringLiteral("x"));  // no kind's key: nothing happens
    QCOMPARE(frm->QuizSteps->text(), QString());
    QTest::mouseClick(frm->QuizKinds[0], Qt::LeftButton);
    QCOMPARE(frm->QuizPrompt->text(), QStringLiteral("Type the letter of question 1 of 2, contains."));
    QVERIFY(frm->QuizKinds[0]->isChecked() && !frm->QuizKinds[1]->isEnabled());
    QTest::keyClick(frm, Qt::Key_Backspace);  // taken back: the kind again
    QVERIFY(!frm->QuizKinds[0]->isChecked() && frm->QuizKinds[1]->isEnabled());
    QTest::keyClicks(frm, QStringLiteral("ca"));
    QTest::keyClicks(frm, QStringLiteral("cn"));  // the right letter, the wrong kind
    QCOMPARE(frm->QuizSteps->text(), QStringLiteral("✓ A no\n✗ wrong: ask first N, %1").arg(word == "NO" ? "yes" : "no"));
    QVERIFY(frm->QuizPrompt->text().startsWith(QStringLiteral("Missed: ") + word));
  }

  // A tree of one kind other than contains asks the letter alone, and names the kind.
  void quizOfOneKindNamesIt() {
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    orvb->Questions1->actions().at(0)->trigger();  // and not Contains
    TfrmRehearse* frm = Open({"NO", "ON"});
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    for (const QPushButton* b : frm->QuizKinds) QVERIFY(!b->isVisible());
    QCOMPARE(frm->QuizPrompt->text(), QStringLiteral("Type the letter of question 1 of 1, first."));
    QTest::keyClicks(frm, QStringLiteral("n"));
    QCOMPARE(frm->QuizSteps->text(), QStringLiteral("✓ first N %1").arg(frm->QuizWord->text() == "NO" ? "yes" : "no"));
  }

  // With one overlooked letter, a word that only a slip reaches shows plain
  // in Walk and Perform with a note under it naming the answer that was
  // wrong; the word an honest answer reaches has none, and the quiz drills
  // the honest paths only.
  void slipLeavesHaveTheirNote() {
    orvb->session->Choose({.slip = orvella::Slip::Overlooked});
    TfrmRehearse* frm = Open(kCatCowDog);
    const QString note = QStringLiteral("one answer was wrong: C");
    for (const bool yes : {false, false, true}) QTest::keyClick(frm, yes ? Qt::Key_Y : Qt::Key_N);
    QCOMPARE(frm->PathLine->text(), QStringLiteral("C no · O no · A yes"));
    QCOMPARE(frm->Question->text(), QStringLiteral("CAT"));
    QCOMPARE(frm->SlipNote->text(), note);
    QVERIFY(frm->SlipNote->isVisible());
    QCOMPARE(frm->Stage->Note(), note);
    QTest::keyClick(frm, Qt::Key_Backspace);
    QVERIFY(!frm->SlipNote->isVisible());
    QVERIFY(frm->Stage->Note().isEmpty());
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Y, Qt::Key_Y}) QTest::keyClick(frm, key);
    QCOMPARE(frm->PathLine->text(), QStringLiteral("C no · O yes · D yes"));
    QCOMPARE(frm->Question->text(), QStringLiteral("DOG"));
    QVERIFY(!frm->SlipNote->isVisible());

    frm->Modes->setCurrentIndex(TfrmRehearse::PerformMode);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) QTest::keyClick(frm, key);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("CAT"));
    QCOMPARE(frm->Stage->Note(), note);
    QTest::keyClick(frm, Qt::Key_Escape);

    // The honest paths: CAT C yes · A yes, COW C yes · A no · O yes, DOG as walked.
    const QMap<QString, int> questions{{"CAT", 2}, {"COW", 3}, {"DOG", 3}};
    frm->Modes->setCurrentIndex(TfrmRehearse::QuizMode);
    for (int i = 0; i < 12; ++i) {
      const QString prompt = QStringLiteral("Type the letter of question 1 of %1.").arg(questions.value(frm->QuizWord->text()));
      QCOMPARE(frm->QuizPrompt->text(), prompt);
      QTest::keyClicks(frm, QStringLiteral("#"));
      while (!frm->NextWord->isEnabled()) QTest::keyClicks(frm, QStringLiteral("#"));
      QTest::keyClick(frm, Qt::Key_Space);
    }
  }

  void performClicksHalvesAndEscapeLeaves() {
    TfrmRehearse* frm = Open(kCatCowDog);
    QTest::keyClick(frm, Qt::Key_Y);
    frm->Modes->setCurrentIndex(TfrmRehearse::PerformMode);
    QVERIFY(frm->isFullScreen());
    QVERIFY(!frm->Modes->tabBar()->isVisible());
    QCOMPARE(frm->Stage->Text(), QStringLiteral("C"));  // from the start
    QCOMPARE(frm->Stage->palette().color(QPalette::Window), QColor(Qt::black));
    const auto click = [&](bool right) {
      const QSize size = frm->Stage->size();
      QTest::mouseClick(frm->Stage, Qt::LeftButton, {}, QPoint(right ? size.width() * 3 / 4 : size.width() / 4, size.height() / 2));
    };
    click(true);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("A"));
    click(false);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("COW"));
    click(true);  // at the word: again
    QCOMPARE(frm->Stage->Text(), QStringLiteral("C"));
    QTest::keyClick(frm, Qt::Key_Left);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("DOG"));
    QTest::keyClick(frm, Qt::Key_Backspace);
    QTest::keyClick(frm, Qt::Key_J);
    QCOMPARE(frm->Stage->Text(), QStringLiteral("A"));
    QTest::keyClick(frm, Qt::Key_Escape);
    QCOMPARE(frm->Modes->currentIndex(), int(TfrmRehearse::WalkMode));
    QVERIFY(!frm->isFullScreen());
    QVERIFY(frm->Modes->tabBar()->isVisible());
    QCOMPARE(frm->Question->text(), kAsk + "A?");
  }

 private:
  // Types the words into the main window and opens the rehearsal.
  TfrmRehearse* Open(const QStringList& words) {
    for (const auto& w : words) Type(w);
    Choose(orvb->Data1, orvb->Rehearse1);
    TfrmRehearse* frm = orvella::test::Owned<TfrmRehearse>();
    if (frm && !QTest::qWaitForWindowExposed(frm)) return nullptr;
    return frm;
  }

  std::unique_ptr<ErrorBoxes> boxes;
};

ORVELLA_TEST_MAIN(RehearseTest)
#include "rehearse_test.moc"
