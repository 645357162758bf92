// The main window when a list has no letter tree: the status line after
// Build, and Words, Suggest… with its dialog.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "tree/search.h"
#include "ui/suggest/suggest.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::orvb;
using orvella::TfrmSuggest;
using orvella::test::Choose;
using orvella::test::DialogAnswers;
using orvella::test::ErrorBoxes;
using orvella::test::Items;
using orvella::test::Type;

namespace {

// A list of one line, so that it compares directly with what Items() reads from OutList.
const QStringList kNoSolution{QString::fromLatin1(orvella::kNoSolution)};
// The reason expected for the pair NO and ON, both in the status line and in the dialog.
const QString kNoOn = QStringLiteral("NO and ON use the same letters");

// What the dialog showed when it came up.
struct Shown {
  // Copies of the dialog's state, taken in the hook, because the tests check them after the dialog
  // has been answered and closed.
  QString caption;
  QString why;
  QStringList words;
  QStringList checked;
  QStringList buttons;
  bool modal = false;
  bool waitCursor = false;
};

// Only visible buttons count, so this has to run while the dialog is up; on a hidden dialog it
// would return nothing.
QStringList ButtonTexts(const TfrmSuggest& dialog) {
  QStringList texts;
  for (const auto* b : dialog.findChildren<QPushButton*>())
    if (b->isVisible()) texts << b->text();
  return texts;
}

// Unchecks the word as a user would: selects it, then presses Space.
void Uncheck(TfrmSuggest& dialog, const QString& word) {
  QListWidget* list = dialog.DropList;
  // With repeated words this finds several items, and the first of them is the one unchecked.
  const auto found = list->findItems(word, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(word));
  // The click goes to the viewport, which receives a list's mouse events. It lands in the middle
  // of the row to make it current, and the Space that follows does the toggling.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
  QTest::keyClick(list, Qt::Key_Space);
  QCOMPARE(found.front()->checkState(), Qt::Unchecked);
}

// Whether the label shows its text as it is, tags and all: it looks the same
// when told that its text is plain.
bool ShowsPlainText(QLabel& label) {
  // Draws the label twice, once as it stands and once forced to plain text, and compares the
  // pictures. "<b>NO" read as markup would come out as a bold NO and differ. Text without tags
  // looks alike both ways, so callers use words that have them.
  const QImage shown = label.grab().toImage();
  const Qt::TextFormat format = label.textFormat();
  label.setTextFormat(Qt::PlainText);
  const bool same = label.grab().toImage() == shown;
  // Puts the label's own format back, so that the check leaves no trace on the window under test.
  label.setTextFormat(format);
  return same;
}

void PressRemove(TfrmSuggest& dialog) { QTest::mouseClick(dialog.RemoveChecked, Qt::LeftButton); }

// An unreadable file gives a marker text, which keeps it apart from a file that is there but
// empty.
QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class SuggestTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(orvella::test::ShowMainWindow());
    boxes = std::make_unique<ErrorBoxes>();
    dialogs = std::make_unique<DialogAnswers>();
    shown.clear();
  }
  void cleanup() {
    TfrmSuggest::testHook = nullptr;
    // No test here expects an error box, so one that was recorded during the test fails it at this
    // point.
    QVERIFY(boxes->shown.empty());
    dialogs.reset();
    boxes.reset();
    Application::Instance().DestroyForms();
  }

  // --- the status line ---

  void failedBuildSaysWhy_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("parts");
    // Both words consist of the same characters, tags included, so they clash. The tags must show
    // in the status line instead of making text bold.
    QTest::newRow("not markup") << QStringList{"<b>NO", "<b>ON", "CAT"}
                                << QStringList{"<b>NO and <b>ON use the same letters"};
    // Far wider than the window: cut off, not widening it.
    QTest::newRow("long") << QStringList{"ABCDEFGHIJKL", "LKJIHGFEDCBA", "MNOPQRSTUVWX", "XWVUTSRQPONM"}
                          << QStringList{"ABCDEFGHIJKL and LKJIHGFEDCBA use the same letters", "2 words"};
  }
  void failedBuildSaysWhy() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, parts);
    for (const auto& w : words) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);

    QCOMPARE(Items(*orvb->OutList), kNoSolution);
    const QString status = orvb->StatusLine->text();
    for (const auto& part : parts) QVERIFY2(status.contains(part), qPrintable(status));
    // The line may be cut off at the window's edge, so the tool tip carries the full text.
    QCOMPARE(orvb->StatusLine->toolTip(), status);
    QVERIFY(ShowsPlainText(*orvb->StatusLine));
    QVERIFY(orvb->StatusLine->isVisible());
    // The frame keeps its usual place and size however long the reason is; a label that asked for
    // its full width would push the window wider.
    QCOMPARE(orvb->frameGeometry(), QRect(200, 122, 435, 437));
    QVERIFY(orvb->StatusBar1->geometry().bottom() <= orvb->rect().bottom());

    // The result itself is what it always was.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("result.txt"));
    // The answer has to be queued before the click, because the file dialog comes up and takes it
    // while the click is being handled.
    dialogs->answers = {file};
    QTest::mouseClick(orvb->SaveResult, Qt::LeftButton);
    // The saved file holds just the result line with its CR LF ending; the reasons from the status
    // line stay out of it.
    QCOMPARE(Contents(file), QByteArray("No Solution found!\r\n"));
  }

  // The reasons go with the words.
  void clearWordsClearsTheStatusLine() {
    for (auto w : {"CAT", "NO", "ON"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // Makes sure there is a reason on display, or the emptiness checked below would prove nothing.
    QVERIFY(orvb->StatusLine->text().contains(kNoOn));

    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    QVERIFY(orvb->StatusLine->text().isEmpty());
    QVERIFY(orvb->StatusLine->toolTip().isEmpty());
  }

  // --- Words, Suggest… ---

  void removeCheckedDropsTheWordsAndBuilds_data() {
    QTest::addColumn<bool>("keys");
    QTest::newRow("mouse") << false;
    QTest::newRow("keys") << true;
  }
  void removeCheckedDropsTheWordsAndBuilds() {
    QFETCH(bool, keys);
    for (auto w : {"NO", "ON", "CAT", "DOG", "EMU"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    if (keys) {
      // The answer is set before the menu is used, since the dialog is answered from within the
      // command that opens it.
      Answer([](TfrmSuggest& d) { QTest::keyClick(d.DropList, Qt::Key_Return); });  // the default button
      QTest::keyClick(orvb->edWord, Qt::Key_W, Qt::AltModifier);
      // Alt+W must have opened the Words menu as the active popup; the U that follows goes to that
      // menu and picks Suggest.
      auto* words = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QCOMPARE(words, orvb->Data1);
      QTest::keyClick(words, Qt::Key_U);
    } else {
      Answer(PressRemove);
      Choose(orvb->Data1, orvb->Suggest1);
    }

    QCOMPARE(shown.size(), 1u);
    const Shown& s = shown.front();
    QCOMPARE(s.caption, QStringLiteral("Suggest"));
    QVERIFY(s.modal);
    // The wait cursor must be gone by the time the dialog asks for an answer.
    QVERIFY(!s.waitCursor);
    QCOMPARE(s.why, kNoOn);
    // NO and ON clash, and dropping one settles it: the dialog offers ON, already checked, and NO
    // stays.
    QCOMPARE(s.words, QStringList{"ON"});
    QCOMPARE(s.checked, s.words);
    QCOMPARE(s.buttons, (QStringList{"Remove checked", "Cancel"}));

    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "DOG", "EMU", "NO"}));
    QVERIFY(orvb->OutList->Count() > 1);  // a tree, not the one line
    // Build was pressed before the removal only, so a status for 4 words, five less ON, shows that
    // removing builds again by itself.
    QVERIFY(orvb->StatusLine->text().startsWith(QStringLiteral("4 words · up to")));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  // Unchecked words stay; the rest go by their place in the list.
  void uncheckedWordsStay() {
    for (auto w : {"NO", "ON", "A", "B", "C", "D"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    Answer([](TfrmSuggest& d) {
      Uncheck(d, QStringLiteral("ON"));
      PressRemove(d);
    });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    // Starts from the full list in sorted order and takes out each offered word except ON. If D
    // and ON were offered, A, B, C, NO and ON would have to remain.
    QStringList expected{"A", "B", "C", "D", "NO", "ON"};
    // Something besides ON has to be offered, or no removal would be tested.
    QVERIFY(shown.front().words.size() > 1);
    for (const auto& w : shown.front().words)
      if (w != "ON") QVERIFY(expected.removeOne(w));
    QCOMPARE(Items(*orvb->wordList), expected);
    QVERIFY(orvb->OutList->Count() > 0);
    QCOMPARE(orvb->StatusLine->text().isEmpty(), Items(*orvb->OutList) != kNoSolution);  // of the new Build
  }

  void repeatedWordsGoByEntry() {
    for (auto w : {"CAT", "DOG", "CAT", "CAT"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // Of three CATs one may stay, so two are to be dropped.
    QVERIFY(orvb->StatusLine->text().contains(QStringLiteral("CAT is in the list 3 times")));
    QVERIFY(orvb->StatusLine->text().contains(QStringLiteral("dropping 2 words")));
    Answer([](TfrmSuggest& d) {
      // Two rows read CAT, and this unchecks the first. The second is still removed, so of three
      // CATs two remain; were words removed by their text, none or all would go.
      Uncheck(d, QStringLiteral("CAT"));
      PressRemove(d);
    });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown.front().words, (QStringList{"CAT", "CAT"}));
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "CAT", "DOG"}));
    // Two CATs are left, so the new Build still finds no tree.
    QCOMPARE(Items(*orvb->OutList), kNoSolution);
  }

  void cancelChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Cancel after unchecking") << "uncheck";
  }
  void cancelChangesNothing() {
    QFETCH(QString, how);
    for (auto w : {"NO", "ON", "CAT"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    const QStringList words = Items(*orvb->wordList);
    const QString status = orvb->StatusLine->text();
    // The status must hold something, or finding it unchanged later would say little.
    QVERIFY(!status.isEmpty());
    Answer([how](TfrmSuggest& d) {
      if (how == "Escape") {
        QTest::keyClick(d.DropList, Qt::Key_Escape);
        return;
      }
      // Changes a check mark before cancelling, to show that marks count only when Remove checked
      // is pressed.
      if (how == "uncheck") Uncheck(d, QStringLiteral("ON"));
      QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    QCOMPARE(Items(*orvb->wordList), words);
    QCOMPARE(Items(*orvb->OutList), kNoSolution);
    QCOMPARE(orvb->StatusLine->text(), status);
  }

  void dialogShowsWordsAsTheyAre() {
    // No Build is pressed in this test: the dialog works out its reasons from the word list alone.
    for (const auto& w : QStringList{"<b>NO", "<b>ON", QStringLiteral("Bär"), QStringLiteral("räB")}) Type(w);
    bool plain = false;
    Answer([&plain](TfrmSuggest& d) {
      // Has to be looked at here, while the dialog is up; the flag stays false if the hook never
      // runs.
      plain = ShowsPlainText(*d.Why);
      QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown.front().why, QStringLiteral("<b>NO and <b>ON use the same letters\nBär and räB use the same letters"));
    QVERIFY(plain);
    QCOMPARE(shown.front().words, (QStringList{"<b>ON", QStringLiteral("räB")}));
  }

  // Each repeated one-letter word is a group; more than three of them are
  // too many as well.
  void manyReasonsShowTheFirstFew_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("last");
    // Five repeated words give five reasons and "too many words" is the sixth, so all fit. With
    // six there are seven reasons: five are shown and the last line stands for the other 2.
    QTest::newRow("all six") << 5 << "too many words for two *no* answers";
    QTest::newRow("five and the rest") << 6 << "and 2 more";
  }
  void manyReasonsShowTheFirstFew() {
    QFETCH(int, groups);
    QFETCH(QString, last);
    QStringList words;
    for (char c = 'A'; c < 'A' + groups; ++c) words << QString(2, QChar(c));  // AA, BB, ...
    // The list is typed twice over, so each word is in it 2 times.
    for (const auto& w : words + words) Type(w);
    Answer([](TfrmSuggest& d) { QTest::mouseClick(d.Cancel, Qt::LeftButton); });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    const QStringList why = shown.front().why.split(u'\n');
    QCOMPARE(why.size(), 6);
    QCOMPARE(why.front(), QStringLiteral("AA is in the list 2 times"));
    QCOMPARE(why.back(), last);
    // Each group gives up one repeat, and the limit on *no* answers asks for still more, so the
    // words to drop outnumber the groups.
    QVERIFY(shown.front().words.size() > groups);  // every word to drop is listed, not only the first few
  }

  void listWithATreeOffersOnlyClose_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("status");
    // One word is settled after one question and two after two, so the average is 5/3, shown as
    // 1.7. Two of the three words cost a miss: 2/3, shown as 0.7.
    QTest::newRow("tree") << QStringList{"CAT", "COW", "DOG"}
                          << QStringLiteral("3 words · up to 2 questions, 1.7 on average · up to 1 miss, 0.7 on average");
    // An empty list gets the same dialog as one with a tree, but its status line stays empty.
    QTest::newRow("no words") << QStringList{} << QString();
  }
  void listWithATreeOffersOnlyClose() {
    QFETCH(QStringList, words);
    QFETCH(QString, status);
    for (const auto& w : words) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    const QStringList result = Items(*orvb->OutList);
    QCOMPARE(orvb->StatusLine->text(), status);
    Answer([](TfrmSuggest& d) {
      // With nothing to drop there is no list widget, which is why the hook in Answer() tests the
      // pointer too.
      QVERIFY(!d.DropList);
      QTest::mouseClick(d.Close, Qt::LeftButton);
    });
    Choose(orvb->Data1, orvb->Suggest1);

    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown.front().why, QStringLiteral("The word list has a letter tree; nothing needs to be dropped."));
    QCOMPARE(shown.front().buttons, QStringList{"Close"});
    // Compares directly because the rows give their words in the sorted order the word list shows.
    QCOMPARE(Items(*orvb->wordList), words);
    QCOMPARE(Items(*orvb->OutList), result);
    QCOMPARE(orvb->StatusLine->text(), status);
  }

 private:
  // Lets the next dialog be answered by `answer`, after noting what it shows.
  void Answer(std::function<void(TfrmSuggest&)> answer) {
    // The answer is captured by value, since the hook runs after Answer() has returned.
    TfrmSuggest::testHook = [this, answer](TfrmSuggest& d) {
      // The two empty braces are the offered and the checked words, filled in by the loop below.
      Shown s{d.windowTitle(), d.Why->text(), {}, {}, ButtonTexts(d), d.isModal() || d.windowModality() != Qt::NonModal,
              QGuiApplication::overrideCursor() != nullptr};
      for (int row = 0; d.DropList && row < d.DropList->count(); ++row) {
        const QListWidgetItem* item = d.DropList->item(row);
        s.words << item->text();
        if (item->checkState() == Qt::Checked) s.checked << item->text();
      }
      // Noted before the answer runs, so the record shows the dialog as it came up, not as the
      // answer left it.
      shown.push_back(s);
      answer(d);
    };
  }

  std::unique_ptr<ErrorBoxes> boxes;
  std::unique_ptr<DialogAnswers> dialogs;
  // One entry for each dialog that came up; the tests check for exactly one, which also proves
  // that the hook ran.
  std::vector<Shown> shown;
};

ORVELLA_TEST_MAIN(SuggestTest)
#include "suggest_test.moc"
