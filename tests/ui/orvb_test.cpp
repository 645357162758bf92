/*
 * Drives the main window by mouse, keys, menus and drops, and checks the lists, the session's
 * settings, the files written and the boxes shown. Before each test init clears the stored
 * settings, shows a new window and sets up recorders that answer error boxes, file dialogs and the
 * save question. A test queues its answers before the action that asks for them, and cleanup fails
 * on a dialog or question nobody expected. Tests of remembered settings destroy and create the
 * windows halfway to act out a second run. Tests of ending run the message loop under a watchdog.
 */
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <memory>
#include <random>

#include "ui/listbox.h"
#include "ui/orvb.h"
#include "tree/search.h"
#include "ui/avoid/avoid.h"
#include "ui/misspellings/misspellings.h"
#include "ui/readme/readme.h"
#include "ui/spellings/spellings.h"
#include "ui/tradeoffs/tradeoffs.h"
#include "session/session.h"
#include "session/settings.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::frmReadme;
using orvella::TfrmAvoid;
using orvella::TfrmMisspellings;
using orvella::TfrmSpellings;
using orvella::TfrmTradeoffs;
using orvella::orvb;
using orvella::test::Choose;
using orvella::test::ChooseIn;
using orvella::test::Item;
using orvella::test::DialogAnswers;
using orvella::test::Drop;
using orvella::test::Edit;
using orvella::test::ErrorBoxes;
using orvella::test::Items;
using orvella::test::SaveAnswers;
using orvella::test::Select;
using orvella::test::Type;

namespace {

// Gives the bytes as they are on disk, line ends included. "(missing)" keeps a file that was never
// written apart from an empty one.
QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The result for CAT, COW and DOG. DOG has no C and stands indented below that question as its
// "no"; the "yes" goes on at the same depth with A, where COW says no and CAT, on the last line,
// says yes.
const QStringList kCatCowDog = {"C", "   - DOG", "", "A", "   - COW", "", "- CAT"};

using Answer = SaveAnswers::Answer;

// Writes the bytes unchanged, so tests choose the line ends and code page themselves. The file is
// closed on return and can be loaded at once.
void WriteFile(const QString& fileName, const QByteArray& bytes) {
  QFile out(fileName);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(bytes);
}

// Presses the keys where the focus is, as the user would.
void Keys(QKeyCombination keys) { QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers()); }

}  // namespace

// The slots share the recorders and the folder declared at the end of the class, which init makes
// anew, so no test depends on another.
class OrvbTest : public QObject {
  Q_OBJECT

 private slots:
  // The settings are cleared before the window exists, because a new window takes its menu choices
  // from them.
  void init() {
    orvella::StoredSettings().clear();  // every test starts from the defaults
    QVERIFY(orvella::test::ShowMainWindow());
    boxes = std::make_unique<ErrorBoxes>();
    dialogs = std::make_unique<DialogAnswers>();
    dir = std::make_unique<QTemporaryDir>();
    questions = std::make_unique<SaveAnswers>();
  }
  // The recorders are asked for surprises before they go. Error boxes are not checked here: a test
  // that must not cause one looks at boxes->shown itself. The folder and its files go with dir.
  void cleanup() {
    QCOMPARE(dialogs->unexpected, 0);
    QCOMPARE(questions->unexpected, 0);
    questions.reset();
    dir.reset();
    dialogs.reset();
    boxes.reset();
    Application::Instance().DestroyForms();
  }

  // --- the window as it opens ---

  void opensAloneWithTheFocusInTheEditBox() {
    // The read-me window exists from the start and is merely hidden, so Help, About has nothing to
    // create.
    QVERIFY(frmReadme);
    QVERIFY(!frmReadme->isVisible());
    QCOMPARE(QApplication::focusWidget(), orvb->edWord);
    QCOMPARE(orvb->windowTitle(), QStringLiteral("Orvella Builder 1.0"));
    QCOMPARE(Application::Instance().Title(), QStringLiteral("Orvella Program"));
    QCOMPARE(orvb->frameGeometry(), QRect(200, 122, 435, 437));
    QCOMPARE(orvb->font().pointSize(), 8);
  }

  // Add is drawn as the default button, and no other is.
  void addIsShownAsTheDefaultButton() {
    for (auto* button : orvb->scroller->widget()->findChildren<QPushButton*>())
      QCOMPARE(button->isDefault(), button == orvb->Add);
  }

  void clientAreaScrollsOverAFixedRange() {
    // The content is much larger than the window, which is 435 by 437, so both scroll bars are
    // needed from the start.
    QCOMPARE(orvb->scroller->widget()->size(), QSize(1200, 2000));
    QVERIFY(orvb->scroller->horizontalScrollBar()->isVisible());
    QVERIFY(orvb->scroller->verticalScrollBar()->isVisible());
    orvb->scroller->verticalScrollBar()->setValue(100);
    // Add sits at (312, 40) on the content. Scrolled down by 100 it is at y = -60 of the viewport,
    // and x stays as it was.
    QCOMPARE(orvb->Add->mapTo(orvb->scroller->viewport(), QPoint()), QPoint(312, 40 - 100));
  }

