// Build and every other long work of the window when it takes long: it goes on in the
// background behind a busy bar and Cancel, the window stays responsive, and
// the list cannot change under it. Every search goes to the background at
// once, and a gate holds it at its start for as long as a test needs, so no
// test depends on the machine's speed.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "tree/search.h"
#include "ui/chart/chart.h"
#include "session/longwork.h"
#include "session/session.h"
#include "ui/readme/readme.h"
#include "ui/rehearse/rehearse.h"
#include "session/settings.h"
#include "ui/misspellings/misspellings.h"
#include "ui/spellings/spellings.h"
#include "ui/suggest/suggest.h"
#include "ui/tradeoffs/tradeoffs.h"
#include "ui/workbar.h"
#include "tests/support/gate.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::LineList;
using orvella::LongWork;
using orvella::orvb;
using orvella::TfrmMisspellings;
using orvella::TfrmSpellings;
using orvella::TfrmSuggest;
using orvella::TfrmTradeoffs;
using orvella::test::Choose;
using orvella::test::ChooseIn;
using orvella::test::DialogAnswers;
using orvella::test::Drop;
using orvella::test::Edit;
using orvella::test::ErrorBoxes;
using orvella::test::Gate;
using orvella::test::Item;
using orvella::test::Items;
using orvella::test::SaveAnswers;
using orvella::test::Select;
using orvella::test::Type;

namespace {

// Turns the program's Latin-1 lines into strings that QCOMPARE can hold against Items().
// fromLatin1 makes one character of each byte, so a letter above 127 is not read as part of a
// UTF-8 sequence.
QStringList Lines(const LineList& lines) {
  QStringList texts;
  for (const auto& l : lines) texts << QString::fromLatin1(l);
  return texts;
}

// Sends Escape to whichever widget has the focus, as a real key press would go. focusWidget() is
// null while nothing in the application has the focus, so the window must be active when this is
// called.
void PressEscape() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

// In alphabetical order, the order in which the list shows its words, so the same constant serves
// as what is typed and as what the list must hold.
const QStringList kCatCowDog = {"CAT", "COW", "DOG"};
// The full text of the error box for a command that arrives during a search; it is compared
// exactly.
const QString kBusy = QStringLiteral("A search is running: wait for its end, or cancel it.");

}  // namespace

// Qt Test runs each private slot as a test, once for every row of its _data slot, with init() and
// cleanup() around each run. The usual course is to type words, start a work that the shut gate
// holds, check the window while the session is busy, then open the gate or cancel. What follows
// arrives through the event loop, so it is awaited with the QTRY macros, while a plain QCOMPARE or
// QVERIFY demands that something is true already.
class LongWorkTest : public QObject {
  Q_OBJECT

 private slots:
  // Clears the stored settings before the windows are created, so that nothing an earlier test
  // stored can reach them.
  void init() {
    orvella::StoredSettings().clear();
    QVERIFY(orvella::test::ShowMainWindow());
    boxes = std::make_unique<ErrorBoxes>();
    gate = std::make_unique<Gate>();
    // No wait at all before a search goes to the background. It is set again for every test, so a
    // test may raise it without affecting the next.
    LongWork::patience = std::chrono::milliseconds(0);
  }
  void cleanup() {
    // Opened first, so that a search still held at its start can run on. The gate itself is
    // destroyed only after the windows, when no search of theirs can be standing at it.
    gate->Open();
    Application::Instance().DestroyForms();  // waits for a search still running
    gate.reset();
    boxes.reset();
    // The hooks are static and outlive the test, while their lambdas refer to its local variables;
    // one left in place would be called with dangling references.
    TfrmSuggest::testHook = nullptr;
    TfrmTradeoffs::testHook = nullptr;
    TfrmSpellings::testHook = nullptr;
    TfrmMisspellings::testHook = nullptr;
  }

