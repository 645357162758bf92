// The session without a window: editing the word list, its history and the
// unsaved flag, its files, Build and its result, the settings, the search in
// the background and the busy rule.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "listfile/linefile.h"
#include "session/codepage.h"
#include "session/session.h"
#include "session/settings.h"
#include "sessiontest.h"
#include "tree/search.h"
#include "tree/texts.h"
#include "tree/weights.h"

using orvella::BuiltTree;
using orvella::BusyError;
using orvella::Encoding;
using orvella::Goal;
using orvella::LineList;
using orvella::Session;
using orvella::Settings;
using orvella::Slip;
using orvella::Suggestion;
using orvella::TextList;
using orvella::test::BackgroundGate;

Q_DECLARE_METATYPE(Goal)
Q_DECLARE_METATYPE(Settings)
Q_DECLARE_METATYPE(Slip)

namespace {

QStringList Items(const TextList& list) {
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Item(i);
  return items;
}

QStringList Texts(const LineList& lines) {
  QStringList texts;
  for (const auto& l : lines) texts << orvella::FromCodePage(l);
  return texts;
}

std::filesystem::path Path(const QString& fileName) { return std::filesystem::path(fileName.toStdU16String()); }

QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& fileName, const QByteArray& bytes) {
  QFile out(fileName);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(bytes);
}

QString MessageOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

const QStringList kCatCowDog = {"C", "   - DOG", "", "A", "   - COW", "", "- CAT"};