  void controlsSitWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    // The bounds are relative to the scrolled content, not to the window.
    QTest::addColumn<QRect>("bounds");
    // Compared for buttons and labels alone, so the empty captions of the edit box and the lists
    // are not checked.
    QTest::addColumn<QString>("caption");
    QTest::newRow("Word") << "Word" << QRect(16, 24, 49, 21) << "Word";
    QTest::newRow("edWord") << "edWord" << QRect(72, 24, 209, 21) << "";
    QTest::newRow("wordList") << "wordList" << QRect(16, 56, 265, 121) << "";
    QTest::newRow("OutList") << "OutList" << QRect(16, 184, 265, 169) << "";
    QTest::newRow("Add") << "Add" << QRect(312, 40, 75, 25) << "&Add";
    QTest::newRow("Button1") << "Button1" << QRect(312, 72, 75, 25) << "&Change";
    QTest::newRow("Delete") << "Delete" << QRect(312, 104, 75, 25) << "&Delete";
    QTest::newRow("Save") << "Save" << QRect(312, 136, 75, 25) << "&Save";
    QTest::newRow("Load") << "Load" << QRect(312, 168, 75, 25) << "&Load";
    QTest::newRow("Build") << "Build" << QRect(312, 208, 75, 25) << "&Build";
    QTest::newRow("SaveResult") << "SaveResult" << QRect(312, 240, 75, 25) << "SaveResult";
    QTest::newRow("Button3") << "Button3" << QRect(312, 320, 75, 25) << "Clea&r Words";
  }
  void controlsSitWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    auto* control = orvb->findChild<QWidget*>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QCOMPARE(control->geometry(), bounds);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
    if (auto* list = qobject_cast<orvella::ListBox*>(control)) {
      orvb->session->Add(QStringLiteral("x"));
      orvb->session->Build();  // an entry in either list
      // A row has no height to measure until the list has an entry, hence the word and the build
      // above.
      QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 13);
    }
  }

  void tabGoesThroughTheControlsInOrder() {
    // Starts at the word list, and the eleventh Tab must come back to it, so the eleven controls
    // form one closed ring.
    orvb->wordList->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 11; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"wordList", "edWord", "Add", "Delete", "Build", "Save", "Load", "Button1",
                                   "OutList", "Button3", "SaveResult", "wordList"}));
  }

  void menuHasItsItems() {
    // Turns a menu into one string: its name and title, then name and text of each item, with "-"
    // for a separator. One comparison so covers names, order, texts and access keys.
    const auto describe = [](QMenu* menu) {
      QStringList items{menu->objectName() + ' ' + menu->title()};
      for (QAction* a : menu->actions()) {
        // A submenu is named by its menu object and a plain item by its action.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        items << name + ' ' + (a->isSeparator() ? "-" : a->text());
      }
      return items.join(u'|');
    };
    QCOMPARE(orvb->MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    QStringList menus;
    for (QAction* a : orvb->MainMenu1->actions()) menus << describe(a->menu());
    QCOMPARE(menus, (QStringList{"FIle1 &File|Open1 &Open|Save1 &Save|Export1 Export for &phone…|N1 -|End1 &End",
                                 "Data1 &Words|Add1 &Add|Delete1 &Delete|N2 -|Save2 &Build|Suggest1 S&uggest…|N3 "
                                 "-|Misses1 &Misses|Goal1 &Goal|Slips1 S&lips|Questions1 &Questions|Variants1 "
                                 "Spelling &variants|Weights1 &Weights|Fixed1 &Fixed sequence|Avoid1 &Avoid letters…|"
                                 "Tradeoffs1 &Trade-offs…|N4 -|Chart1 &Chart…|Rehearse1 &Rehearse…|Spellings1 Check "
                                 "s&pellings…|Misspellings1 Likely m&isspellings…|N5 "
                                 "-|Undo1 U&ndo|Redo1 R&edo",
                                 "Help1 &Help|About1 &About"}));
    QStringList kinds;
    for (QAction* a : orvb->Questions1->actions()) kinds << a->text() + (a->isChecked() ? " (checked)" : "");
    QCOMPARE(kinds, (QStringList{"&Contains the letter (checked)", "&First letter", "&Last letter", "&Second letter",
                                 "&Double letter"}));
  }

  // --- editing the word list ---

  void enterAddsTheWordInSortedPlace() {
    for (auto w : {"BOB", "alice", "Carl"}) Type(w);
    // The order ignores case: by byte value BOB and Carl would come before alice.
    QCOMPARE(Items(*orvb->wordList), (QStringList{"alice", "BOB", "Carl"}));
    QVERIFY(orvb->edWord->text().isEmpty());
    Type("");
    Type("alice");
    // An empty entry is a word like another and sorts first, and a second "alice" is kept.
    QCOMPARE(Items(*orvb->wordList), (QStringList{"", "alice", "alice", "BOB", "Carl"}));
  }

  // A plain Enter runs Add, or the button that has the focus.
  void enterRunsTheDefaultButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("modifiers");
    // "words" and "edit" are the list and the edit box afterwards. The list starts as x and y with
    // x selected, and the edit box holds "new".
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("edit");
    QTest::newRow("edit box") << "edWord" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("keypad Enter") << "edWord" << int(Qt::KeypadModifier) << QStringList{"new", "x", "y"} << "";
    QTest::newRow("word list") << "wordList" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("result list") << "OutList" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("Add") << "Add" << 0 << QStringList{"new", "x", "y"} << "";
    // With the focus on Delete or Change, Enter runs that button: x goes or becomes "new", and the
    // edit box keeps its text. Add, in contrast, empties it.
    QTest::newRow("Delete") << "Delete" << 0 << QStringList{"y"} << "new";
    QTest::newRow("Change") << "Button1" << 0 << QStringList{"new", "y"} << "new";
    // With Shift or Ctrl, Enter is not a plain Enter and must change nothing.
    QTest::newRow("Shift+Enter") << "edWord" << int(Qt::ShiftModifier) << QStringList{"x", "y"} << "new";
    QTest::newRow("Ctrl+Enter") << "edWord" << int(Qt::ControlModifier) << QStringList{"x", "y"} << "new";
  }
  void enterRunsTheDefaultButton() {
    QFETCH(QString, focus);
    QFETCH(int, modifiers);
    QFETCH(QStringList, words);
    QFETCH(QString, edit);
    Type("x");
    Type("y");
    Select(0);
    // The text is set after the selection, because selecting an entry copies it into the edit box
    // and would overwrite it.
    Edit("new");
    auto* target = orvb->findChild<QWidget*>(focus);
    target->setFocus();
    // Qt has two codes: Key_Enter for the keypad and Key_Return for the main key.
    const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
    QTest::keyClick(target, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Items(*orvb->wordList), words);
    QCOMPARE(orvb->edWord->text(), edit);
  }

  void selectingCopiesTheEntryIntoTheEditBox() {
    for (auto w : {"a", "b", "c"}) Type(w);
    Select(1);
    QCOMPARE(orvb->edWord->text(), QStringLiteral("b"));
    QTest::keyClick(orvb->wordList, Qt::Key_Down);
    QCOMPARE(orvb->edWord->text(), QStringLiteral("c"));
  }

  void changeReplacesInPlace() {
    for (auto w : {"BOB", "alice", "Carl"}) Type(w);
    // The list is sorted, so index 1 is BOB, not the second word typed.
    Select(1);
    Edit("zed");
    QTest::mouseClick(orvb->Button1, Qt::LeftButton);
    // The new text takes the place of the old one without sorting: "zed" stays before "Carl".
    QCOMPARE(Items(*orvb->wordList), (QStringList{"alice", "zed", "Carl"}));
    QCOMPARE(orvb->edWord->text(), QStringLiteral("zed"));
  }

  void deleteRemovesTheSelectedEntry() {
    for (auto w : {"a", "b", "c"}) Type(w);
    Select(1);
    // Text that differs from the selected entry shows that Delete leaves the edit box alone.
    Edit("kept");
    QTest::mouseClick(orvb->Delete, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"a", "c"}));
    QCOMPARE(orvb->edWord->text(), QStringLiteral("kept"));
    QTest::mouseClick(orvb->Delete, Qt::LeftButton);  // nothing selected now
    QCOMPARE(Items(*orvb->wordList), (QStringList{"a", "c"}));
  }

  void changeAndDeleteWithNothingSelectedDoNothing() {
    for (auto w : {"a", "b"}) Type(w);
    Edit("zed");
    QTest::mouseClick(orvb->Button1, Qt::LeftButton);
    QTest::mouseClick(orvb->Delete, Qt::LeftButton);
    Choose(orvb->Data1, orvb->Delete1);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"a", "b"}));
    QCOMPARE(orvb->edWord->text(), QStringLiteral("zed"));
    // Nothing selected is no error either: neither the buttons nor the menu item shows a box.
    QVERIFY(boxes->shown.empty());
  }

  void wordsMenuAddsAndDeletes() {
    Edit("b");
    Choose(orvb->Data1, orvb->Add1);
    Edit("a");
    Choose(orvb->Data1, orvb->Add1);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"a", "b"}));
    // "b" was typed first but sorts second, so it is the one deleted.
    Select(1);
    Choose(orvb->Data1, orvb->Delete1);
    QCOMPARE(Items(*orvb->wordList), QStringList{"a"});
  }

  void clearWordsEmptiesBothLists() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    Edit("kept");
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    QCOMPARE(orvb->wordList->Count(), 0);
    QCOMPARE(orvb->OutList->Count(), 0);
    // Clear Words empties the two lists and leaves the edit box as it was.
    QCOMPARE(orvb->edWord->text(), QStringLiteral("kept"));
  }

  // A character Windows-1252 lacks: the list refuses it, the box names it.
  void refusedEntryStaysInTheEditBox() {
    Type("a");
    Type(QStringLiteral("Pāli"));
    QCOMPARE(Items(*orvb->wordList), QStringList{"a"});
    // Add normally empties the edit box. After a refusal the text stays, so the user can correct
    // it.
    QCOMPARE(orvb->edWord->text(), QStringLiteral("Pāli"));
    Select(0);
    Edit(QStringLiteral("Ōm"));
    // Change is refused in the same way as Add, and the selected entry keeps its old text.
    QTest::mouseClick(orvb->Button1, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), QStringList{"a"});

    QCOMPARE(boxes->shown.size(), 2u);
    // The message quotes the one character that cannot be stored, not the whole word.
    QVERIFY2(boxes->shown[0].text.contains(QStringLiteral("\"ā\"")), qPrintable(boxes->shown[0].text));
    QVERIFY2(boxes->shown[1].text.contains(QStringLiteral("\"Ō\"")), qPrintable(boxes->shown[1].text));
    QVERIFY(boxes->shown[0].text.endsWith(u'.'));
  }

  // Each row breaks the text in another way, and in each the part after the break must be dropped
  // and not joined to CAT.
  void pastedTextStopsAtItsFirstLine_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("LF") << QStringLiteral("CAT\nDOG");
    QTest::newRow("CR LF") << QStringLiteral("CAT\r\nDOG");
    QTest::newRow("NUL") << QStringLiteral("CAT") + QChar(0) + QStringLiteral("DOG");
  }
  void pastedTextStopsAtItsFirstLine() {
    QFETCH(QString, pasted);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(orvb->edWord, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(orvb->edWord->text(), QStringLiteral("CAT"));
    // The word is also added, to show that the dropped part does not reach the list by way of the
    // edit box.
    QTest::keyClick(orvb->edWord, Qt::Key_Return);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
  }

  // --- Build ---

  void buildShowsTheLetterTree() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QCOMPARE(Items(*orvb->OutList), kCatCowDog);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);  // replaces, does not add
    QCOMPARE(Items(*orvb->OutList), kCatCowDog);
  }

  void buildRunsFromKeyAndMenu() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::keyClick(orvb->edWord, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(Items(*orvb->OutList), kCatCowDog);
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    // Each of these words has a letter of its own, so a question can settle one word at a time.
    // The last word needs three times "no", more than the two misses allowed by default.
    for (auto w : {"A", "B", "C", "D"}) Type(w);
    Choose(orvb->Data1, orvb->Save2);
    QCOMPARE(Items(*orvb->OutList), QStringList{"No Solution found!"});
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);  // the wait cursor is gone
  }

  // --- questions, variants and avoided letters ---

  // The kinds of question and the variants are chosen in the Words menu and
  // the tree on show follows; the last kind cannot be taken away.
  void questionsAndVariantsBuildTheirTree() {
    for (auto w : {"NO", "ON"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // NO and ON consist of the same letters, and by default the one question asked is whether a
    // letter is contained.
    QCOMPARE(Items(*orvb->OutList), QStringList{"No Solution found!"});
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    // A tree had been asked for already, so turning on first letters builds again without a click
    // on Build. ON does not start with N and stands below the question; NO is the "yes".
    QCOMPARE(Items(*orvb->OutList), (QStringList{"first N", "   - ON", "", "- NO"}));
    // The setting is a set of bits, one for each kind, and choosing First adds its bit to that of
    // Contains.
    QCOMPARE(orvb->session->CurrentSettings().asking.kinds, orvella::kContainsOnly | orvella::KindBit(orvella::Kind::First));
    orvb->Questions1->actions().at(0)->trigger();
    // Contains went off on the line before, so this would take away the last kind. The box appears
    // and the menu item is checked again.
    orvb->Questions1->actions().at(1)->trigger();  // none left: refused, and shown again as it was
    QCOMPARE(boxes->shown.size(), 1u);
    QCOMPARE(boxes->shown[0].text, QStringLiteral("At least one kind of question must be asked."));
    QVERIFY(orvb->Questions1->actions().at(1)->isChecked());

    // Only first letters now: AB and its variant AC share one.
    Type("AB|AC");
    orvb->Variants1->trigger();
    QVERIFY(orvb->session->CurrentSettings().variants);
    // The "yes" to first A is AB on the last line, where both of its spellings end. The "no" goes
    // on to first n, which parts NO from ON.
    QCOMPARE(Items(*orvb->OutList), (QStringList{"first A", "   first n", "      - ON", "", "   - NO", "", "- AB"}));
  }

  // Avoid letters… sets the letters its dialog gives; Trade-offs… sets and
  // builds the cell chosen there.
  void avoidedLettersAndTradeoffsComeFromTheirDialogs() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    TfrmAvoid::testHook = [](TfrmAvoid& dialog) {
      dialog.Letters->setText(QStringLiteral("c"));
      dialog.OK->click();
    };
    orvb->Avoid1->trigger();
    // cleanup does not reset the hooks of these dialogs, so each test takes its own away, or it
    // would answer the dialog in a later test.
    TfrmAvoid::testHook = nullptr;
    // The letter was typed in lower case and is kept in upper case.
    QCOMPARE(orvb->session->CurrentSettings().asking.avoid, std::string("C"));
    TfrmTradeoffs::testHook = [](TfrmTradeoffs& dialog) {
      dialog.Table->setCurrentCell(1, 4);  // one miss, fewest questions
      dialog.Build->click();
    };
    orvb->Tradeoffs1->trigger();
    TfrmTradeoffs::testHook = nullptr;
    // The chosen cell must reach the session's settings and also move the check mark in the menu.
    QCOMPARE(orvb->session->CurrentSettings().misses, 1);
    QCOMPARE(orvb->session->CurrentSettings().goal, orvella::Goal::FewestQuestions);
    QCOMPARE(orvb->MissesGroup->checkedAction()->text(), QStringLiteral("1"));
    // Build in the main window was never clicked, so a filled result shows that the choice built
    // its tree itself.
    QVERIFY(!Items(*orvb->OutList).isEmpty());
    // A question line starts with its letter and a leaf with a dash, so the leaves CAT and COW do
    // not count as a question about C.
    for (const auto& line : Items(*orvb->OutList)) QVERIFY2(!line.trimmed().startsWith(u'C'), qPrintable(line));
  }

  // A row whose search ran out of its work is unsettled, never "no": 300
  // random words of 100 to 150 bytes settle up to 3 misses (no tree) and
  // 5 (a tree), not 4.
  void tradeoffsShowAnUnsettledRowAsSuch() {
    // The seed is fixed, and the standard lays down the numbers mt19937 gives, so the list is the
    // same in each run.
    std::mt19937 random(5);
    QByteArray list;
    for (int w = 0; w < 300; ++w) {
      // random() % 51 is 0 to 50, which makes the length 100 to 150.
      for (int n = 100 + int(random() % 51); n > 0; --n) {
        char c;
        // 1 + random() % 255 is 1 to 255, so a NUL cannot occur. Line ends are drawn again, since
        // they would cut one word into two.
        do c = static_cast<char>(1 + random() % 255);
        while (c == '\n' || c == '\r');
        list += c;
      }
      list += '\n';
    }
    const QString file = dir->filePath(QStringLiteral("hard.txt"));
    WriteFile(file, list);
    // Goes straight to the session, without the open dialog and without a question.
    orvb->session->Load(file.toStdU16String());
    QStringList trees;
    TfrmTradeoffs::testHook = [&](TfrmTradeoffs& dialog) {
      // Column 1 says for each number of misses, from 0 in the first row, whether there is a tree.
      for (int r = 0; r < dialog.Table->rowCount(); ++r) trees << dialog.Table->item(r, 1)->text();
      dialog.Close->click();
    };
    orvb->Tradeoffs1->trigger();
    TfrmTradeoffs::testHook = nullptr;
    // Row 4 shows "?" between "no" and "yes": a row that was not settled does not stop the one
    // after it.
    QCOMPARE(trees, (QStringList{"no", "no", "no", "no", "?", "yes"}));
  }

  // The spelling check names the variants the words' own tree loses; the
  // likely misspellings checked come in as variants.
  void spellingsAndMisspellingsUseTheList() {
    for (auto w : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra|Lybra", "Scorpio"}) Type(w);
    QStringList astray;
    TfrmSpellings::testHook = [&](TfrmSpellings& dialog) {
      // The list of lost variants may be null, so the condition tests the pointer before it asks
      // for the count.
      for (int i = 0; dialog.AstrayList && i < dialog.AstrayList->count(); ++i) astray << dialog.AstrayList->item(i)->text();
      dialog.Close->click();
    };
    orvb->Spellings1->trigger();
    TfrmSpellings::testHook = nullptr;
    // Lybra is the one variant in the list, so no other line can be right.
    QCOMPARE(astray.size(), 1);
    QVERIFY2(astray[0].startsWith(QStringLiteral("Lybra")), qPrintable(astray[0]));
    TfrmMisspellings::testHook = [](TfrmMisspellings& dialog) { dialog.AddChecked->click(); };
    orvb->Misspellings1->trigger();
    TfrmMisspellings::testHook = nullptr;
    // Adding misspellings also turns the variants on; nothing earlier in this test did.
    QVERIFY(orvb->session->CurrentSettings().variants);
    // The checked candidates are joined to their word with "|", the way a user types variants.
    QVERIFY(Items(*orvb->wordList).contains(QStringLiteral("Scorpio|Scorpyo|Skorpio|Zcorpio")));
  }

  void exportWritesThePhonePage() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    const QString file = dir->filePath(QStringLiteral("cats.html"));
    dialogs->answers = {file};
    orvb->Export1->trigger();
    QCOMPARE(dialogs->shown.back().filters, QStringList{"*.html"});
    // The page carries the tree as JSON, so the word can be looked for as a quoted value.
    QVERIFY(Contents(file).contains("\"word\":\"DOG\""));
  }

  // File › Export for phone… writes the page of the tree the settings build:
  // its questions keep their kinds, and every spelling's answers lead to a
  // leaf of its word.
  void exportedPageKeepsKindsAndSpellings() {
    // XNO and NOX belong to ON but hold the letters of NO as well, so a page that mixed up its
    // kinds or spellings would lead them to the wrong word.
    for (auto w : {"NO", "ON|XNO|NOX", "AB|AC", "ABC"}) Type(w);
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    orvb->Variants1->trigger();
    const QString file = dir->filePath(QStringLiteral("kinds.html"));
    dialogs->answers = {file};
    orvb->Export1->trigger();
    const QByteArray html = Contents(file);
    // The marker id="tree"> is 10 characters long, so open is where the JSON begins; it ends at
    // the next closing script tag.
    const qsizetype open = html.indexOf("id=\"tree\">") + 10;
    const auto doc = QJsonDocument::fromJson(html.mid(open, html.indexOf("</script>", open) - open)).object();
    QVERIFY(doc.value("found").toBool());
    // Each spelling walked by its own answers, as a spectator would give them.
    QSet<QString> kinds;
    // Answers one question of the page for one spelling and notes the kind. A kind other than
    // "first" is treated as "contains"; the check of kinds at the end makes sure that no third one
    // came up.
    const auto answers = [&kinds](const QString& spelling, const QJsonObject& q) {
      const QString letter = q.value("ask").toString();
      const QString kind = q.value("kind").toString();
      kinds << kind;
      return kind == "first" ? spelling.startsWith(letter, Qt::CaseInsensitive)
                             : spelling.contains(letter, Qt::CaseInsensitive);
    };
    QStringList reached;
    for (const QString spelling : {"NO", "ON", "XNO", "NOX", "AB", "AC", "ABC"}) {
      // Starts again at the root for each spelling and follows "yes" or "no" until a node has a
      // "word", which makes it a leaf.
      QJsonObject node = doc.value("tree").toObject();
      while (!node.contains("word")) node = node.value(answers(spelling, node) ? "yes" : "no").toObject();
      reached << spelling + " " + node.value("word").toString();
    }
    // Each line is the spelling and the word reached: XNO and NOX must end at ON, and AC at AB.
    QCOMPARE(reached, (QStringList{"NO NO", "ON ON", "XNO ON", "NOX ON", "AB AB", "AC AB", "ABC ABC"}));
    QCOMPARE(kinds, (QSet<QString>{"contains", "first"}));
  }

  // --- misses and goal ---

  void settingsStartAtTwoMissesAndTheFirstLetter() {
    QCOMPARE(orvb->MissesGroup->checkedAction()->text(), QStringLiteral("2"));
    QCOMPARE(orvb->GoalGroup->checkedAction()->text(), QStringLiteral("First ranked letter"));
    QStringList misses, goals;
    for (QAction* a : orvb->Misses1->actions()) misses << a->text();
    for (QAction* a : orvb->Goal1->actions()) goals << a->text();
    QCOMPARE(misses, (QStringList{"0", "1", "2", "3", "4", "5"}));
    // The order matters, because chosenSettingsBuildTheirTree turns a position in this list into a
    // Goal.
    QCOMPARE(goals, (QStringList{"First ranked letter", "Fewest misses", "Fewest questions", "Early hits"}));
    QStringList slips;
    for (QAction* a : orvb->Slips1->actions()) slips << a->text() + (a->isChecked() ? " (checked)" : "");
    QCOMPARE(slips, (QStringList{"None (checked)", "One overlooked letter", "One wrong answer"}));
    QVERIFY(orvb->Weights1->isCheckable() && !orvb->Weights1->isChecked());
    QVERIFY(orvb->Fixed1->isCheckable() && !orvb->Fixed1->isChecked());
  }

  // Slips, weights and early hits come from the Words
  // menu, by their access keys, and are remembered; the tree and the status
  // follow them; a list whose weights cannot be read keeps Weights off.
  void slipsWeightsAndTheSequenceFromTheWordsMenu() {
    for (auto w : {"CAT", "DOG", "COW"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    ChooseIn(orvb->Data1, orvb->Slips1, Item(orvb->Slips1, QStringLiteral("One overlooked letter")));
    QCOMPARE(orvb->session->CurrentSettings().slip, orvella::Slip::Overlooked);
    // With one overlooked letter allowed, CAT gets a second leaf for the player who overlooks its
    // C. The leaf names that letter.
    QVERIFY(Items(*orvb->OutList).contains(QStringLiteral("      - CAT (slip: C)")));
    QVERIFY2(orvb->StatusLine->text().endsWith(QStringLiteral("with a slip up to 4 questions and 3 misses")),
             qPrintable(orvb->StatusLine->text()));
    ChooseIn(orvb->Data1, orvb->Goal1, Item(orvb->Goal1, QStringLiteral("Early hits")));
    QCOMPARE(orvb->session->CurrentSettings().goal, orvella::Goal::EarlyHits);

    // While weights are off, "*0" is just part of the word and is accepted. Turning them on makes
    // it a weight, and 0 is refused.
    Type("EMU *0");
    orvb->Weights1->trigger();
    QCOMPARE(boxes->shown.size(), 1u);
    // EMU sorts after CAT, COW and DOG, so it is entry 4, and the message counts from 1.
    QVERIFY2(boxes->shown[0].text.startsWith(QStringLiteral("line 4: the weight after * must be")),
             qPrintable(boxes->shown[0].text));
    // After the refusal neither the menu item nor the setting may stay on.
    QVERIFY(!orvb->Weights1->isChecked());
    QVERIFY(!orvb->session->CurrentSettings().weights);
    // Select counts from 0, so 3 is the fourth entry, the one with the bad weight. Once it is gone
    // the weights can be turned on.
    Select(3);
    QTest::mouseClick(orvb->Delete, Qt::LeftButton);
    orvb->Weights1->trigger();
    QVERIFY(orvb->session->CurrentSettings().weights);
    QVERIFY2(orvb->StatusLine->text().contains(QStringLiteral("by weight")), qPrintable(orvb->StatusLine->text()));

    // Destroys the windows and creates them anew, as a second run would. The choices now come from
    // the stored settings; the words are gone and are typed again further down.
    Application::Instance().DestroyForms();
    orvella::CreateWindows(Application::Instance());
    QCOMPARE(orvb->SlipsGroup->checkedAction()->text(), QStringLiteral("One overlooked letter"));
    QCOMPARE(orvb->GoalGroup->checkedAction()->text(), QStringLiteral("Early hits"));
    QVERIFY(orvb->Weights1->isChecked());

    // A fixed sequence by its access key: the slip goes back to none, and
    // the status names the sequence; a slip chosen again ends it.
    QVERIFY(orvella::test::ShowMainWindow());
    for (auto w : {"CAT", "DOG", "COW"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QTest::mouseClick(orvb->MainMenu1, Qt::LeftButton, {},
                      orvb->MainMenu1->actionGeometry(orvb->Data1->menuAction()).center());
    // The menu must be on screen before it can take the key f, the access key of Fixed sequence.
    QVERIFY(QTest::qWaitForWindowExposed(orvb->Data1));
    QTest::keyClick(orvb->Data1, 'f');
    QVERIFY(orvb->session->CurrentSettings().fixed);
    // A slip and a fixed sequence exclude each other: turning on the one turns off the other, in
    // both directions.
    QCOMPARE(orvb->SlipsGroup->checkedAction()->text(), QStringLiteral("None"));
    QVERIFY2(orvb->StatusLine->text().contains(QStringLiteral("\u00B7 fixed sequence ")), qPrintable(orvb->StatusLine->text()));
    Application::Instance().DestroyForms();
    orvella::CreateWindows(Application::Instance());
    QVERIFY(orvella::test::ShowMainWindow());
    // The fixed sequence is remembered as well, and the slip that had been stored before it does
    // not come back.
    QVERIFY(orvb->Fixed1->isChecked());
    ChooseIn(orvb->Data1, orvb->Slips1, Item(orvb->Slips1, QStringLiteral("One wrong answer")));
    QVERIFY(!orvb->Fixed1->isChecked());
    QVERIFY(!orvb->session->CurrentSettings().fixed);
  }

  // Build shows the tree of the chosen settings; choosing builds again.
  void chosenSettingsBuildTheirTree_data() {
    QTest::addColumn<QString>("misses");
    QTest::addColumn<QString>("goal");
    // The numbers behind the menu texts, written out in the rows so that the expected tree does
    // not depend on the menu.
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("goalIndex");
    QTest::newRow("three misses") << "3" << "First ranked letter" << 3 << 0;
    QTest::newRow("fewest questions") << "3" << "Fewest questions" << 3 << 2;
  }
  void chosenSettingsBuildTheirTree() {
    QFETCH(QString, misses);
    QFETCH(QString, goal);
    QFETCH(int, allowance);
    QFETCH(int, goalIndex);
    const QStringList words{"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO"};
    orvella::LineList list;
    for (const auto& w : words) {
      Type(w);
      list.push_back(w.toStdString());
    }
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QList<orvella::BuiltTree> built;
    // Connected after the first build, so what is collected comes from the choices below. The last
    // tree must carry both of them.
    connect(orvb->session, &orvella::Session::Built, this, [&](const orvella::BuiltTree& t) { built << t; });
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, misses));
    ChooseIn(orvb->Data1, orvb->Goal1, Item(orvb->Goal1, goal));

    // The expected lines come from calling the solver directly with the same words and settings,
    // so the test compares the window with the core and not with a fixed text.
    const auto expected =
        orvella::Solve(list, {.misses = allowance, .goal = static_cast<orvella::Goal>(goalIndex)});
    QStringList lines;
    for (const auto& l : orvella::ResultLines(list, expected)) lines << QString::fromStdString(l);
    QCOMPARE(Items(*orvb->OutList), lines);
    QVERIFY(!built.isEmpty());
    QCOMPARE(built.back().settings.misses, allowance);
    QCOMPARE(static_cast<int>(built.back().settings.goal), goalIndex);
    QCOMPARE(built.back().words.size(), list.size());
  }

  void settingsAreRememberedBetweenRuns() {
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, QStringLiteral("1")));
    ChooseIn(orvb->Data1, orvb->Goal1, Item(orvb->Goal1, QStringLiteral("Fewest questions")));
    QVERIFY(orvb->OutList->Count() == 0);  // nothing was built, so nothing is built now
    // Settings are stored when they are chosen, without a build or a save, so destroying the
    // windows loses nothing.
    Application::Instance().DestroyForms();
    orvella::CreateWindows(Application::Instance());
    QCOMPARE(orvb->MissesGroup->checkedAction()->text(), QStringLiteral("1"));
    QCOMPARE(orvb->GoalGroup->checkedAction()->text(), QStringLiteral("Fewest questions"));
    for (auto w : {"A", "B", "C"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // With one miss allowed, A, B and C have no tree: whichever word is asked about last has had
    // "no" twice.
    QCOMPARE(Items(*orvb->OutList), QStringList{"No Solution found!"});  // three words need two misses
  }

  // --- files ---

  void saveThenLoadGivesTheSameWords() {
    // The words cover an umlaut, the euro sign, an empty entry and two that differ in case alone.
    for (auto w : {"Müller", "", "€uro", "zebra", "Zebra"}) Type(QString::fromUtf8(w));
    const QStringList words = Items(*orvb->wordList);
    const QString file = dir->filePath(QStringLiteral("words.txt"));
    dialogs->answers = {file, file};

    QTest::mouseClick(orvb->Save, Qt::LeftButton);
    // One byte for each character, \x80 for the euro sign and \xFC for ü, with CR LF after each
    // word. The empty entry comes first as a bare line end.
    QCOMPARE(Contents(file), QByteArray("\r\n\x80uro\r\nM\xFCller\r\nzebra\r\nZebra\r\n"));
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    // Clearing and typing change the list after it was saved, so Load asks about the changes, and
    // the answer is queued before the click.
    Type("other");
    questions->answers = {Answer::Discard};
    QTest::mouseClick(orvb->Load, Qt::LeftButton);
    // The loaded words replace "other" and are not added to it.
    QCOMPARE(Items(*orvb->wordList), words);
    QVERIFY(boxes->shown.empty());
  }

  // Save and SaveResult each offer the name confirmed last in their own
  // dialog; the open dialog keeps its own.
  void dialogsRememberTheirNames() {
    const QString words = dir->filePath(QStringLiteral("words.txt"));
    const QString result = dir->filePath(QStringLiteral("result.txt"));
    // Two names are confirmed, then three dialogs are cancelled, just to see which name each of
    // them offers.
    dialogs->answers = {words, result, std::nullopt, std::nullopt, std::nullopt};
    // Saves once by the menu and later by the button. The button then offers the menu's name, so
    // both share one dialog.
    Choose(orvb->FIle1, orvb->Save1);
    QTest::mouseClick(orvb->SaveResult, Qt::LeftButton);
    QTest::mouseClick(orvb->Save, Qt::LeftButton);
    QTest::mouseClick(orvb->SaveResult, Qt::LeftButton);
    QTest::mouseClick(orvb->Load, Qt::LeftButton);

    QCOMPARE(dialogs->shown.size(), 5u);
    const auto& s = dialogs->shown;
    for (int i : {0, 1}) {
      QCOMPARE(s[i].mode, QFileDialog::AcceptSave);
      QCOMPARE(s[i].filters, QStringList{"*.txt"});
      QVERIFY(s[i].offered.isEmpty());
    }
    QCOMPARE(s[2].offered, words);
    QCOMPARE(s[3].offered, result);
    QCOMPARE(s[4].mode, QFileDialog::AcceptOpen);
    // The open dialog offers nothing, although two names were confirmed for saving.
    QVERIFY(s[4].offered.isEmpty());
  }

  void cancelledDialogsChangeNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Load") << "Load";
    QTest::newRow("File, Open") << "Open1";
    QTest::newRow("Save") << "Save";
    QTest::newRow("File, Save") << "Save1";
    QTest::newRow("SaveResult") << "SaveResult";
  }
  void cancelledDialogsChangeNothing() {
    QFETCH(QString, command);
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    dialogs->answers = {std::nullopt};
    // The typed words are unsaved changes, so loading asks about them before its dialog opens.
    // Saving does not ask.
    if (command == "Load" || command == "Open1") questions->answers = {Answer::Discard};
    // The command is the name of a button or of an item in the File menu. When no button has that
    // name, the pointer is null and the menu is used.
    if (auto* button = orvb->findChild<QPushButton*>(command))
      QTest::mouseClick(button, Qt::LeftButton);
    else
      Choose(orvb->FIle1, orvb->findChild<QAction*>(command));
    QCOMPARE(dialogs->shown.size(), 1u);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "COW", "DOG"}));
    QCOMPARE(Items(*orvb->OutList), kCatCowDog);
    // The folder is still empty, so a cancelled save has written nothing.
    QVERIFY(QDir(dir->path()).isEmpty());
    QVERIFY(boxes->shown.empty());
  }

  void loadOfAMissingFileShowsTheErrorBox() {
    for (auto w : {"CAT", "COW"}) Type(w);
    const QString missing = dir->filePath(QStringLiteral("missing.txt"));
    dialogs->answers = {missing};
    // The user agrees to lose the changes, yet the words must stay, because the file that should
    // replace them cannot be read.
    questions->answers = {Answer::Discard};
    QTest::mouseClick(orvb->Load, Qt::LeftButton);

    QCOMPARE(boxes->shown.size(), 1u);
    const auto& box = boxes->shown.front();
    QCOMPARE(box.caption, QStringLiteral("Orvella Program"));
    QCOMPARE(box.text, QStringLiteral("Kann Datei %1 nicht öffnen.").arg(missing));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The box belongs to the main window, not to the dialog that gave the name.
    QCOMPARE(box.owner.data(), orvb);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "COW"}));
    Type("EMU");  // and the program goes on
    QCOMPARE(orvb->wordList->Count(), 3);
  }

  void saveWhereNoFileCanBeCreatedShowsTheErrorBox() {
    Type("CAT");
    // The folders in this name do not exist, and saving must report that and not create them.
    const QString nowhere = dir->filePath(QStringLiteral("no/such/dir/words.txt"));
    dialogs->answers = {nowhere};
    QTest::mouseClick(orvb->Save, Qt::LeftButton);
    QCOMPARE(boxes->shown.size(), 1u);
    QCOMPARE(boxes->shown.front().text, QStringLiteral("Kann Datei %1 nicht erstellen.").arg(nowhere));
    QVERIFY(QDir(dir->path()).isEmpty());
  }

  // --- access keys ---

  void altKeysRunTheButtons_data() {
    QTest::addColumn<int>("key");
    // The list starts as x and y with x selected and "new" in the edit box, so adding, changing
    // and deleting each leave a different list.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("dialogsShown");
    QTest::newRow("Alt+A adds") << int(Qt::Key_A) << QStringList{"new", "x", "y"} << 0;
    QTest::newRow("Alt+C changes") << int(Qt::Key_C) << QStringList{"new", "y"} << 0;
    QTest::newRow("Alt+D deletes") << int(Qt::Key_D) << QStringList{"y"} << 0;
    QTest::newRow("Alt+S saves") << int(Qt::Key_S) << QStringList{"x", "y"} << 1;
    QTest::newRow("Alt+L loads") << int(Qt::Key_L) << QStringList{"x", "y"} << 1;
    QTest::newRow("Alt+R clears") << int(Qt::Key_R) << QStringList{} << 0;
  }
  void altKeysRunTheButtons() {
    QFETCH(int, key);
    QFETCH(QStringList, words);
    QFETCH(int, dialogsShown);
    Type("x");
    Type("y");
    Select(0);
    Edit("new");
    // One cancelled dialog is queued for the rows that open one. Loading also asks about the
    // changed list first.
    dialogs->answers = {std::nullopt};
    if (key == Qt::Key_L) questions->answers = {Answer::Discard};
    QTest::keyClick(orvb->edWord, Qt::Key(key), Qt::AltModifier);
    // An access key clicks its button after a short show of it pressed.
    QTRY_COMPARE(Items(*orvb->wordList), words);
    // For Alt+S and Alt+L the words stay the same, so the comparison above succeeds at once, and
    // this one has to do the waiting.
    QTRY_COMPARE(int(dialogs->shown.size()), dialogsShown);
    // Rows that open no dialog drop the answer that was not used.
    if (!dialogsShown) dialogs->answers.clear();
  }

  // No two controls of the window, and no two items of a menu, share an
  // access key: Alt+W opens the Words menu and never reaches a button.
  void accessKeysAreUnique() {
    // Gives the letter after the "&" in upper case, as access keys ignore case. A caption without
    // "&" gives a null character, which the check below skips.
    const auto key = [](const QString& caption) {
      const auto at = caption.indexOf(u'&');
      return at < 0 ? QChar() : caption.at(at + 1).toUpper();
    };
    QStringList window;
    // The menu titles and the buttons form one group, since Alt and a letter could mean either of
    // them.
    for (QAction* a : orvb->MainMenu1->actions()) window << a->text();
    for (auto* b : orvb->findChildren<QAbstractButton*>()) window << b->text();
    QList<QStringList> groups{window};
    // Each menu, submenus included, is a group of its own, because its keys count while it is
    // open. The same letter may be used in two menus.
    for (auto* m : orvb->findChildren<QMenu*>()) {
      QStringList items;
      for (QAction* a : m->actions()) items << a->text();
      groups << items;
    }
    for (const auto& captions : groups) {
      QSet<QChar> seen;
      for (const auto& c : captions) {
        const QChar k = key(c);
        // Avoid letters keeps the A its name was given, beside Add.
        const bool shared = c == QStringLiteral("&Avoid letters…") && captions.contains(QStringLiteral("&Add"));
        QVERIFY2(k.isNull() || !seen.contains(k) || shared, qPrintable(captions.join(u',')));
        seen.insert(k);
      }
    }

    Type("kept");
    // W belongs to the Words menu. Had a button taken it, the menu would not be the active popup
    // here.
    QTest::keyClick(orvb->edWord, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(QApplication::activePopupWidget(), orvb->Data1);
    QTest::keyClick(orvb->Data1, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter where the menu left the focus
    QVERIFY(Items(*orvb->wordList).contains(QStringLiteral("kept")));
  }

  // --- undo and redo ---

  // Each change of the word list, undone and made again by every key and by
  // the menu.
  void everyChangeIsUndone_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("Add") << "Add" << QStringList{"a", "b", "bb", "c"};
    QTest::newRow("Delete") << "Delete" << QStringList{"a", "c"};
    // The file holds emu before dog, and loading sorts them.
    QTest::newRow("Load") << "Load" << QStringList{"dog", "emu"};
  }
  void everyChangeIsUndone() {
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    const QStringList before{"a", "b", "c"};
    for (const auto& w : before) Type(w);
    Select(1);
    // Typing the three words made steps in the history already, so the test counts from here.
    const int start = orvb->session->History().index();
    if (change == "Add") {
      Type("bb");
    } else if (change == "Delete") {
      QTest::mouseClick(orvb->Delete, Qt::LeftButton);
    } else {
      const QString file = dir->filePath(QStringLiteral("list.txt"));
      WriteFile(file, "emu\r\ndog\r\n");
      questions->answers = {Answer::Discard};
      dialogs->answers = {file};
      QTest::mouseClick(orvb->Load, Qt::LeftButton);
    }
    QCOMPARE(Items(*orvb->wordList), after);
    // One change is one step, even a Load that replaces the whole list.
    QCOMPARE(orvb->session->History().index(), start + 1);

    // In the word list Ctrl+Z acts on the list directly. The edit box has a history of its own,
    // which ctrlZInTheEditBox covers.
    orvb->wordList->setFocus();
    // Two rounds of undo and redo, one for each redo key; after both the list is in its changed
    // state again.
    for (QKeyCombination redo : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
      Keys(Qt::CTRL | Qt::Key_Z);
      QCOMPARE(Items(*orvb->wordList), before);
      Keys(redo);
      QCOMPARE(Items(*orvb->wordList), after);
    }
    Choose(orvb->Data1, orvb->Undo1);
    QCOMPARE(Items(*orvb->wordList), before);
    QVERIFY(orvb->Redo1->isEnabled());
    Choose(orvb->Data1, orvb->Redo1);
    QCOMPARE(Items(*orvb->wordList), after);
    // With the last change made again there is nothing left to redo, so the item is disabled.
    QVERIFY(!orvb->Redo1->isEnabled());
  }

  // With the focus in the edit box, Ctrl+Z first takes back what was typed
  // there since the list last changed, then the list's changes; the same for
  // redo.
  void ctrlZInTheEditBox() {
    Type("CAT");
    QCOMPARE(QApplication::focusWidget(), orvb->edWord);
    QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier);  // right after Enter: the Add
    QCOMPARE(orvb->wordList->Count(), 0);
    // Undoing the Add removes the word from the list but does not put its text back into the edit
    // box.
    QVERIFY(orvb->edWord->text().isEmpty());
    QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});

    Edit("DO");
    QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier);  // the typing
    QVERIFY(orvb->edWord->text().isEmpty());
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
    QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier);  // then the list
    QCOMPARE(orvb->wordList->Count(), 0);
    // Both the typing of DO and the adding of CAT were undone. Redo brings back CAT alone.
    QTest::keyClick(orvb->edWord, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
    QVERIFY(orvb->edWord->text().isEmpty());  // the undone typing went with the list's change
  }

  // --- the question before a changed list is lost ---

  // Closing the window, File, End and Load ask; the answer decides whether
  // they go on, and Save saves first.
  void changedListAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    // Matters for the answer Save alone: whether the file dialog that follows is cancelled.
    QTest::addColumn<bool>("saveCancelled");
    QTest::addColumn<bool>("goesOn");
    // Three commands with five cases each make 15 rows. Save with a cancelled dialog counts as
    // Cancel, and so does Escape.
    for (QString command : {"close", "End", "Load"}) {
      const QByteArray c = command.toLatin1();
      QTest::newRow(c + ", Save") << command << int(Answer::Save) << false << true;
      QTest::newRow(c + ", Save cancelled") << command << int(Answer::Save) << true << false;
      QTest::newRow(c + ", Discard") << command << int(Answer::Discard) << false << true;
      QTest::newRow(c + ", Cancel") << command << int(Answer::Cancel) << false << false;
      QTest::newRow(c + ", Escape") << command << int(Answer::Escape) << false << false;
    }
  }
  void changedListAsksFirst() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, goesOn);
    const QString saved = dir->filePath(QStringLiteral("saved.txt"));
    const QString other = dir->filePath(QStringLiteral("other.txt"));
    WriteFile(other, "EMU\r\n");
    for (auto w : {"CAT", "DOG"}) Type(w);
    // Opens the read-me window, so that the end of the test can tell whether the program still
    // runs as before.
    Choose(orvb->Help1, orvb->About1);
    questions->answers = {Answer(answer)};
    // The answers are queued in the order they are asked for: first the name to save under, then,
    // for Load, the file to open.
    if (Answer(answer) == Answer::Save) dialogs->answers.push_back(saveCancelled ? std::nullopt : std::optional(saved));
    if (command == "Load" && goesOn) dialogs->answers.push_back(other);

    bool wentOn = false;
    if (command == "Load") {
      QTest::mouseClick(orvb->Load, Qt::LeftButton);
      // Load went on if the words of the other file have replaced the list.
      wentOn = Items(*orvb->wordList) == QStringList{"EMU"};
    } else if (command == "close") {
      // close() returns false when the window refuses to close, and then the window must still be
      // visible.
      wentOn = orvb->close();
      QCOMPARE(orvb->isVisible(), !wentOn);
    } else {
      // End needs a running message loop, so it is called from a timer inside it. If it ends the
      // program, the loop returns 0; if not, the second timer ends it with 7 after 100 ms.
      QTimer::singleShot(0, orvb, [] {
        orvb->End1Click();
        QTimer::singleShot(100, orvb, [] { QCoreApplication::exit(7); });  // still running
      });
      wentOn = RunWithWatchdog() == 0;
    }
    QCOMPARE(wentOn, goesOn);

    QCOMPARE(questions->shown.size(), 1u);
    const auto& box = questions->shown.front();
    QCOMPARE(box.text, QStringLiteral("Save the changes to the word list?"));
    QCOMPARE(box.caption, QStringLiteral("Orvella Program"));
    QCOMPARE(box.owner.data(), orvb);
    QCOMPARE(box.icon, QMessageBox::Warning);
    // An empty queue shows that the dialogs that were expected did come up.
    QVERIFY(dialogs->answers.empty());
    const bool wasSaved = Answer(answer) == Answer::Save && !saveCancelled;
    // The file must exist with both words when it was saved, and must not exist in the other
    // cases.
    QCOMPARE(Contents(saved), wasSaved ? QByteArray("CAT\r\nDOG\r\n") : QByteArray("(missing)"));
    if (!goesOn) {
      QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "DOG"}));
      QVERIFY(frmReadme->isVisible());  // the program goes on as it was
    }
    QVERIFY(boxes->shown.empty());
  }

  // A list as it was last loaded or saved goes without a question, even
  // when undoing brought it back there.
  void unchangedListGoesWithoutAQuestion_data() {
    QTest::addColumn<QString>("history");
    QTest::newRow("new window") << "";
    QTest::newRow("changed, then undone") << "undo";
  }
  void unchangedListGoesWithoutAQuestion() {
    QFETCH(QString, history);
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    WriteFile(file, "EMU\r\n");
    if (history == "undo") {
      Type("DOG");
      // Undoing the one Add brings the list back to where nothing was changed, so the Load below
      // must not ask.
      QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier);
    }
    dialogs->answers = {file};
    QTest::mouseClick(orvb->Load, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), QStringList{"EMU"});
    QVERIFY(questions->shown.empty());
    // A list just loaded counts as saved, so the window closes without a question too.
    QVERIFY(orvb->close());
  }

  // --- files from outside: the command line and drag and drop ---

  void fileNamedAtStartIsLoaded_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");
    QTest::newRow("file") << QStringList{"orvella", "list.txt"} << QStringList{"B\u00e4r", "cow"} << "";
    QTest::newRow("two files: the first") << QStringList{"orvella", "list.txt", "other.txt"}
                                          << QStringList{"B\u00e4r", "cow"} << "";
    QTest::newRow("none") << QStringList{"orvella"} << QStringList{} << "";
    // The tags in the name must appear in the message as they are and not be taken for markup.
    QTest::newRow("missing") << QStringList{"orvella", "<b>missing</b>.txt"} << QStringList{}
                             << "Kann Datei %1 nicht \u00f6ffnen.";
  }
  void fileNamedAtStartIsLoaded() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    WriteFile(dir->filePath(QStringLiteral("list.txt")), "cow\r\nB\xE4r\r\n");
    // Argument 0 is the program itself and stays. The others become full paths in the test's
    // folder.
    for (qsizetype i = 1; i < arguments.size(); ++i) arguments[i] = dir->filePath(arguments[i]);
    orvb->LoadArguments(arguments);
    QTest::qWait(50);  // once the window shows
    QCOMPARE(Items(*orvb->wordList), words);
    QCOMPARE(boxes->shown.size(), error.isEmpty() ? 0u : 1u);
    // The message names the first file, the one the program tried to load.
    if (!error.isEmpty()) QCOMPARE(boxes->shown.front().text, error.arg(arguments[1]));
    // As Load would: the open dialog offers the file, and the list is unchanged.
    dialogs->answers = {std::nullopt};
    QTest::mouseClick(orvb->Load, Qt::LeftButton);
    // value(1) is empty when no file was named. The name of the missing file is offered as well,
    // although it could not be loaded.
    QCOMPARE(dialogs->shown.front().offered, arguments.value(1));
    QVERIFY(questions->shown.empty());
  }

  void droppedFileIsLoaded_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("files");
    // Whether the drop is accepted. Of two files neither is loaded, and the drop is refused as a
    // whole.
    QTest::addColumn<bool>("taken");
    QTest::newRow("on the window") << "orvb" << 1 << true;
    QTest::newRow("on the edit box") << "edWord" << 1 << true;
    QTest::newRow("two files") << "orvb" << 2 << false;
    QTest::newRow("two files on the edit box") << "edWord" << 2 << false;
  }
  void droppedFileIsLoaded() {
    QFETCH(QString, target);
    QFETCH(int, files);
    QFETCH(bool, taken);
    QStringList names;
    for (int i = 0; i < files; ++i) {
      names << dir->filePath(QStringLiteral("list%1.txt").arg(i));
      WriteFile(names.back(), "cow\r\nB\xE4r\r\n");
    }
    // findChild looks below the window and would not find the window itself, so that is chosen by
    // hand.
    auto* widget = target == "orvb" ? static_cast<QWidget*>(orvb) : orvb->findChild<QWidget*>(target);
    QCOMPARE(Drop(widget, names), taken);
    QTest::qWait(20);  // the file loads once the drop is over
    QCOMPARE(Items(*orvb->wordList), (taken ? QStringList{QStringLiteral("B\u00e4r"), "cow"} : QStringList{}));
    QVERIFY(orvb->edWord->text().isEmpty());  // no file name typed in
  }

  // A drop on a changed list asks first; an unreadable file changes nothing.
  void droppedFileAsksAndReports() {
    Type("CAT");
    questions->answers = {Answer::Cancel};
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    WriteFile(file, "EMU\r\n");
    QVERIFY(Drop(orvb, {file}));
    // The file is handled after the drop has returned, so the question is waited for.
    QTRY_COMPARE(questions->shown.size(), 1u);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});

    questions->answers = {Answer::Discard};
    QVERIFY(Drop(orvb, {dir->path()}));  // a folder
    // A folder is accepted as a drop, since it is a single name, but it cannot be read. The error
    // box comes and the list stays, even after Discard.
    QTRY_COMPARE(boxes->shown.size(), 1u);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
  }

  // The edit box takes dropped text as a plain edit box does, although file names dropped on it
  // are loaded and not typed in.
  void droppedTextIsTypedIn() {
    QMimeData data;
    data.setText(QStringLiteral("word"));
    const QPoint at = orvb->edWord->rect().center();
    // Qt sends a drag-enter event before the drop, so the test does the same. The data is not
    // owned by the events and has to outlive both.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(orvb->edWord, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(orvb->edWord, &drop);
    QCOMPARE(orvb->edWord->text(), QStringLiteral("word"));
  }

  // --- the word list's keys ---

  // With nothing selected, the keys select an end of the list and copy the
  // entry into the edit box as a click does.
  void listKeysStartAtTheEnds_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("word");
    QTest::newRow("Home") << int(Qt::Key_Home) << "a";
    QTest::newRow("Down") << int(Qt::Key_Down) << "a";
    QTest::newRow("End") << int(Qt::Key_End) << "c";
    QTest::newRow("Up") << int(Qt::Key_Up) << "c";
  }
  void listKeysStartAtTheEnds() {
    QFETCH(int, key);
    QFETCH(QString, word);
    for (auto w : {"a", "b", "c"}) Type(w);
    // The edit box follows the word list in the tab order, so Shift+Tab goes back to the list
    // without selecting anything, as a click would.
    QTest::keyClick(orvb->edWord, Qt::Key_Backtab);  // into the list
    QCOMPARE(QApplication::focusWidget(), orvb->wordList);
    QTest::keyClick(orvb->wordList, Qt::Key(key));
    QCOMPARE(orvb->edWord->text(), word);
    // The entry is selected as well as copied, so Change and Delete have something to work on.
    QCOMPARE(orvb->wordList->Item(orvb->wordList->SelectedIndex()), word);
  }

  // --- the read-me window ---

  void aboutShowsTheReadmeBesideTheMainWindow() {
    Choose(orvb->Help1, orvb->About1);
    QVERIFY(QTest::qWaitForWindowActive(frmReadme));
    QVERIFY(orvb->isVisible());
    // The read-me window is not modal, so the main window stays usable while it is open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    Choose(orvb->Help1, orvb->About1);  // again: still the one window
    QCOMPARE(QApplication::topLevelWidgets().count(frmReadme), 1);
    QVERIFY(frmReadme->isVisible());

    // The text is changed to tell a window that was hidden and shown again from a new one.
    QTest::keyClicks(frmReadme->Memo1, QStringLiteral("edited "));
    const QString edited = frmReadme->Memo1->toPlainText();
    frmReadme->close();
    QVERIFY(!frmReadme->isVisible());
    // Typed after the read-me window was closed, to show that closing it does not end the main
    // window.
    Type("still working");
    QCOMPARE(orvb->wordList->Count(), 1);
    orvb->activateWindow();  // a window manager's work
    QVERIFY(QTest::qWaitForWindowActive(orvb));

    QTest::keyClick(orvb->edWord, Qt::Key_H, Qt::AltModifier);  // Help, About by keys
    auto* help = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(help, orvb->Help1);
    QTest::keyClick(help, Qt::Key_A);
    QVERIFY(frmReadme->isVisible());
    // The edited text is still there, so closing merely hid the window.
    QCOMPARE(frmReadme->Memo1->toPlainText(), edited);
  }

  // --- ending ---

  void fileEndEndsTheProgram() {
    Choose(orvb->Help1, orvb->About1);  // the read-me window does not hold it up
    // Queued before the loop starts and run inside it, because ending the program means ending
    // that loop.
    QTimer::singleShot(0, orvb, [] {
      QTest::keyClick(orvb->edWord, Qt::Key_F, Qt::AltModifier);
      if (auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget())) QTest::keyClick(file, Qt::Key_E);
    });
    // 0 is a normal end; 99 would mean that the watchdog had to stop a loop still running.
    QCOMPARE(RunWithWatchdog(), 0);
  }

  void closingTheMainWindowEndsTheProgram() {
    // A second window is left open on purpose: closing the main window must end the program
    // without waiting for it.
    Choose(orvb->Help1, orvb->About1);
    QTimer::singleShot(0, orvb, [] { orvb->close(); });
    QCOMPARE(RunWithWatchdog(), 0);
  }

  void closingTheReadmeDoesNot() {
    Choose(orvb->Help1, orvb->About1);
    // Starts as false. If closing the read-me window ended the loop, the second timer would not
    // fire and the last check would fail.
    bool stillRunning = false;
    QTimer::singleShot(0, orvb, [] { frmReadme->close(); });
    QTimer::singleShot(50, orvb, [&] {
      stillRunning = orvb->isVisible();
      // Nothing else ends the loop in this test, so it is ended here once the state is noted.
      Application::Instance().Terminate();
    });
    QCOMPARE(RunWithWatchdog(), 0);
    QVERIFY(stillRunning);
  }

 private:
  // Runs the message loop; a hang ends it with 99.
  static int RunWithWatchdog() {
    // The timer lives on the stack and goes when Run returns, so it cannot end a loop started
    // later. It allows 5 seconds.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return Application::Instance().Run();
  }

  // Error boxes shown since init, in order, with text, caption, icon and owner.
  std::unique_ptr<ErrorBoxes> boxes;
  // Answers for the file dialogs, used from the front; nullopt stands for Cancel. What each dialog
  // offered is kept in shown.
  std::unique_ptr<DialogAnswers> dialogs;
  // A folder for this test's files alone, so a test can check that nothing was written by finding
  // it empty.
  std::unique_ptr<QTemporaryDir> dir;
  // Answers for the question about unsaved changes. A test that loads or closes over a changed
  // list has to queue one first.
  std::unique_ptr<SaveAnswers> questions;
};

ORVELLA_TEST_MAIN(OrvbTest)
#include "orvb_test.moc"