  void quickBuildEndsBeforeTheClickReturns() {
    // With this much patience the click itself waits for the search. The gate therefore has to be
    // open beforehand: the test could not open it while it is still inside the click.
    LongWork::patience = std::chrono::hours(24);
    gate->Open();
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // Compared without waiting: the result must be there when the click returns, with no turn of
    // the event loop in between.
    QCOMPARE(Items(*orvb->OutList), Lines(orvella::BuildResultLines({"CAT", "COW", "DOG"})));
    QVERIFY(!orvb->session->Busy());
    QVERIFY(!orvb->Searches->Progress->isVisible());
  }

  void longBuildShowsProgressAndKeepsTheListAsItWas() {
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QTRY_COMPARE(gate->Entered(), 1);  // the worker starts on its own thread
    QVERIFY(orvb->session->Busy());
    QVERIFY(orvb->Searches->Progress->isVisible());
    QVERIFY(orvb->Searches->CancelButton->isVisible());
    QCOMPARE(orvb->Searches->Doing->text(), QStringLiteral("Building…"));
    QVERIFY(orvb->OutList->Count() == 0);

    // Nothing that changes the list, the settings or the result, and no
    // second Build.
    for (QWidget* w : std::initializer_list<QWidget*>{orvb->Add, orvb->Button1, orvb->Delete, orvb->Load, orvb->Build,
                                                      orvb->SaveResult, orvb->Button3})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // A submenu is disabled through its menuAction(), so that is the action checked for Misses1,
    // Goal1 and Slips1.
    for (QAction* a : {orvb->Open1, orvb->Add1, orvb->Delete1, orvb->Save2, orvb->Suggest1, orvb->Misses1->menuAction(),
                       orvb->Goal1->menuAction(), orvb->Slips1->menuAction(), orvb->Weights1, orvb->Undo1})
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // Ctrl+Z and Enter do not go through the disabled buttons. Had either worked, DOG would be
    // gone or EMU added. Both are ignored silently, as the check for error boxes at the end shows.
    QTest::keyClick(orvb->wordList, Qt::Key_Z, Qt::ControlModifier);
    Type(QStringLiteral("EMU"));
    QCOMPARE(Items(*orvb->wordList), kCatCowDog);

    gate->Open();
    QTRY_VERIFY(!orvb->session->Busy());
    QCOMPARE(Items(*orvb->OutList), Lines(orvella::BuildResultLines({"CAT", "COW", "DOG"})));
    QVERIFY(!orvb->Searches->Progress->isVisible());
    QVERIFY(orvb->Build->isEnabled() && orvb->Add->isEnabled() && orvb->Misses1->menuAction()->isEnabled());
    // The history is as it was before the Build: three additions to undo and nothing undone yet.
    QVERIFY(orvb->Undo1->isEnabled() && !orvb->Redo1->isEnabled());
    QVERIFY(boxes->shown.empty());
  }

  void windowStaysResponsiveWhileTheSearchRuns() {
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());

    // A timer of zero milliseconds fires only when the event loop turns, so it shows that the
    // search is not blocking the window's thread.
    bool timerFired = false;
    QTimer::singleShot(0, orvb, [&] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    Edit(QStringLiteral("typed"));
    QCOMPARE(orvb->edWord->text(), QStringLiteral("typed"));
    // Rows count from 0, so row 1 of CAT, COW, DOG is COW; selecting it puts the word into the
    // edit box over the text typed before.
    Select(1);
    QCOMPARE(orvb->edWord->text(), QStringLiteral("COW"));
    Choose(orvb->Help1, orvb->About1);
    QTRY_VERIFY(orvella::frmReadme->isVisible());
    // The gate has not been opened, so everything above happened during the search; cleanup() lets
    // it go.
    QVERIFY(orvb->session->Busy());
  }

