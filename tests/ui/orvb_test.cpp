#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "ui/listbox.h"
#include "ui/orvb.h"
#include "tree/search.h"
#include "ui/readme/readme.h"
#include "ui/settings.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::frmReadme;
using orvella::orvb;
using orvella::test::Choose;
using orvella::test::ChooseIn;
using orvella::test::Item;
using orvella::test::DialogAnswers;
using orvella::test::Edit;
using orvella::test::ErrorBoxes;
using orvella::test::Items;
using orvella::test::Select;
using orvella::test::Type;

namespace {

QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

const QStringList kCatCowDog = {"C", "   - DOG", "", "A", "   - COW", "", "- CAT"};

}  // namespace

class OrvbTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    orvella::StoredSettings().clear();  // every test starts from the defaults
    orvella::CreateWindows(Application::Instance());
    orvb->show();
    QVERIFY(QTest::qWaitForWindowActive(orvb));
    boxes = std::make_unique<ErrorBoxes>();
    dialogs = std::make_unique<DialogAnswers>();
    dir = std::make_unique<QTemporaryDir>();
  }
  void cleanup() {
    QCOMPARE(dialogs->unexpected, 0);
    dir.reset();
    dialogs.reset();
    boxes.reset();
    Application::Instance().DestroyForms();
  }

  // --- the window as it opens ---

  void opensAloneWithTheFocusInTheEditBox() {
    QVERIFY(frmReadme);
    QVERIFY(!frmReadme->isVisible());
    QCOMPARE(QApplication::focusWidget(), orvb->edWord);
    QCOMPARE(orvb->windowTitle(), QStringLiteral("Orvella Builder 1.0"));
    QCOMPARE(Application::Instance().Title(), QStringLiteral("Orvella Program"));
    QCOMPARE(orvb->frameGeometry(), QRect(200, 122, 435, 437));
    QCOMPARE(orvb->font().pointSize(), 8);
  }

  void clientAreaScrollsOverAFixedRange() {
    QCOMPARE(orvb->scroller->widget()->size(), QSize(1200, 2000));
    QVERIFY(orvb->scroller->horizontalScrollBar()->isVisible());
    QVERIFY(orvb->scroller->verticalScrollBar()->isVisible());
    orvb->scroller->verticalScrollBar()->setValue(100);
    QCOMPARE(orvb->Add->mapTo(orvb->scroller->viewport(), QPoint()), QPoint(312, 40 - 100));
  }

  void controlsSitWhereTheyBelong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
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
    QTest::newRow("Button3") << "Button3" << QRect(312, 320, 75, 25) << "Clear &Words";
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
      list->Add(QStringLiteral("x"));
      QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 13);
    }
  }

  void tabGoesThroughTheControlsInOrder() {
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
    const auto describe = [](QMenu* menu) {
      QStringList items{menu->objectName() + ' ' + menu->title()};
      for (QAction* a : menu->actions()) {
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        items << name + ' ' + (a->isSeparator() ? "-" : a->text());
      }
      return items.join(u'|');
    };
    QCOMPARE(orvb->MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    QStringList menus;
    for (QAction* a : orvb->MainMenu1->actions()) menus << describe(a->menu());
    QCOMPARE(menus, (QStringList{"FIle1 &File|Open1 &Open|Save1 &Save|N1 -|End1 &End",
                                 "Data1 &Words|Add1 &Add|Delete1 &Delete|N2 -|Save2 &Build|Suggest1 S&uggest…|N3 "
                                 "-|Misses1 &Misses|Goal1 &Goal|Chart1 &Chart…",
                                 "Help1 &Help|About1 &About"}));
  }

  // --- editing the word list ---

  void enterAddsTheWordInSortedPlace() {
    for (auto w : {"BOB", "alice", "Carl"}) Type(w);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"alice", "BOB", "Carl"}));
    QVERIFY(orvb->edWord->text().isEmpty());
    Type("");
    Type("alice");
    QCOMPARE(Items(*orvb->wordList), (QStringList{"", "alice", "alice", "BOB", "Carl"}));
  }

  // A plain Enter runs Add, or the button that has the focus.
  void enterRunsTheDefaultButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("edit");
    QTest::newRow("edit box") << "edWord" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("keypad Enter") << "edWord" << int(Qt::KeypadModifier) << QStringList{"new", "x", "y"} << "";
    QTest::newRow("word list") << "wordList" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("result list") << "OutList" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("Add") << "Add" << 0 << QStringList{"new", "x", "y"} << "";
    QTest::newRow("Delete") << "Delete" << 0 << QStringList{"y"} << "new";
    QTest::newRow("Change") << "Button1" << 0 << QStringList{"new", "y"} << "new";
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
    Edit("new");
    auto* target = orvb->findChild<QWidget*>(focus);
    target->setFocus();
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
    Select(1);
    Edit("zed");
    QTest::mouseClick(orvb->Button1, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"alice", "zed", "Carl"}));
    QCOMPARE(orvb->edWord->text(), QStringLiteral("zed"));
  }

  void deleteRemovesTheSelectedEntry() {
    for (auto w : {"a", "b", "c"}) Type(w);
    Select(1);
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
    QVERIFY(boxes->shown.empty());
  }

  void wordsMenuAddsAndDeletes() {
    Edit("b");
    Choose(orvb->Data1, orvb->Add1);
    Edit("a");
    Choose(orvb->Data1, orvb->Add1);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"a", "b"}));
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
    QCOMPARE(orvb->edWord->text(), QStringLiteral("kept"));
  }

  // A character Windows-1252 lacks: the list refuses it, the box names it.
  void refusedEntryStaysInTheEditBox() {
    Type("a");
    Type(QStringLiteral("Pāli"));
    QCOMPARE(Items(*orvb->wordList), QStringList{"a"});
    QCOMPARE(orvb->edWord->text(), QStringLiteral("Pāli"));
    Select(0);
    Edit(QStringLiteral("Ōm"));
    QTest::mouseClick(orvb->Button1, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), QStringList{"a"});

    QCOMPARE(boxes->shown.size(), 2u);
    QVERIFY2(boxes->shown[0].text.contains(QStringLiteral("\"ā\"")), qPrintable(boxes->shown[0].text));
    QVERIFY2(boxes->shown[1].text.contains(QStringLiteral("\"Ō\"")), qPrintable(boxes->shown[1].text));
    QVERIFY(boxes->shown[0].text.endsWith(u'.'));
  }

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
    QTest::keyClick(orvb->edWord, Qt::Key_Return);
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
  }

  // --- Build ---

  void buildShowsTheLetterTree_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("worked example") << QStringList{"CAT", "COW", "DOG"} << kCatCowDog;
    QTest::newRow("no tree") << QStringList{"A", "B", "C", "D"} << QStringList{"No Solution found!"};
    QTest::newRow("no words") << QStringList{} << QStringList{};
  }
  void buildShowsTheLetterTree() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, lines);
    for (const auto& w : words) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QCOMPARE(Items(*orvb->OutList), lines);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);  // replaces, does not add
    QCOMPARE(Items(*orvb->OutList), lines);
  }

  void buildRunsFromKeyAndMenu() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::keyClick(orvb->edWord, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(Items(*orvb->OutList), kCatCowDog);
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    for (auto w : {"A", "B", "C", "D"}) Type(w);
    Choose(orvb->Data1, orvb->Save2);
    QCOMPARE(Items(*orvb->OutList), QStringList{"No Solution found!"});
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);  // the wait cursor is gone
  }

  void resultStaysWhileTheWordsChange() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    Type("EMU");
    Select(0);
    QTest::mouseClick(orvb->Delete, Qt::LeftButton);
    QCOMPARE(Items(*orvb->OutList), kCatCowDog);
  }

  // --- misses and goal ---

  void settingsStartAtTwoMissesAndTheFirstLetter() {
    QCOMPARE(orvb->MissesGroup->checkedAction()->text(), QStringLiteral("2"));
    QCOMPARE(orvb->GoalGroup->checkedAction()->text(), QStringLiteral("First ranked letter"));
    QStringList misses, goals;
    for (QAction* a : orvb->Misses1->actions()) misses << a->text();
    for (QAction* a : orvb->Goal1->actions()) goals << a->text();
    QCOMPARE(misses, (QStringList{"0", "1", "2", "3"}));
    QCOMPARE(goals, (QStringList{"First ranked letter", "Fewest misses", "Fewest questions"}));
  }

  // Build shows the tree of the chosen settings; choosing builds again.
  void chosenSettingsBuildTheirTree_data() {
    QTest::addColumn<QString>("misses");
    QTest::addColumn<QString>("goal");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("goalIndex");
    QTest::newRow("three misses") << "3" << "First ranked letter" << 3 << 0;
    QTest::newRow("no misses") << "0" << "First ranked letter" << 0 << 0;
    QTest::newRow("fewest misses") << "2" << "Fewest misses" << 2 << 1;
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
    connect(orvb, &orvella::Torvb::Built, this, [&](const orvella::BuiltTree& t) { built << t; });
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, misses));
    ChooseIn(orvb->Data1, orvb->Goal1, Item(orvb->Goal1, goal));

    const auto expected =
        orvella::Solve(list, {.misses = allowance, .goal = static_cast<orvella::Goal>(goalIndex)});
    QStringList lines;
    for (const auto& l : orvella::ResultLines(list, expected)) lines << QString::fromStdString(l);
    QCOMPARE(Items(*orvb->OutList), lines);
    QVERIFY(!built.isEmpty());
    QCOMPARE(built.back().options.misses, allowance);
    QCOMPARE(static_cast<int>(built.back().options.goal), goalIndex);
    QCOMPARE(built.back().words.size(), list.size());
  }

  void settingsAreRememberedBetweenRuns() {
    ChooseIn(orvb->Data1, orvb->Misses1, Item(orvb->Misses1, QStringLiteral("1")));
    ChooseIn(orvb->Data1, orvb->Goal1, Item(orvb->Goal1, QStringLiteral("Fewest questions")));
    QVERIFY(orvb->OutList->Count() == 0);  // nothing was built, so nothing is built now
    Application::Instance().DestroyForms();
    orvella::CreateWindows(Application::Instance());
    QCOMPARE(orvb->MissesGroup->checkedAction()->text(), QStringLiteral("1"));
    QCOMPARE(orvb->GoalGroup->checkedAction()->text(), QStringLiteral("Fewest questions"));
    for (auto w : {"A", "B", "C"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QCOMPARE(Items(*orvb->OutList), QStringList{"No Solution found!"});  // three words need two misses
  }

  // --- files ---

  void saveThenLoadGivesTheSameWords() {
    for (auto w : {"Müller", "", "€uro", "zebra", "Zebra"}) Type(QString::fromUtf8(w));
    const QStringList words = Items(*orvb->wordList);
    const QString file = dir->filePath(QStringLiteral("words.txt"));
    dialogs->answers = {file, file};

    QTest::mouseClick(orvb->Save, Qt::LeftButton);
    QCOMPARE(Contents(file), QByteArray("\r\n\x80uro\r\nM\xFCller\r\nzebra\r\nZebra\r\n"));
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    Type("other");
    QTest::mouseClick(orvb->Load, Qt::LeftButton);
    QCOMPARE(Items(*orvb->wordList), words);
    QVERIFY(boxes->shown.empty());
  }

  void loadSortsTheLinesOfTheFile() {
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("dog\nCat\r\n\ncow\rB\xE4r");
    out.close();
    dialogs->answers = {file};
    Choose(orvb->FIle1, orvb->Open1);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"", QStringLiteral("Bär"), "Cat", "cow", "dog"}));
  }

  void saveResultWritesTheTree() {
    for (auto w : {"CAT", "COW", "DOG"}) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    const QString file = dir->filePath(QStringLiteral("result.txt"));
    dialogs->answers = {file};
    QTest::mouseClick(orvb->SaveResult, Qt::LeftButton);
    QCOMPARE(Contents(file), QByteArray("C\r\n   - DOG\r\n\r\nA\r\n   - COW\r\n\r\n- CAT\r\n"));
  }

  // Both save commands share one dialog, which offers the name confirmed
  // last in either; the open dialog keeps its own.
  void dialogsRememberTheirNames() {
    const QString words = dir->filePath(QStringLiteral("words.txt"));
    const QString result = dir->filePath(QStringLiteral("result.txt"));
    dialogs->answers = {words, result, std::nullopt, std::nullopt};
    Choose(orvb->FIle1, orvb->Save1);
    QTest::mouseClick(orvb->SaveResult, Qt::LeftButton);
    QTest::mouseClick(orvb->Save, Qt::LeftButton);
    QTest::mouseClick(orvb->Load, Qt::LeftButton);

    QCOMPARE(dialogs->shown.size(), 4u);
    const auto& s = dialogs->shown;
    QCOMPARE(s[0].mode, QFileDialog::AcceptSave);
    QCOMPARE(s[0].filters, QStringList{"*.txt"});
    QCOMPARE(s[1].offered, words);
    QCOMPARE(s[2].offered, result);
    QCOMPARE(s[3].mode, QFileDialog::AcceptOpen);
    QVERIFY(s[3].offered.isEmpty());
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
    if (auto* button = orvb->findChild<QPushButton*>(command))
      QTest::mouseClick(button, Qt::LeftButton);
    else
      Choose(orvb->FIle1, orvb->findChild<QAction*>(command));
    QCOMPARE(dialogs->shown.size(), 1u);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "COW", "DOG"}));
    QCOMPARE(Items(*orvb->OutList), kCatCowDog);
    QVERIFY(QDir(dir->path()).isEmpty());
    QVERIFY(boxes->shown.empty());
  }

  void loadOfAMissingFileShowsTheErrorBox() {
    for (auto w : {"CAT", "COW"}) Type(w);
    const QString missing = dir->filePath(QStringLiteral("missing.txt"));
    dialogs->answers = {missing};
    QTest::mouseClick(orvb->Load, Qt::LeftButton);

    QCOMPARE(boxes->shown.size(), 1u);
    const auto& box = boxes->shown.front();
    QCOMPARE(box.caption, QStringLiteral("Orvella Program"));
    QCOMPARE(box.text, QStringLiteral("Kann Datei %1 nicht öffnen.").arg(missing));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.owner.data(), orvb);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "COW"}));
    Type("EMU");  // and the program goes on
    QCOMPARE(orvb->wordList->Count(), 3);
  }

  void saveWhereNoFileCanBeCreatedShowsTheErrorBox() {
    Type("CAT");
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
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("dialogsShown");
    QTest::newRow("Alt+A adds") << int(Qt::Key_A) << QStringList{"new", "x", "y"} << 0;
    QTest::newRow("Alt+C changes") << int(Qt::Key_C) << QStringList{"new", "y"} << 0;
    QTest::newRow("Alt+D deletes") << int(Qt::Key_D) << QStringList{"y"} << 0;
    QTest::newRow("Alt+S saves") << int(Qt::Key_S) << QStringList{"x", "y"} << 1;
    QTest::newRow("Alt+L loads") << int(Qt::Key_L) << QStringList{"x", "y"} << 1;
  }
  void altKeysRunTheButtons() {
    QFETCH(int, key);
    QFETCH(QStringList, words);
    QFETCH(int, dialogsShown);
    Type("x");
    Type("y");
    Select(0);
    Edit("new");
    dialogs->answers = {std::nullopt};
    QTest::keyClick(orvb->edWord, Qt::Key(key), Qt::AltModifier);
    // An access key clicks its button after a short show of it pressed.
    QTRY_COMPARE(Items(*orvb->wordList), words);
    QTRY_COMPARE(int(dialogs->shown.size()), dialogsShown);
    if (!dialogsShown) dialogs->answers.clear();
  }

  // --- the read-me window ---

  void aboutShowsTheReadmeBesideTheMainWindow() {
    Choose(orvb->Help1, orvb->About1);
    QVERIFY(QTest::qWaitForWindowActive(frmReadme));
    QVERIFY(orvb->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    Choose(orvb->Help1, orvb->About1);  // again: still the one window
    QCOMPARE(QApplication::topLevelWidgets().count(frmReadme), 1);
    QVERIFY(frmReadme->isVisible());

    QTest::keyClicks(frmReadme->Memo1, QStringLiteral("edited "));
    const QString edited = frmReadme->Memo1->toPlainText();
    frmReadme->close();
    QVERIFY(!frmReadme->isVisible());
    Type("still working");
    QCOMPARE(orvb->wordList->Count(), 1);
    orvb->activateWindow();  // a window manager's work
    QVERIFY(QTest::qWaitForWindowActive(orvb));

    QTest::keyClick(orvb->edWord, Qt::Key_H, Qt::AltModifier);  // Help, About by keys
    auto* help = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(help, orvb->Help1);
    QTest::keyClick(help, Qt::Key_A);
    QVERIFY(frmReadme->isVisible());
    QCOMPARE(frmReadme->Memo1->toPlainText(), edited);
  }

  // --- ending ---

  void fileEndEndsTheProgram() {
    Choose(orvb->Help1, orvb->About1);  // the read-me window does not hold it up
    QTimer::singleShot(0, orvb, [] {
      QTest::keyClick(orvb->edWord, Qt::Key_F, Qt::AltModifier);
      if (auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget())) QTest::keyClick(file, Qt::Key_E);
    });
    QCOMPARE(RunWithWatchdog(), 0);
  }

  void closingTheMainWindowEndsTheProgram() {
    Choose(orvb->Help1, orvb->About1);
    QTimer::singleShot(0, orvb, [] { orvb->close(); });
    QCOMPARE(RunWithWatchdog(), 0);
  }

  void closingTheReadmeDoesNot() {
    Choose(orvb->Help1, orvb->About1);
    bool stillRunning = false;
    QTimer::singleShot(0, orvb, [] { frmReadme->close(); });
    QTimer::singleShot(50, orvb, [&] {
      stillRunning = orvb->isVisible();
      Application::Instance().Terminate();
    });
    QCOMPARE(RunWithWatchdog(), 0);
    QVERIFY(stillRunning);
  }

 private:
  // Runs the message loop; a hang ends it with 99.
  static int RunWithWatchdog() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return Application::Instance().Run();
  }

  std::unique_ptr<ErrorBoxes> boxes;
  std::unique_ptr<DialogAnswers> dialogs;
  std::unique_ptr<QTemporaryDir> dir;
};

ORVELLA_TEST_MAIN(OrvbTest)
#include "orvb_test.moc"