// The session's commands that wait for a search.
const QStringList kWaitingCommands = {"Add", "Change", "Delete", "Clear", "Load", "SaveResult", "Undo", "Redo",
                                      "Choose", "BuildWith", "Build", "Suggest", "Drop", "FindTree", "ExportPage",
                                      "FindTradeoffs", "CheckSpellings", "LikelyMisspellings", "AddSpellings"};

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    orvella::StoredSettings().clear();  // every test starts from the defaults
    session = std::make_unique<Session>();
    dir = std::make_unique<QTemporaryDir>();
  }
  void cleanup() {
    session.reset();
    dir.reset();
  }

  // --- editing the word list ---

  void addPlacesWordsInSortedOrder() {
    for (auto w : {"BOB", "alice", "Carl"}) session->Add(w);
    QCOMPARE(Items(session->Words()), (QStringList{"alice", "BOB", "Carl"}));
    QCOMPARE(session->Add(QString()), 0);
    QCOMPARE(session->Add(QStringLiteral("alice")), 2);  // after the equal one
    QCOMPARE(Items(session->Words()), (QStringList{"", "alice", "alice", "BOB", "Carl"}));
  }

  void changeAndDeleteKeepTheOtherRows() {
    for (auto w : {"BOB", "alice", "Carl"}) session->Add(w);
    session->Change(1, QStringLiteral("zed"));
    QCOMPARE(Items(session->Words()), (QStringList{"alice", "zed", "Carl"}));
    session->Delete(0);
    QCOMPARE(Items(session->Words()), (QStringList{"zed", "Carl"}));
  }

  // A row that is not there, or a character Windows-1252 lacks: an error
  // that names it, and neither the list nor its history changes.
  void refusedEditsChangeNothing_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("Add, no such character") << "add" << QStringLiteral("\"ā\"");
    QTest::newRow("Change, no such character") << "change" << QStringLiteral("\"Ō\"");
    QTest::newRow("Change, no such row") << "change row" << QStringLiteral("3");
    QTest::newRow("Delete, no such row") << "delete row" << QStringLiteral("-1");
  }
  void refusedEditsChangeNothing() {
    QFETCH(QString, edit);
    QFETCH(QString, message);
    for (auto w : {"a", "b"}) session->Add(w);
    const int steps = session->History().count();
    const QString said = MessageOf([&] {
      if (edit == "add") session->Add(QStringLiteral("Pāli"));
      if (edit == "change") session->Change(0, QStringLiteral("Ōm"));
      if (edit == "change row") session->Change(3, QStringLiteral("c"));
      if (edit == "delete row") session->Delete(-1);
    });
    QVERIFY2(said.contains(message), qPrintable(said));
    QCOMPARE(Items(session->Words()), (QStringList{"a", "b"}));
    QCOMPARE(session->History().count(), steps);
  }

  void clearEmptiesTheWordsAndTheResult() {
    for (auto w : {"NO", "ON", "CAT"}) session->Add(w);
    session->Build();
    QVERIFY(!session->Status().isEmpty());
    QSignalSpy status(session.get(), &Session::StatusChanged);
    session->Clear();
    QCOMPARE(session->Words().Count(), 0);
    QCOMPARE(session->Result().Count(), 0);
    QVERIFY(session->Status().isEmpty());
    QCOMPARE(status.count(), 1);
    QVERIFY(status.front().front().toString().isEmpty());
  }

  // --- undo and redo ---

  // Each change of the word list, undone and made again.
  void everyChangeIsUndone_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("Add") << "Add" << QStringList{"a", "b", "bb", "c"};
    QTest::newRow("Change") << "Change" << QStringList{"a", "zz", "c"};
    QTest::newRow("Change to the same") << "Change same" << QStringList{"a", "b", "c"};
    QTest::newRow("Delete") << "Delete" << QStringList{"a", "c"};
    QTest::newRow("Clear Words") << "Clear" << QStringList{};
    QTest::newRow("Load") << "Load" << QStringList{"dog", "emu"};
    QTest::newRow("Drop") << "Drop" << QStringList{"b"};
  }
  void everyChangeIsUndone() {
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    const QStringList before{"a", "b", "c"};
    for (const auto& w : before) session->Add(w);
    const int start = session->History().index();
    if (change == "Add") {
      session->Add(QStringLiteral("bb"));
    } else if (change.startsWith("Change")) {
      session->Change(1, change == "Change" ? QStringLiteral("zz") : QStringLiteral("b"));
    } else if (change == "Delete") {
      session->Delete(1);
    } else if (change == "Clear") {
      session->Clear();
    } else if (change == "Drop") {
      session->Drop({0, 2});
    } else {
      const QString file = dir->filePath(QStringLiteral("list.txt"));
      WriteFile(file, "emu\r\ndog\r\n");
      session->Load(Path(file));
    }
    QCOMPARE(Items(session->Words()), after);
    const bool changed = after != before;
    QCOMPARE(session->History().index(), start + int(changed));
    if (!changed) return;

    for (int round = 0; round < 2; ++round) {
      session->Undo();
      QCOMPARE(Items(session->Words()), before);
      QVERIFY(session->History().canRedo());
      session->Redo();
      QCOMPARE(Items(session->Words()), after);
      QVERIFY(!session->History().canRedo());
    }
  }

  // A long run of changes at random places, undone step by step to the empty
  // list and made again: every step gives back the list it followed.
  void historyRetracesEveryStep() {
    std::mt19937 random(12);
    QList<QStringList> states{{}};
    for (int step = 0; step < 200; ++step) {
      const int count = session->Words().Count();
      const int kind = count == 0 ? 0 : int(random() % 4);
      const QString word = QString::number(random() % 20);
      if (kind == 0)
        session->Add(word);
      else if (kind == 1)
        session->Change(int(random() % count), word);  // out of sorted order, as the user put it
      else
        session->Delete(int(random() % count));
      if (Items(session->Words()) != states.back()) states << Items(session->Words());
    }
    QVERIFY(states.size() > 150);
    for (auto s = states.crbegin() + 1; s != states.crend(); ++s) {
      session->Undo();
      QCOMPARE(Items(session->Words()), *s);
    }
    QVERIFY(!session->History().canUndo());
    session->Undo();  // nothing left: nothing happens
    QCOMPARE(session->Words().Count(), 0);
    for (auto s = states.cbegin() + 1; s != states.cend(); ++s) {
      session->Redo();
      QCOMPARE(Items(session->Words()), *s);
    }
  }

  // Undoing a Load brings back the encoding of the list before it; a new list
  // is Windows-1252.
  void undoneLoadTakesItsEncodingBack() {
    const QString list = dir->filePath(QStringLiteral("list.txt"));
    const QString saved = dir->filePath(QStringLiteral("saved.txt"));
    WriteFile(list, "B\xC3\xA4r\r\n");
    session->Add(QStringLiteral("\u00e9mu"));
    QCOMPARE(session->ListEncoding(), Encoding::Windows1252);
    session->Load(Path(list));
    QCOMPARE(session->ListEncoding(), Encoding::Utf8);
    session->Undo();
    QCOMPARE(session->ListEncoding(), Encoding::Windows1252);
    session->Save(Path(saved));
    QCOMPARE(Contents(saved), QByteArray("\xE9mu\r\n"));
    session->Redo();
    session->Save(Path(saved));
    QCOMPARE(Contents(saved), QByteArray("B\xC3\xA4r\r\n"));
  }

  // --- the unsaved flag ---

  // After each step, whether the list differs from the one last loaded or
  // saved; undoing back there counts as unchanged.
  void unsavedFollowsTheChanges_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("new") << QStringList{} << false;
    QTest::newRow("added") << QStringList{"add"} << true;
    QTest::newRow("changed") << QStringList{"load", "change"} << true;
    QTest::newRow("changed to the same") << QStringList{"load", "change same"} << false;
    QTest::newRow("deleted") << QStringList{"load", "delete"} << true;
    QTest::newRow("cleared") << QStringList{"load", "clear"} << true;
    QTest::newRow("empty list cleared") << QStringList{"clear"} << false;
    QTest::newRow("dropped") << QStringList{"load", "drop"} << true;
    QTest::newRow("loaded") << QStringList{"add", "load"} << false;
    QTest::newRow("saved") << QStringList{"add", "save"} << false;
    QTest::newRow("changed, then undone") << QStringList{"add", "undo"} << false;
    QTest::newRow("undone, then redone") << QStringList{"add", "undo", "redo"} << true;
    QTest::newRow("load undone") << QStringList{"add", "load", "undo"} << true;
    QTest::newRow("saved, changed, undone") << QStringList{"add", "save", "add", "undo"} << false;
    QTest::newRow("saved, undone") << QStringList{"add", "save", "undo"} << true;
    QTest::newRow("undone, then saved") << QStringList{"add", "add", "undo", "save"} << false;
    QTest::newRow("refused file") << QStringList{"add", "bad load"} << true;
    QTest::newRow("refused file, saved before") << QStringList{"add", "save", "bad load"} << false;
  }
  void unsavedFollowsTheChanges() {
    QFETCH(QStringList, steps);
    QFETCH(bool, unsaved);
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    WriteFile(file, "EMU\r\nDOG\r\n");
    const QString bad = dir->filePath(QStringLiteral("bad.txt"));
    WriteFile(bad, "cat\nP\xC4\x81li\n");
    QSignalSpy clean(&session->History(), &QUndoStack::cleanChanged);
    for (const auto& step : steps) {
      if (step == "add") session->Add(QStringLiteral("CAT"));
      if (step == "change") session->Change(0, QStringLiteral("ZEBU"));
      if (step == "change same") session->Change(0, session->Words().Item(0));
      if (step == "delete") session->Delete(0);
      if (step == "clear") session->Clear();
      if (step == "drop") session->Drop({1});
      if (step == "load") session->Load(Path(file));
      if (step == "bad load") QVERIFY_THROWS_EXCEPTION(orvella::FileError, session->Load(Path(bad)));
      if (step == "save") session->Save(Path(dir->filePath(QStringLiteral("saved.txt"))));
      if (step == "undo") session->Undo();
      if (step == "redo") session->Redo();
    }
    QCOMPARE(session->Unsaved(), unsaved);
    if (!clean.isEmpty()) QCOMPARE(clean.last().front().toBool(), !unsaved);  // and views are told
  }

  // --- files ---

  void saveThenLoadGivesTheSameWords() {
    for (auto w : {"Müller", "", "€uro", "zebra", "Zebra"}) session->Add(QString::fromUtf8(w));
    const QStringList words = Items(session->Words());
    const QString file = dir->filePath(QStringLiteral("words.txt"));
    session->Save(Path(file));
    QCOMPARE(Contents(file), QByteArray("\r\n\x80uro\r\nM\xFCller\r\nzebra\r\nZebra\r\n"));
    session->Clear();
    session->Add(QStringLiteral("other"));
    session->Load(Path(file));
    QCOMPARE(Items(session->Words()), words);
  }

  void loadSortsTheLinesOfTheFile() {
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    WriteFile(file, "dog\nCat\r\n\ncow\rB\xE4r");
    session->Load(Path(file));
    QCOMPARE(Items(session->Words()), (QStringList{"", QStringLiteral("Bär"), "Cat", "cow", "dog"}));
  }

  void saveResultWritesTheTree() {
    for (auto w : {"CAT", "COW", "DOG"}) session->Add(w);
    session->Build();
    const QString file = dir->filePath(QStringLiteral("result.txt"));
    session->SaveResult(Path(file));
    QCOMPARE(Contents(file), QByteArray("C\r\n   - DOG\r\n\r\nA\r\n   - COW\r\n\r\n- CAT\r\n"));
  }

  // A list and its result are saved in the encoding the list came in.
  void savedInTheEncodingTheListCameIn_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("bom");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Windows-1252") << QByteArray("B\xE4r\r\ncow\r\n") << QByteArray() << false;
    QTest::newRow("UTF-8") << QByteArray("B\xC3\xA4r\r\ncow\r\n") << QByteArray() << true;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" "B\xC3\xA4r\r\ncow\r\n")
                                         << QByteArray("\xEF\xBB\xBF") << true;
    QTest::newRow("UTF-8 mark, ASCII only") << QByteArray("\xEF\xBB\xBF" "cat\r\ncow\r\n")
                                            << QByteArray("\xEF\xBB\xBF") << true;
  }
  void savedInTheEncodingTheListCameIn() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, bom);
    QFETCH(bool, utf8);
    const auto encoded = [utf8](const QStringList& lines) {
      QByteArray bytes;
      for (const auto& l : lines) bytes += (utf8 ? l.toUtf8() : l.toLatin1()) + "\r\n";
      return bytes;
    };
    const QString list = dir->filePath(QStringLiteral("list.txt"));
    const QString saved = dir->filePath(QStringLiteral("saved.txt"));
    const QString result = dir->filePath(QStringLiteral("result.txt"));
    WriteFile(list, file);
    session->Load(Path(list));
    session->Add(QStringLiteral("\u00e9mu"));
    session->Build();
    session->Save(Path(saved));
    session->SaveResult(Path(result));
    QCOMPARE(Contents(saved), bom + encoded(Items(session->Words())));
    QCOMPARE(Contents(result), bom + encoded(Items(session->Result())));
  }

  // A file that cannot be read, or not as words, changes nothing; the error
  // names it.
  void unreadableFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.txt" << "Kann Datei %1 nicht öffnen";
    QTest::newRow("folder") << "" << "Kann Datei %1 nicht öffnen";
    QTest::newRow("character Windows-1252 lacks") << "bad.txt" << "\u0101";
  }
  void unreadableFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    WriteFile(dir->filePath(QStringLiteral("bad.txt")), "cat\nP\xC4\x81li\n");
    const QString file = name.isEmpty() ? dir->path() : dir->filePath(name);
    session->Add(QStringLiteral("CAT"));
    const QString said = MessageOf([&] { session->Load(Path(file)); });
    QVERIFY2(said.contains(message.contains("%1") ? message.arg(file) : message), qPrintable(said));
    QCOMPARE(Items(session->Words()), QStringList{"CAT"});
    QVERIFY(session->History().canUndo() && session->Unsaved());  // still the typed list, still changed
    QCOMPARE(session->History().count(), 1);
  }

  void saveWhereNoFileCanBeCreatedIsAnError() {
    session->Add(QStringLiteral("CAT"));
    const QString nowhere = dir->filePath(QStringLiteral("no/such/dir/words.txt"));
    QCOMPARE(MessageOf([&] { session->Save(Path(nowhere)); }), QStringLiteral("Kann Datei %1 nicht erstellen").arg(nowhere));
    QVERIFY(session->Unsaved());
    QCOMPARE(MessageOf([&] { session->SaveResult(Path(nowhere)); }),
             QStringLiteral("Kann Datei %1 nicht erstellen").arg(nowhere));
  }

  // --- Build ---

  void buildGivesTheResultLines_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("worked example") << QStringList{"CAT", "COW", "DOG"} << kCatCowDog;
    QTest::newRow("no tree") << QStringList{"A", "B", "C", "D"} << QStringList{"No Solution found!"};
    QTest::newRow("no words") << QStringList{} << QStringList{};
  }
  void buildGivesTheResultLines() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, lines);
    for (const auto& w : words) session->Add(w);
    QSignalSpy built(session.get(), &Session::Built);
    session->Build();
    QCOMPARE(Items(session->Result()), lines);
    session->Build();  // replaces, does not add
    QCOMPARE(Items(session->Result()), lines);
    QCOMPARE(built.count(), 2);
    const auto tree = built.last().front().value<BuiltTree>();
    QCOMPARE(Texts(tree.words), Items(session->Words()));
    QCOMPARE(tree.solution.tree.has_value(), lines != QStringList{"No Solution found!"});
  }

  void resultStaysWhileTheWordsChange() {
    for (auto w : {"CAT", "COW", "DOG"}) session->Add(w);
    session->Build();
    session->Add(QStringLiteral("EMU"));
    session->Delete(0);
    session->Undo();
    QCOMPARE(Items(session->Result()), kCatCowDog);
  }

  // The status after Build: why there is no tree and how many words to drop,
  // the figures of a tree, or nothing for an empty list.
  void statusSaysWhatBuildFound_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("parts");
    const QString noOn = QStringLiteral("NO and ON use the same letters");
    QTest::newRow("anagrams") << QStringList{"NO", "ON", "CAT", "DOG", "EMU"}
                              << QStringList{noOn, "dropping 1 word gives a tree"};
    QTest::newRow("too many") << QStringList{"A", "B", "C", "D", "E"}
                              << QStringList{"too many words for two *no* answers", "dropping 2 words"};
    QTest::newRow("code page") << QStringList{QStringLiteral("Bär"), QStringLiteral("räB"), "CAT"}
                               << QStringList{QStringLiteral("Bär and räB use the same letters"), "1 word"};
    QTest::newRow("repeated") << QStringList{"CAT", "DOG", "CAT", "CAT"}
                              << QStringList{"CAT is in the list 3 times", "dropping 2 words"};
    QTest::newRow("tree") << QStringList{"CAT", "NO"}
                          << QStringList{"2 words · up to 1 question, 1.0 on average · up to 1 miss, 0.5 on average"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
  }
  void statusSaysWhatBuildFound() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, parts);
    for (const auto& w : words) session->Add(w);
    QSignalSpy status(session.get(), &Session::StatusChanged);
    session->Build();
    for (const auto& part : parts) QVERIFY2(session->Status().contains(part), qPrintable(session->Status()));
    QCOMPARE(session->Status().isEmpty(), parts.isEmpty());
    if (words == QStringList{"CAT", "NO"}) QCOMPARE(session->Status(), parts.front());
    QCOMPARE(status.last().front().toString(), session->Status());
  }

  // --- the settings ---

  void settingsStartAtTwoMissesAndTheFirstLetter() {
    QCOMPARE(session->CurrentSettings(), Settings{});
    QCOMPARE(session->CurrentSettings().misses, 2);
    QCOMPARE(session->CurrentSettings().goal, Goal::First);
    QCOMPARE(orvella::LoadSettings(), Settings{});
    QVERIFY(orvella::StoredSettings().contains(QStringLiteral("build/misses")));
    QVERIFY(orvella::StoredSettings().contains(QStringLiteral("build/goal")));
  }

  // Build shows the tree of the chosen settings; choosing builds again when
  // a result is on show, and the tree is the one Solve finds.
  void chosenSettingsBuildTheirTree_data() {
    QTest::addColumn<int>("misses");
    QTest::addColumn<Goal>("goal");
    QTest::newRow("three misses") << 3 << Goal::First;
    QTest::newRow("no misses") << 0 << Goal::First;
    QTest::newRow("fewest misses") << 2 << Goal::FewestMisses;
    QTest::newRow("fewest questions") << 3 << Goal::FewestQuestions;
  }
  void chosenSettingsBuildTheirTree() {
    QFETCH(int, misses);
    QFETCH(Goal, goal);
    const LineList words{"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA", "SCORPIO"};
    for (const auto& w : words) session->Add(QString::fromLatin1(w));
    session->Build();
    QSignalSpy built(session.get(), &Session::Built);
    QSignalSpy changed(session.get(), &Session::SettingsChanged);
    session->Choose({.misses = misses, .goal = goal});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(built.count(), 1);
    const auto expected = orvella::Solve(session->Words().Lines(), {.misses = misses, .goal = goal});
    QCOMPARE(Items(session->Result()), Texts(orvella::ResultLines(session->Words().Lines(), expected)));
    const auto tree = built.front().front().value<BuiltTree>();
    QCOMPARE(tree.settings, (Settings{misses, goal}));
    QCOMPARE(tree.words.size(), words.size());
    QCOMPARE(orvella::LoadSettings(), (Settings{misses, goal}));
  }

  // Choosing settings and building them is one command: it builds once,
  // with or without a result on show, even when that search goes on in the
  // background.
  void buildWithBuildsOnce_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("a result on show") << true;
    QTest::newRow("nothing on show") << false;
  }
  void buildWithBuildsOnce() {
    QFETCH(bool, shown);
    for (auto w : {"A", "B", "C", "D"}) session->Add(w);
    if (shown) session->Build();
    QSignalSpy built(session.get(), &Session::Built);
    BackgroundGate gate;
    session->BuildWith({.misses = 3, .goal = Goal::FewestQuestions});
    QVERIFY(session->Busy());
    QCOMPARE(session->CurrentSettings(), (Settings{3, Goal::FewestQuestions}));
    gate.Open();
    QTRY_VERIFY(!session->Busy());
    QCOMPARE(gate.Entered(), 1);
    QCOMPARE(built.count(), 1);
    const auto expected = orvella::Solve(session->Words().Lines(), {.misses = 3, .goal = Goal::FewestQuestions});
    QCOMPARE(Items(session->Result()), Texts(orvella::ResultLines(session->Words().Lines(), expected)));
  }

  void choosingWithoutAResultBuildsNothing() {
    session->Add(QStringLiteral("CAT"));
    QSignalSpy built(session.get(), &Session::Built);
    session->Choose({.misses = 1, .goal = Goal::FewestQuestions});
    QCOMPARE(built.count(), 0);
    QCOMPARE(session->Result().Count(), 0);
  }

  void settingsAreRememberedBetweenRuns() {
    session->Choose({.misses = 1, .goal = Goal::FewestQuestions});
    session = std::make_unique<Session>();
    QCOMPARE(session->CurrentSettings(), (Settings{1, Goal::FewestQuestions}));
    for (auto w : {"A", "B", "C"}) session->Add(w);
    session->Build();
    QCOMPARE(Items(session->Result()), QStringList{"No Solution found!"});  // three words need two misses
  }

  // A stored value that no longer fits gives the default, and is replaced.
  void storedValuesThatNoLongerFitFallBack_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("misses");
    QTest::addColumn<Goal>("goal");
    QTest::newRow("misses too many") << "build/misses" << QVariant(6) << 2 << Goal::First;
    QTest::newRow("misses below none") << "build/misses" << QVariant(-1) << 2 << Goal::First;
    QTest::newRow("misses that fit") << "build/misses" << QVariant(3) << 3 << Goal::First;
    QTest::newRow("the most misses") << "build/misses" << QVariant(5) << 5 << Goal::First;
    QTest::newRow("no such goal") << "build/goal" << QVariant(4) << 2 << Goal::First;
    QTest::newRow("early hits") << "build/goal" << QVariant(3) << 2 << Goal::EarlyHits;
    QTest::newRow("goal that fits") << "build/goal" << QVariant(2) << 2 << Goal::FewestQuestions;
  }
  void storedValuesThatNoLongerFitFallBack() {
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, misses);
    QFETCH(Goal, goal);
    orvella::StoredSettings().setValue(key, stored);
    session = std::make_unique<Session>();
    QCOMPARE(session->CurrentSettings(), (Settings{misses, goal}));
    QCOMPARE(orvella::StoredSettings().value(QStringLiteral("build/misses")).toInt(), misses);
    QCOMPARE(orvella::StoredSettings().value(QStringLiteral("build/goal")).toInt(), static_cast<int>(goal));
  }

  // Variants, the kinds of question and the letters never asked are
  // remembered too; a stored set of kinds that fits no kind falls back.
  void treeSettingsAreRemembered() {
    const Settings chosen{.misses = 3, .goal = Goal::FewestMisses, .variants = true,
                          .asking = {orvella::kAllKinds, "BD\xC4"}};
    session->Choose(chosen);
    session = std::make_unique<Session>();
    QCOMPARE(session->CurrentSettings(), chosen);
    for (const QVariant& bad : {QVariant(0u), QVariant(64u), QVariant(QStringLiteral("first"))}) {
      orvella::StoredSettings().setValue(QStringLiteral("build/questions"), bad);
      QCOMPARE(orvella::LoadSettings().asking.kinds, orvella::kContainsOnly);
    }
  }

  // With variants, a line's spellings reach its word; a list that cannot be
  // routed is refused where it would come in, naming the line, and nothing
  // changes.
  void variantsRouteEverySpelling() {
    for (auto w : {"AB|AC", "ABC"}) session->Add(QString::fromLatin1(w));
    Settings settings;
    settings.misses = 1;
    settings.variants = true;
    session->Choose(settings);
    session->Build();
    QCOMPARE(Items(session->Result()), (QStringList{"B", "   - AB (AC)", "", "C", "   - AB", "", "- ABC"}));
    QVERIFY2(session->Status().startsWith(QStringLiteral("2 words")), qPrintable(session->Status()));
  }
  void unroutableListsAreRefused() {
    for (auto w : {"Leo", "Libra|Lyra"}) session->Add(QString::fromLatin1(w));
    Settings variants;
    variants.variants = true;
    session->Choose(variants);
    const int undo = session->History().count();
    QCOMPARE(MessageOf([&] { session->Add(QStringLiteral("Lyra")); }),
             QStringLiteral("Line 3: the spelling \u201CLyra\u201D is also a spelling of \u201CLibra\u201D (line 2)"));
    QCOMPARE(MessageOf([&] { session->Change(0, QStringLiteral("Leo|")); }),
             QStringLiteral("Line 1 has an empty spelling: \u201CLeo|\u201D"));
    QCOMPARE(Items(session->Words()), (QStringList{"Leo", "Libra|Lyra"}));
    QCOMPARE(session->History().count(), undo);
    const QString file = dir->filePath(QStringLiteral("bad.txt"));
    orvella::Write(file.toStdString(), {"Aries", "Aries|"});
    QVERIFY(MessageOf([&] { session->Load(file.toStdString()); }).startsWith(QStringLiteral("Line 2 has")));
    QCOMPARE(Items(session->Words()), (QStringList{"Leo", "Libra|Lyra"}));
    // Without variants the mark is a character like any other; turning them
    // on for a list that cannot be routed is refused, and the choice shown
    // goes back.
    session->Choose({});
    session->Add(QStringLiteral("Lyra"));
    QSignalSpy changed(session.get(), &Session::SettingsChanged);
    QVERIFY(!MessageOf([&] { session->Choose(variants); }).isEmpty());
    QCOMPARE(session->CurrentSettings(), Settings{});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.front().front().value<Settings>(), Settings{});
  }

  // The likely misspellings come in as variants, in one change, and the list
  // is read with variants from then on.
  void likelyMisspellingsBecomeVariants() {
    for (auto w : {"Aquarius", "Libra|Lybra"}) session->Add(QString::fromLatin1(w));
    Session::Candidates candidates;
    session->LikelyMisspellings([&](const Session::Candidates& found) { candidates = found; });
    QCOMPARE(candidates.words, (LineList{"Aquarius", "Libra"}));
    QCOMPARE(candidates.spellings, (std::vector<std::vector<std::string>>{{"Aquarious", "Aquaryus", "Aquariuz"}, {}}));
    session->AddSpellings({{"Aquarious"}, {}});
    QCOMPARE(Items(session->Words()), (QStringList{"Aquarius|Aquarious", "Libra|Lybra"}));
    QVERIFY(session->CurrentSettings().variants);
    session->Undo();
    QCOMPARE(Items(session->Words()), (QStringList{"Aquarius", "Libra|Lybra"}));
  }

  // The spelling check reports on the tree the same settings build: with
  // variants on, the tree that routes them, where none goes astray; else the
  // tree of the words alone. Its questions keep their kinds: "first N"
  // routes NOX to NO and the others of ON's spellings to ON, where
  // "contains N" would take all four to NO.
  void spellingCheckFollowsTheSettings_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QStringList>("astray");
    const QStringList zodiac{"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra|Lybra", "Scorpio",
                             "Sagittarius|Sagitarius", "Capricorn", "Aquarius", "Pisces"};
    const QStringList noOn{"NO", "ON|XNO|OXN|NOX|XON"};
    const orvella::Asking first{orvella::kContainsOnly | orvella::KindBit(orvella::Kind::First), {}};
    QTest::newRow("zodiac, the words alone") << zodiac << Settings{} << QStringList{"Lybra -> Taurus"};
    QTest::newRow("zodiac, variants") << zodiac << Settings{.variants = true} << QStringList{};
    QTest::newRow("zodiac, variants, 3 misses") << zodiac << Settings{.misses = 3, .variants = true} << QStringList{};
    QTest::newRow("first letters, the words alone") << noOn << Settings{.asking = first} << QStringList{"NOX -> NO"};
    QTest::newRow("first letters, variants") << noOn << Settings{.variants = true, .asking = first} << QStringList{};
  }
  void spellingCheckFollowsTheSettings() {
    QFETCH(QStringList, words);
    QFETCH(Settings, settings);
    QFETCH(QStringList, astray);
    for (const auto& w : words) session->Add(w);
    session->Choose(settings);
    QStringList found;
    int calls = 0;
    session->CheckSpellings([&](const orvella::Spellings& list, const std::vector<orvella::Astray>& lost) {
      ++calls;
      for (const auto& a : lost) found << Texts({list.others[a.other].text + " -> " + list.words[a.word]});
    });
    QCOMPARE(calls, 1);
    QCOMPARE(found, astray);
  }

  // The trade-offs give a row for every allowance.
  void spellingCheckAndTradeoffs() {
    for (auto w : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra|Lybra", "Scorpio",
                   "Sagittarius|Sagitarius", "Capricorn", "Aquarius", "Pisces"})
      session->Add(QString::fromLatin1(w));
    std::vector<std::string> astray;
    session->CheckSpellings([&](const orvella::Spellings& list, const std::vector<orvella::Astray>& found) {
      for (const auto& a : found) astray.push_back(list.others[a.other].text + " -> " + list.words[a.word]);
    });
    QCOMPARE(astray, (std::vector<std::string>{"Lybra -> Taurus"}));
    std::vector<orvella::Tradeoff> rows;
    session->FindTradeoffs([&](const std::vector<orvella::Tradeoff>& found) { rows = found; });
    QCOMPARE(rows.size(), std::size_t{6});
    QCOMPARE(rows[2].exists, std::optional<bool>(true));
    QCOMPARE(orvella::TradeoffCell(rows[2].goals[0]), std::string("6/4.1  2/1.3"));
  }

  void exportWritesThePage() {
    for (auto w : {"CAT", "COW", "DOG"}) session->Add(QString::fromLatin1(w));
    const QString file = dir->filePath(QStringLiteral("cats.html"));
    session->ExportPage(file.toStdString());
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("<title>cats"));
    QVERIFY(html.contains("\"word\":\"COW\""));
  }

  // --- the search in the background ---

  // The result of a search that ended in the background is the one the
  // search gives in place, for the settings chosen when Build started.
  void backgroundResultEqualsTheSearchInPlace_data() {
    QTest::addColumn<Goal>("goal");
    QTest::addColumn<int>("misses");
    QTest::newRow("first, 2 misses") << Goal::First << 2;
    QTest::newRow("fewest misses, 3") << Goal::FewestMisses << 3;
    QTest::newRow("fewest questions, 1") << Goal::FewestQuestions << 1;
  }
  void backgroundResultEqualsTheSearchInPlace() {
    QFETCH(Goal, goal);
    QFETCH(int, misses);
    session->Choose({misses, goal});
    const LineList words = {"ARC", "BEAD", "CHIDE", "DOG", "EMU", "FIG", "GNU", "HEX", "IBIS", "JAM", "KIWI"};
    for (const auto& w : words) session->Add(QString::fromLatin1(w));
    BackgroundGate gate;
    session->Build();
    QVERIFY(session->Busy());
    gate.Open();
    QTRY_VERIFY(!session->Busy());
    const BuiltTree expected = orvella::MakeTree(words, {misses, goal});
    QCOMPARE(Items(session->Result()), Texts(orvella::ResultLines(expected.words, expected.solution)));
    QVERIFY(!session->Status().isEmpty());
  }

  // Cancelled, a search says what was cancelled, and nothing it would have
  // done happens: only Build's own result goes; any other leaves the result
  // on show as it was.
  void cancelledSearchesSaySo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("doing");
    QTest::addColumn<QString>("said");
    QTest::newRow("Build") << "Build" << "Building…" << "Build cancelled.";
    QTest::newRow("Suggest") << "Suggest" << "Suggesting…" << "Suggestion cancelled.";
    QTest::newRow("the chart's tree") << "Chart" << "Building…" << "Chart cancelled.";
    QTest::newRow("the rehearsal's tree") << "Rehearsal" << "Building…" << "Rehearsal cancelled.";
    QTest::newRow("Export") << "Export" << "Building…" << "Export cancelled.";
    QTest::newRow("trade-offs") << "Tradeoffs" << "Weighing the trade-offs…" << "Trade-offs cancelled.";
    QTest::newRow("spelling check") << "CheckSpellings" << "Checking the spellings…" << "Spelling check cancelled.";
    QTest::newRow("likely misspellings") << "LikelyMisspellings" << "Finding likely misspellings…"
                                         << "Likely misspellings cancelled.";
  }
  void cancelledSearchesSaySo() {
    QFETCH(QString, command);
    QFETCH(QString, doing);
    QFETCH(QString, said);
    for (auto w : {"NO", "ON", "CAT"}) session->Add(w);
    session->Build();
    const QStringList shown = Items(session->Result());
    QSignalSpy built(session.get(), &Session::Built);
    QSignalSpy suggested(session.get(), &Session::Suggested);
    bool found = false;
    const QString page = dir->filePath(QStringLiteral("page.html"));
    BackgroundGate gate;
    if (command == "Build") session->Build();
    if (command == "Suggest") session->Suggest();
    if (command == "Chart" || command == "Rehearsal") session->FindTree(command, [&](const BuiltTree&) { found = true; });
    if (command == "Export") session->ExportPage(Path(page));
    if (command == "Tradeoffs") session->FindTradeoffs([&](const auto&) { found = true; });
    if (command == "CheckSpellings") session->CheckSpellings([&](const auto&, const auto&) { found = true; });
    if (command == "LikelyMisspellings") session->LikelyMisspellings([&](const auto&) { found = true; });
    QVERIFY(session->Busy());
    QCOMPARE(session->Searches().Doing(), doing);
    session->Cancel();
    QTRY_VERIFY(!session->Busy());
    QCOMPARE(session->Status(), said);
    QCOMPARE(Items(session->Result()), command == "Build" ? QStringList{} : shown);
    QCOMPARE(built.count() + suggested.count() + int(found), 0);
    QVERIFY(!QFile::exists(page));
    QCOMPARE(Items(session->Words()), (QStringList{"CAT", "NO", "ON"}));
  }

  void searchErrorGoesToFailed() {
    for (auto w : {"CAT", "COW", "DOG"}) session->Add(w);
    QSignalSpy failed(&session->Searches(), &orvella::LongWork::Failed);
    BackgroundGate gate;
    session->Build();
    gate.Open("the search failed");
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(MessageOf([&] { std::rethrow_exception(failed.front().front().value<std::exception_ptr>()); }),
             QStringLiteral("the search failed"));
    QVERIFY(!session->Busy());
    QCOMPARE(session->Result().Count(), 0);
  }

  // The chart and the rehearsal get the tree of the words and settings as they
  // are now; the result and its status stay.
  void findTreeLeavesTheResult() {
    for (auto w : {"NO", "ON", "CAT"}) session->Add(w);
    session->Build();
    const QString status = session->Status();
    session->Delete(0);
    session->Choose({.misses = 3, .goal = Goal::FewestQuestions});
    QSignalSpy built(session.get(), &Session::Built);
    QList<BuiltTree> found;
    session->FindTree(QStringLiteral("Chart"), [&](const BuiltTree& tree) { found << tree; });
    QCOMPARE(found.size(), 1);
    QCOMPARE(Texts(found.front().words), (QStringList{"NO", "ON"}));
    QCOMPARE(found.front().settings, (Settings{3, Goal::FewestQuestions}));
    QVERIFY(!found.front().solution.tree);
    QCOMPARE(built.count(), 0);
    QCOMPARE(Items(session->Result()), QStringList{"No Solution found!"});
    QCOMPARE(session->Status(), status);
  }

  // --- the busy rule ---

  // While a search runs, every command that would change the words, the
  // settings or the result, or start a search, is refused, and nothing
  // changes; once it ends they run again. Every command of the session is
  // here: Save and Cancel are the two that run meanwhile (see below), and
  // commandsAreAllInTheTable holds the table to the session's header.
  void everyCommandWaitsForTheSearch_data() {
    QTest::addColumn<QString>("command");
    for (const auto& c : kWaitingCommands) QTest::newRow(qPrintable(c)) << c;
  }
  void everyCommandWaitsForTheSearch() {
    QFETCH(QString, command);
    const QString file = dir->filePath(QStringLiteral("list.txt"));
    WriteFile(file, "EMU\r\n");
    const QString result = dir->filePath(QStringLiteral("result.txt"));
    const QString page = dir->filePath(QStringLiteral("page.html"));
    for (auto w : {"CAT", "COW", "DOG", "EEL"}) session->Add(w);
    session->Undo();  // something to redo
    int handed = 0;  // what the searches started hand on
    const auto run = [&] {
      if (command == "Add") session->Add(QStringLiteral("EMU"));
      if (command == "Change") session->Change(0, QStringLiteral("EMU"));
      if (command == "Delete") session->Delete(0);
      if (command == "Clear") session->Clear();
      if (command == "Load") session->Load(Path(file));
      if (command == "SaveResult") session->SaveResult(Path(result));
      if (command == "Undo") session->Undo();
      if (command == "Redo") session->Redo();
      if (command == "Choose") session->Choose({.misses = 0, .goal = Goal::FewestMisses});
      if (command == "BuildWith") session->BuildWith({.misses = 0, .goal = Goal::FewestMisses});
      if (command == "Build") session->Build();
      if (command == "Suggest") session->Suggest();
      if (command == "Drop") session->Drop({0});
      if (command == "FindTree") session->FindTree(QStringLiteral("Chart"), [&](const BuiltTree&) { ++handed; });
      if (command == "ExportPage") session->ExportPage(Path(page));
      if (command == "FindTradeoffs") session->FindTradeoffs([&](const auto&) { ++handed; });
      if (command == "CheckSpellings") session->CheckSpellings([&](const auto&, const auto&) { ++handed; });
      if (command == "LikelyMisspellings") session->LikelyMisspellings([&](const auto&) { ++handed; });
      if (command == "AddSpellings") session->AddSpellings({{"KAT"}});
    };
    QVERIFY(!session->Busy());
    session->RequireIdle();  // no search, no refusal
    auto gate = std::make_unique<BackgroundGate>();
    session->Build();
    QVERIFY(session->Busy());
    QVERIFY_THROWS_EXCEPTION(BusyError, session->RequireIdle());
    const QString refusal = MessageOf(run);
    QCOMPARE(refusal, QStringLiteral("A search is running: wait for its end, or cancel it"));
    QVERIFY(session->Busy());  // the search goes on
    QCOMPARE(Items(session->Words()), (QStringList{"CAT", "COW", "DOG"}));
    QCOMPARE(session->History().index(), 3);
    QCOMPARE(session->History().count(), 4);
    QCOMPARE(session->CurrentSettings(), Settings{});
    QVERIFY(!QFile::exists(result));
    QVERIFY(!QFile::exists(page));
    QCOMPARE(handed, 0);
    gate->Open();
    QTRY_VERIFY(!session->Busy());
    gate.reset();
    QCOMPARE(Items(session->Result()), kCatCowDog);
    run();  // now it runs, refused by nothing
    const QStringList handing{"FindTree", "FindTradeoffs", "CheckSpellings", "LikelyMisspellings"};
    QCOMPARE(handed, int(handing.contains(command)));
  }

  // The table above and the two commands that run while a search does are
  // every command the session declares.
  void commandsAreAllInTheTable() {
    QFile header(QStringLiteral(ORVELLA_SOURCE_DIR "/session/session.h"));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("// --- commands ---"));
    const qsizetype to = text.indexOf(QStringLiteral(" signals:"));
    QVERIFY(from > 0 && to > from);
    QStringList declared;
    static const QRegularExpression command(QStringLiteral("^  (?:[\\w:<>]+ )+(\\w+)\\("),
                                            QRegularExpression::MultilineOption);
    for (auto m = command.globalMatch(text.mid(from, to - from)); m.hasNext();) declared << m.next().captured(1);
    QStringList tested = kWaitingCommands;
    tested << "Save" << "Cancel";
    declared.sort();
    tested.sort();
    QCOMPARE(declared, tested);
  }

  // Every way a list comes in keeps the rule that Add, Load and the setting
  // keep: with variants on, a list that cannot be routed is refused, the
  // list stays as it was, and Add goes on working.
  void noListComesInThatCannotBeRouted_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("said");
    QTest::newRow("Undo") << "Undo" << "Cannot undo this change while Spelling variants is on. Line 3 has an empty spelling";
    QTest::newRow("Redo") << "Redo" << "Cannot redo this change while Spelling variants is on. Line 3 has an empty spelling";
    QTest::newRow("likely misspellings added") << "AddSpellings" << "the spelling \u201CKit\u201D is also a spelling";
  }
  void noListComesInThatCannotBeRouted() {
    QFETCH(QString, way);
    QFETCH(QString, said);
    Settings variants;
    variants.variants = true;
    for (auto w : {"Cat", "Kit"}) session->Add(QString::fromLatin1(w));
    if (way == "Undo") session->Delete(session->Add(QStringLiteral("Leo|")));  // without variants, | is a character
    if (way == "Redo") {
      session->Add(QStringLiteral("Leo|"));
      session->Undo();
    }
    session->Choose(variants);
    const QStringList before = Items(session->Words());
    const int step = session->History().index();
    const QString message = MessageOf([&] {
      if (way == "Undo") session->Undo();
      if (way == "Redo") session->Redo();
      if (way == "AddSpellings") session->AddSpellings({{"Kit"}, {}});
    });
    QVERIFY2(message.contains(said), qPrintable(message));
    QCOMPARE(Items(session->Words()), before);
    QCOMPARE(session->History().index(), step);
    QCOMPARE(session->CurrentSettings(), variants);
    QCOMPARE(MessageOf([&] { session->Add(QStringLiteral("Emu|Emus")); }), QString());
  }

  // Saving only reads the list, so it runs while a search does.
  void saveRunsWhileASearchDoes() {
    session->Add(QStringLiteral("CAT"));
    BackgroundGate gate;
    session->Build();
    QVERIFY(session->Busy());
    const QString file = dir->filePath(QStringLiteral("words.txt"));
    session->Save(Path(file));
    QCOMPARE(Contents(file), QByteArray("CAT\r\n"));
    QVERIFY(!session->Unsaved());
  }

  // --- Suggest ---

  void suggestionOffersTheWordsToDrop() {
    for (auto w : {"NO", "ON", "CAT", "DOG", "EMU"}) session->Add(w);
    QSignalSpy suggested(session.get(), &Session::Suggested);
    session->Suggest();
    QCOMPARE(suggested.count(), 1);
    const auto words = suggested.front().at(0).value<LineList>();
    const auto suggestion = suggested.front().at(1).value<Suggestion>();
    QCOMPARE(Texts(words), Items(session->Words()));
    QCOMPARE(suggestion.drop.size(), std::size_t{1});
    QCOMPARE(orvella::FromCodePage(words[suggestion.drop.front()]), QStringLiteral("ON"));
    QCOMPARE(suggestion.allowance, 2);
    QCOMPARE(session->Result().Count(), 0);  // nothing built yet
  }

  // Dropping goes by row, since repeated words share a text; it is one step
  // to undo, and builds.
  void dropGoesByRowAndBuilds_data() {
    QTest::addColumn<std::vector<std::size_t>>("rows");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("two of three") << std::vector<std::size_t>{1, 2} << QStringList{"CAT", "DOG"};
    QTest::newRow("one") << std::vector<std::size_t>{2} << QStringList{"CAT", "CAT", "DOG"};
    QTest::newRow("none") << std::vector<std::size_t>{} << QStringList{"CAT", "CAT", "CAT", "DOG"};
  }
  void dropGoesByRowAndBuilds() {
    QFETCH(std::vector<std::size_t>, rows);
    QFETCH(QStringList, left);
    for (auto w : {"CAT", "DOG", "CAT", "CAT"}) session->Add(w);
    const int steps = session->History().count();
    QSignalSpy built(session.get(), &Session::Built);
    session->Drop(rows);
    QCOMPARE(Items(session->Words()), left);
    QCOMPARE(built.count(), 1);
    QCOMPARE(Items(session->Result()) == QStringList{"No Solution found!"}, left.count("CAT") > 1);
    QCOMPARE(session->History().count(), steps + int(!rows.empty()));
    if (rows.empty()) return;
    const QStringList result = Items(session->Result());
    session->Undo();
    QCOMPARE(Items(session->Words()), (QStringList{"CAT", "CAT", "CAT", "DOG"}));
    QCOMPARE(Items(session->Result()), result);  // the result stays as built
  }

  // --- slips, weights and early hits ---

  // Remembered like every other setting; a stored slip that fits none falls
  // back to none.
  void slipsWeightsAndEarlyHitsAreRemembered() {
    const Settings chosen{.misses = 3, .goal = Goal::EarlyHits, .slip = Slip::Any, .weights = true};
    session->Choose(chosen);
    session = std::make_unique<Session>();
    QCOMPARE(session->CurrentSettings(), chosen);
    for (const QVariant& bad : {QVariant(3), QVariant(-1), QVariant(QStringLiteral("any"))}) {
      orvella::StoredSettings().setValue(QStringLiteral("build/slip"), bad);
      QCOMPARE(orvella::LoadSettings().slip, Slip::None);
    }
    orvella::StoredSettings().setValue(QStringLiteral("build/slip"), 1);
    QCOMPARE(orvella::LoadSettings().slip, Slip::Overlooked);
  }

  // Build shows the tree the core gives for the slip, the weights and the
  // goal chosen, and the status adds the longest path after a slip and the
  // values a spectator drawn by the weights may expect.
  void buildFollowsSlipsWeightsAndEarlyHits_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("shown");   // a line of the result
    QTest::addColumn<QString>("status");  // the end of the status
    const QStringList zodiac{"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
                             "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    const QStringList emu{"CAT", "DOG", "COW", "EMU *50"};
    QTest::newRow("one overlooked letter")
        << zodiac << Settings{.slip = Slip::Overlooked} << "   - Sagittarius (slip: I)"
        << "2 misses, 1.8 on average \u00B7 with a slip up to 9 questions and 6 misses";
    QTest::newRow("one wrong answer") << QStringList{"CAT", "DOG", "COW"} << Settings{.slip = Slip::Any}
                                      << "   - CAT (slip: C)" << "with a slip up to 5 questions and 2 misses";
    QTest::newRow("weights") << emu << Settings{.goal = Goal::FewestMisses, .weights = true} << "- EMU"
                             << "1.2 on average \u00B7 by weight 1.1 questions and 0.1 misses on average";
    QTest::newRow("weights off") << emu << Settings{.goal = Goal::FewestMisses} << "   - EMU *50"
                                 << "up to 2 misses, 1.0 on average";
    QTest::newRow("early hits") << zodiac << Settings{.goal = Goal::EarlyHits} << "- Sagittarius"
                                << "up to 2 misses, 1.3 on average";
  }
  void buildFollowsSlipsWeightsAndEarlyHits() {
    QFETCH(QStringList, words);
    QFETCH(Settings, settings);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    for (const auto& w : words) session->Add(w);
    session->Choose(settings);
    session->Build();
    // The tree straight from the core, without the session's settings.
    LineList lines = session->Words().Lines();
    orvella::Spellings list;
    if (settings.weights) list.weights = orvella::TakeWeights(lines);
    list.words = lines;
    const auto expected = orvella::SolveSpellings(
        list, {.misses = settings.misses, .goal = settings.goal, .slip = settings.slip});
    QCOMPARE(Items(session->Result()), Texts(orvella::ResultLines(list.words, expected)));
    QVERIFY2(Items(session->Result()).contains(shown), qPrintable(Items(session->Result()).join(u'\n')));
    QVERIFY2(session->Status().endsWith(status), qPrintable(session->Status()));
  }

  // The trade-offs read the list as Build does: with Weights on, each cell
  // has the figures a spectator drawn by the weights expects.
  void tradeoffsFollowTheWeights() {
    for (auto w : {"CAT", "DOG", "COW", "EMU *50"}) session->Add(QString::fromLatin1(w));
    for (const bool weights : {false, true}) {
      session->Choose({.weights = weights});
      std::vector<orvella::Tradeoff> rows;
      session->FindTradeoffs([&](const std::vector<orvella::Tradeoff>& found) { rows = found; });
      QCOMPARE(rows.size(), std::size_t{6});
      QCOMPARE(rows[2].exists, std::optional<bool>(true));
      const auto& cell = rows[2].goals[static_cast<std::size_t>(Goal::FewestMisses)];
      QCOMPARE(cell.expected.has_value(), weights);
      if (weights) QCOMPARE(orvella::TradeoffCell(cell), std::string("3/2.2  2/1.2  (1.1/0.1)"));
    }
  }

  // A fixed sequence: remembered, built as the core builds it, its questions
  // in the status; without one, the status names the allowance that has
  // one. Of a fixed sequence and a slip, the one chosen last stays.
  void fixedSequence() {
    for (const char* w : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
                          "Capricorn", "Aquarius", "Pisces"})
      session->Add(QString::fromLatin1(w));
    session->Choose({.misses = 5, .goal = Goal::FewestMisses, .fixed = true});
    session->Build();
    const LineList words = session->Words().Lines();
    const auto expected = orvella::Solve(words, {.misses = 5, .goal = Goal::FewestMisses, .fixed = true});
    QCOMPARE(Items(session->Result()), Texts(orvella::ResultLines(words, expected)));
    QVERIFY2(session->Status().endsWith(QStringLiteral("\u00B7 fixed sequence I S C E G")), qPrintable(session->Status()));
    QVERIFY(orvella::LoadSettings().fixed);  // remembered

    Settings settings = session->CurrentSettings();
    settings.misses = 1;
    session->Choose(settings);
    session->Build();
    QCOMPARE(session->Status(), QStringLiteral("No fixed sequence of questions finds the word with 1 miss; 2 misses have one."));

    settings.slip = Slip::Any;
    session->Choose(settings);
    QVERIFY(!session->CurrentSettings().fixed);
    QCOMPARE(session->CurrentSettings().slip, Slip::Any);
    settings = session->CurrentSettings();
    settings.fixed = true;
    session->Choose(settings);
    QVERIFY(session->CurrentSettings().fixed);
    QCOMPARE(session->CurrentSettings().slip, Slip::None);
    orvella::StoredSettings().setValue(QStringLiteral("build/slip"), 2);  // stored apart from the window
    QCOMPARE(orvella::LoadSettings().slip, Slip::None);
  }

  // Where the slip alone stands in the way, the status names the allowance
  // that has a tree after a slip; where honest answers have none either, the
  // words to drop as well.
  void statusSaysWhichAllowanceHasATreeAfterASlip_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("misses");
    QTest::addColumn<QString>("status");
    QTest::addColumn<Settings>("settings");
    const Settings slip{.slip = Slip::Overlooked};
    QTest::newRow("more misses") << QStringList{"CAT", "DOG", "COW", "EMU"} << 1
                                 << "No tree finds the word after a slip with 1 miss; 2 misses have one. No tree: too "
                                    "many words for one *no* answer; dropping 1 word gives a tree."
                                 << slip;
    QTest::newRow("none") << QStringList{"A", "B", "C"} << 2
                          << "No tree finds the word after a slip with 2 to 5 misses. No tree: too many words for "
                             "two *no* answers and a slip; dropping 2 words gives a tree."
                          << slip;
  }
  void statusSaysWhichAllowanceHasATreeAfterASlip() {
    QFETCH(QStringList, words);
    QFETCH(int, misses);
    QFETCH(QString, status);
    QFETCH(Settings, settings);
    for (const auto& w : words) session->Add(w);
    settings.misses = misses;
    session->Choose(settings);
    session->Build();
    QCOMPARE(Items(session->Result()), QStringList{"No Solution found!"});
    QCOMPARE(session->Status(), status);
  }

  // With weights on, a weight that cannot be read is refused wherever the
  // list comes in, naming the line, and nothing changes; off, a '*' is part
  // of the word.
  void badWeightsAreRefused() {
    for (auto w : {"CAT *2", "DOG"}) session->Add(QString::fromLatin1(w));
    const Settings weights{.weights = true};
    session->Choose(weights);
    const int undo = session->History().count();
    const QString message =
        QStringLiteral("line %1: the weight after * must be a positive number up to 1000000 with at most three decimals");
    QCOMPARE(MessageOf([&] { session->Add(QStringLiteral("EMU *0")); }), message.arg(3));
    QCOMPARE(MessageOf([&] { session->Change(1, QStringLiteral("DOG *-1")); }), message.arg(2));
    QCOMPARE(MessageOf([&] { session->Change(0, QStringLiteral("CAT *much")); }), message.arg(1));
    QCOMPARE(Items(session->Words()), (QStringList{"CAT *2", "DOG"}));
    QCOMPARE(session->History().count(), undo);
    const QString file = dir->filePath(QStringLiteral("bad.txt"));
    orvella::Write(file.toStdString(), {"Aries *3", "Leo *2.0001"});
    QCOMPARE(MessageOf([&] { session->Load(file.toStdString()); }), message.arg(2));
    QCOMPARE(Items(session->Words()), (QStringList{"CAT *2", "DOG"}));
    // A step of the history that would bring one back is refused too.
    session->Choose({});
    session->Change(1, QStringLiteral("DOG *x"));
    session->Change(1, QStringLiteral("DOG *3"));
    session->Choose(weights);
    QCOMPARE(MessageOf([&] { session->Undo(); }),
             QStringLiteral("Cannot undo this change while Weights is on. ") + message.arg(2));
    QCOMPARE(Items(session->Words()), (QStringList{"CAT *2", "DOG *3"}));
    session->Choose({});
    session->Undo();
    session->Undo();
    session->Choose(weights);
    QCOMPARE(MessageOf([&] { session->Redo(); }),
             QStringLiteral("Cannot redo this change while Weights is on. ") + message.arg(2));
    QCOMPARE(Items(session->Words()), (QStringList{"CAT *2", "DOG"}));
    // Turning weights on for a list with a weight that cannot be read is
    // refused, and the choice shown goes back.
    session->Choose({});
    session->Add(QStringLiteral("EMU *"));
    QSignalSpy changed(session.get(), &Session::SettingsChanged);
    QCOMPARE(MessageOf([&] { session->Choose(weights); }), message.arg(3));
    QCOMPARE(session->CurrentSettings(), Settings{});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.front().front().value<Settings>(), Settings{});
  }

  // The phone page carries the slip leaves.
  void exportCarriesTheSlips() {
    for (auto w : {"CAT", "COW", "DOG"}) session->Add(QString::fromLatin1(w));
    session->Choose({.slip = Slip::Overlooked});
    const QString file = dir->filePath(QStringLiteral("cats.html"));
    session->ExportPage(file.toStdString());
    const QByteArray html = Contents(file);
    QVERIFY(html.contains("\"slip\":\"overlooked\""));
    QVERIFY(html.contains("\"slip\":true,\"slipped\":{\"ask\":\"C\",\"kind\":\"contains\"}"));
  }

  // --- without widgets ---

  // The session runs on a core application; no widget library is even loaded.
  void linksNoWidgets() {
#if defined(__linux__)
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY(loaded.contains("Qt6Core"));
    QVERIFY(!loaded.contains("Qt6Widgets"));
#else
    QSKIP("reads /proc/self/maps");
#endif
  }

 private:
  std::unique_ptr<Session> session;
  std::unique_ptr<QTemporaryDir> dir;
};

ORVELLA_SESSION_TEST_MAIN(SessionTest)
#include "session_test.moc"