  // Every long work of the window runs behind the busy bar, and Escape
  // cancels it with a status that says what was cancelled. Only a cancelled
  // Build takes its result away; the others leave the one on show.
  void escapeCancelsTheSearch_data() {
    // `item` is the object name by which the test finds the menu action, `doing` the label beside
    // the busy bar, and `said` the status line after cancelling.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("doing");
    QTest::addColumn<QString>("said");
    QTest::newRow("Build") << "Save2" << QStringLiteral("Building…") << QStringLiteral("Build cancelled.");
    QTest::newRow("Suggest") << "Suggest1" << QStringLiteral("Suggesting…") << QStringLiteral("Suggestion cancelled.");
    QTest::newRow("Chart") << "Chart1" << QStringLiteral("Building…") << QStringLiteral("Chart cancelled.");
    QTest::newRow("Rehearse") << "Rehearse1" << QStringLiteral("Building…") << QStringLiteral("Rehearsal cancelled.");
    QTest::newRow("Export for phone") << "Export1" << QStringLiteral("Building…") << QStringLiteral("Export cancelled.");
    QTest::newRow("Trade-offs") << "Tradeoffs1" << QStringLiteral("Weighing the trade-offs…")
                                << QStringLiteral("Trade-offs cancelled.");
    QTest::newRow("Check spellings") << "Spellings1" << QStringLiteral("Checking the spellings…")
                                     << QStringLiteral("Spelling check cancelled.");
    QTest::newRow("Likely misspellings") << "Misspellings1" << QStringLiteral("Finding likely misspellings…")
                                         << QStringLiteral("Likely misspellings cancelled.");
  }
  // Builds once with the gate open, so that a result is on show, then starts the row's work behind
  // a new gate and cancels it. The gate stays shut after that: Escape alone must make the session
  // idle.
  void escapeCancelsTheSearch() {
    QFETCH(QString, item);
    QFETCH(QString, doing);
    QFETCH(QString, said);
    // Set by whichever dialog opens. It has to stay false, since a cancelled work has nothing to
    // show.
    bool dialogShown = false;
    TfrmSuggest::testHook = [&](TfrmSuggest&) { dialogShown = true; };
    TfrmTradeoffs::testHook = [&](TfrmTradeoffs&) { dialogShown = true; };
    TfrmSpellings::testHook = [&](TfrmSpellings&) { dialogShown = true; };
    TfrmMisspellings::testHook = [&](TfrmMisspellings&) { dialogShown = true; };
    DialogAnswers dialogs;
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    // A file name for a work that asks for one. The check on `page` below then shows that
    // cancelling left no file behind.
    dialogs.answers = {page};
    // NO and ON hold the same letters, so no question about a letter tells them apart and the
    // Build ends in a single line saying so.
    for (const auto& w : {"NO", "ON", "CAT"}) Type(QString::fromLatin1(w));
    gate->Open();
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QTRY_VERIFY(!orvb->session->Busy());
    const QStringList shown = Items(*orvb->OutList);
    QCOMPARE(shown, QStringList{"No Solution found!"});
    // Reset before the assignment, because make_unique would otherwise construct the new gate
    // while the old one still exists, and the old one's destructor would run last.
    gate.reset();
    gate = std::make_unique<Gate>();

    // Relies on each action in the table having its object name and being a child of the menu that
    // shows it; the parent is then the menu to open.
    QAction* chosen = orvb->findChild<QAction*>(item);
    Choose(qobject_cast<QMenu*>(chosen->parent()), chosen);
    QVERIFY(orvb->session->Busy());
    QVERIFY(orvb->Searches->Progress->isVisible());
    QCOMPARE(orvb->Searches->Doing->text(), doing);
    PressEscape();
    QTRY_VERIFY(!orvb->session->Busy());
    QCOMPARE(orvb->StatusLine->text(), said);
    // The Build row ends with an empty result; every other row still shows the line from the first
    // Build.
    QCOMPARE(Items(*orvb->OutList), item == "Save2" ? QStringList{} : shown);
    QVERIFY(!dialogShown);
    QVERIFY(!orvella::test::Owned<orvella::TfrmChart>() && !orvella::test::Owned<orvella::TfrmRehearse>());
    QVERIFY(!QFile::exists(page));
    QVERIFY(boxes->shown.empty());
    QVERIFY(!orvb->Searches->Progress->isVisible());
    QVERIFY(orvb->Build->isEnabled());
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "NO", "ON"}));
  }

  // Choosing a cell of the trade-offs while a tree is on show builds the
  // chosen tree once, even when that Build goes on in the background.
  void tradeoffChosenWithATreeOnShowBuildsOnce() {
    const LineList words{"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO"};
    for (const auto& w : words) Type(QString::fromLatin1(w));
    gate->Open();
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QTRY_VERIFY(!orvb->session->Busy());
    // More than one line means a real tree, not the single line of a list without a solution.
    QVERIFY(orvb->OutList->Count() > 1);
    gate.reset();
    gate = std::make_unique<Gate>();
    // Runs inside the dialog, when the search for the trade-offs is over. Exchanging the gate
    // here, before the click, means that the Build meets a shut one with a fresh count.
    TfrmTradeoffs::testHook = [this](TfrmTradeoffs& dialog) {
      gate.reset();  // the next gate holds the Build
      gate = std::make_unique<Gate>();
      dialog.Table->setCurrentCell(3, 4);  // three misses, fewest questions
      dialog.Build->click();
    };
    Choose(orvb->Data1, orvb->Tradeoffs1);
    QCOMPARE(orvb->Searches->Doing->text(), QStringLiteral("Weighing the trade-offs…"));
    gate->Open();
    QTRY_COMPARE(orvb->Searches->Doing->text(), QStringLiteral("Building…"));
    QVERIFY(orvb->session->Busy());
    // The chosen cell has already become the window's settings while its Build is still held.
    QCOMPARE(orvb->session->CurrentSettings(), (orvella::Settings{3, orvella::Goal::FewestQuestions}));
    // No longer the gate opened above but the one the hook made; opening it releases the Build.
    gate->Open();
    QTRY_VERIFY(!orvb->session->Busy());
    // One search has come to this gate since it was made. A second would mean that the change of
    // settings had started a Build of its own beside the dialog's.
    QCOMPARE(gate->Entered(), 1);
    QVERIFY(boxes->shown.empty());
    // The expected tree comes from calling Solve directly with the same misses and goal, without
    // the window.
    const auto expected = orvella::Solve(words, {.misses = 3, .goal = orvella::Goal::FewestQuestions});
    QCOMPARE(Items(*orvb->OutList), Lines(orvella::ResultLines(words, expected)));
  }

  // The gate is not opened here either, so the button alone has to end the held search.
  void cancelButtonCancelsToo() {
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    QTest::mouseClick(orvb->Searches->CancelButton, Qt::LeftButton);
    QTRY_VERIFY(!orvb->session->Busy());
    QCOMPARE(orvb->StatusLine->text(), QStringLiteral("Build cancelled."));
    QCOMPARE(orvb->OutList->Count(), 0);
  }

  // The chart and the rehearsal search for their tree as Build does, and
  // show once they have it.
  void chartAndRehearsalWaitForTheirTree_data() {
    QTest::addColumn<bool>("rehearse");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Chart") << false << false;
    QTest::newRow("Chart cancelled") << false << true;
    QTest::newRow("Rehearse") << true << false;
    QTest::newRow("Rehearse cancelled") << true << true;
  }
  void chartAndRehearsalWaitForTheirTree() {
    QFETCH(bool, rehearse);
    QFETCH(bool, cancel);
    for (const auto& w : kCatCowDog) Type(w);
    Choose(orvb->Data1, rehearse ? orvb->Rehearse1 : orvb->Chart1);
    QVERIFY(orvb->session->Busy());
    QCOMPARE(orvb->Searches->Doing->text(), QStringLiteral("Building…"));
    QVERIFY(!orvb->Chart1->isEnabled());
    QVERIFY(!orvb->Rehearse1->isEnabled());
    // Looks the window up anew at each call, because it may not exist until its tree is found. The
    // return type is spelled out since the two branches return different pointer types.
    const auto window = [rehearse]() -> QWidget* {
      if (rehearse) return orvella::test::Owned<orvella::TfrmRehearse>();
      return orvella::test::Owned<orvella::TfrmChart>();
    };
    QVERIFY(!window() || !window()->isVisible());

    if (cancel)
      PressEscape();
    else
      gate->Open();
    QTRY_VERIFY(!orvb->session->Busy());
    // Visible exactly when the work was not cancelled; a window that was never created counts as
    // not visible.
    QCOMPARE(window() && window()->isVisible(), !cancel);
    QVERIFY(orvb->Chart1->isEnabled());
    QVERIFY(orvb->Rehearse1->isEnabled());
    QVERIFY(boxes->shown.empty());
    if (cancel) QCOMPARE(orvb->StatusLine->text(), rehearse ? QStringLiteral("Rehearsal cancelled.") : QStringLiteral("Chart cancelled."));
  }

  // The hook notes what the dialog offers and accepts it. Of NO, ON and CAT the dialog offers ON;
  // without it CAT and NO can be told apart.
  void suggestionFromTheBackgroundReachesItsDialog() {
    QStringList offered;
    TfrmSuggest::testHook = [&](TfrmSuggest& dialog) {
      for (int i = 0; i < dialog.DropList->count(); ++i) offered << dialog.DropList->item(i)->text();
      QTest::mouseClick(dialog.RemoveChecked, Qt::LeftButton);
    };
    for (const auto& w : {"NO", "ON", "CAT"}) Type(QString::fromLatin1(w));
    Choose(orvb->Data1, orvb->Suggest1);
    QVERIFY(orvb->session->Busy());
    gate->Open();
    QTRY_VERIFY(!offered.isEmpty());
    QCOMPARE(offered, QStringList{"ON"});
    // Filling `offered` comes before the click in the hook, so the end of the work that follows is
    // awaited separately. The gate is still open and does not hold the Build whose result is
    // compared below.
    QTRY_VERIFY(!orvb->session->Busy());
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "NO"}));
    QCOMPARE(Items(*orvb->OutList), Lines(orvella::BuildResultLines({"CAT", "NO"})));
  }

  void errorOfTheSearchShowsTheErrorBox() {
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    // Opening the gate with a text makes the held search fail with it; the error box adds the full
    // stop.
    gate->Open("the search failed");
    QTRY_COMPARE(boxes->shown.size(), std::size_t{1});
    QCOMPARE(boxes->shown.front().text, QStringLiteral("the search failed."));
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(boxes->shown.front().owner.data(), static_cast<QWidget*>(orvb));
    QVERIFY(!orvb->session->Busy());
    QCOMPARE(orvb->OutList->Count(), 0);
    QVERIFY(orvb->Build->isEnabled());
  }

  // Commands that reach the window while a search runs (their controls are
  // disabled, but a key or another program may still send them) ask
  // nothing, offer no file and change nothing; the error box says why.
  void commandsWaitForTheSearch_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Load") << "Load";
    QTest::newRow("SaveResult") << "SaveResult";
    QTest::newRow("file named at start") << "named";
  }
  void commandsWaitForTheSearch() {
    QFETCH(QString, command);
    DialogAnswers dialogs;
    SaveAnswers questions;
    QTemporaryDir dir;
    // Only a name: this test writes no file there. The box must speak of the running search, not
    // of a file that cannot be opened.
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    for (const auto& w : kCatCowDog) Type(w);  // a changed list: Load would ask
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    // The handlers are called directly, because a click on a disabled button would not reach them.
    // In the row `named` neither condition holds, and LoadArguments below gives the command.
    Application::Instance().Execute([&] {
      if (command == "Load") orvb->LoadClick();
      if (command == "SaveResult") orvb->SaveResultClick();
    });
    if (command == "named") orvb->LoadArguments({QStringLiteral("orvella"), file});
    QTRY_COMPARE(boxes->shown.size(), std::size_t{1});
    QCOMPARE(boxes->shown.front().text, kBusy);
    QVERIFY(questions.shown.empty());
    QVERIFY(dialogs.shown.empty());
    QVERIFY(orvb->OpenDialog1->FileName().isEmpty());  // not even the name taken
    QCOMPARE(Items(*orvb->wordList), kCatCowDog);
    QVERIFY(orvb->session->Busy());  // the search goes on
  }

  // A file dragged over the window while a search runs is refused; one
  // dropped just before a search starts is refused, without a question,
  // when its turn comes.
  void droppedFilesWaitForTheSearch() {
    SaveAnswers questions;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // A word the list does not hold, so a load that went through would show in the final
    // comparison.
    out.write("EMU\r\n");
    out.close();
    Type(QStringLiteral("CAT"));
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    // Refused as soon as it enters the window, so no drop event is sent at all.
    QVERIFY(!Drop(orvb, {file}));
    gate->Open();
    QTRY_VERIFY(!orvb->session->Busy());

    gate.reset();  // the new one holds the next search
    gate = std::make_unique<Gate>();
    QVERIFY(Drop(orvb, {file}));  // loads once the drop is over
    // Clicked before the event loop turns again, so the search is already running when the waiting
    // load gets its turn during QTRY_COMPARE.
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    QTRY_COMPARE(boxes->shown.size(), std::size_t{1});
    QCOMPARE(boxes->shown.front().text, kBusy);
    QVERIFY(questions.shown.empty());
    QCOMPARE(Items(*orvb->wordList), QStringList{"CAT"});
  }

  // Undo and Redo wait for the search, and come back as they were.
  void historyWaitsForTheSearch() {
    for (const auto& w : kCatCowDog) Type(w);
    // Takes DOG back, which leaves CAT and COW with both an Undo and a Redo available.
    QTest::keyClick(orvb->edWord, Qt::Key_Z, Qt::ControlModifier);  // something to redo
    QVERIFY(orvb->Undo1->isEnabled() && orvb->Redo1->isEnabled());
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    QVERIFY(!orvb->Undo1->isEnabled());
    QVERIFY(!orvb->Redo1->isEnabled());
    // Redo would bring DOG back; the list has to stay at two words.
    QTest::keyClick(orvb->wordList, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Items(*orvb->wordList), (QStringList{"CAT", "COW"}));
    gate->Open();
    QTRY_VERIFY(!orvb->session->Busy());
    QVERIFY(orvb->Undo1->isEnabled() && orvb->Redo1->isEnabled());
  }

  // The gate is still shut when the windows are destroyed, so a search held at its start must be
  // stopped as well. cleanup() then calls DestroyForms() a second time, with no window left.
  void closingTheWindowStopsTheSearch() {
    for (const auto& w : kCatCowDog) Type(w);
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    QVERIFY(orvb->session->Busy());
    Application::Instance().DestroyForms();  // ends only once the search has stopped
    QVERIFY(!orvb);
    // A search stopped by closing the window is not reported as an error.
    QVERIFY(boxes->shown.empty());
  }

 private:
  std::unique_ptr<ErrorBoxes> boxes;
  // Held by pointer so that a test can put a new, shut gate in place for its next search.
  std::unique_ptr<Gate> gate;
};

// The class is defined in a source file rather than a header, so the moc output for its Q_OBJECT
// has to be included below it.
ORVELLA_TEST_MAIN(LongWorkTest)
#include "workbar_test.moc"
