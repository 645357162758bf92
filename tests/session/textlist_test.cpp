// The entries of a list box without the box: where they go, what they hold,
// and what the model tells its views.
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

#include "session/codepage.h"
#include "session/textlist.h"

using orvella::CodePageError;
using orvella::LineList;
using orvella::TextList;

namespace {

// Reads the list only through Count and Item, so a whole list can be compared, order included,
// with one QCOMPARE.
QStringList Items(const TextList& list) {
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Item(i);
  return items;
}

}  // namespace

// Most tests work on the one sorted member list; the two that compare sorted with unsorted placing
// build their own, because the choice is made in the constructor.
class TextListTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no entry
  // carries over in the shared list. The signal spies are made after it and don't count this
  // Clear.
  void init() { list.Clear(); }

  void addPlacesEntries_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("case-insensitive") << true << QStringList{"BOB", "alice", "Carl"}
                                      << QStringList{"alice", "BOB", "Carl"};
    // An entry that compares equal goes behind its equals: BOB lands after bob, a goes to the
    // front, and the last Bob goes behind BOB, so spellings that differ only in case keep the
    // order they were added in.
    QTest::newRow("equal after equal") << true << QStringList{"bob", "BOB", "a", "Bob"}
                                       << QStringList{"a", "bob", "BOB", "Bob"};
    QTest::newRow("duplicates kept") << true << QStringList{"x", "x"} << QStringList{"x", "x"};
    QTest::newRow("empty entry first") << true << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    // Byte order would put é (E9) after f.
    QTest::newRow("accents by locale") << true << QStringList{"f", "é", "e"} << QStringList{"e", "é", "f"};
    QTest::newRow("unsorted appends") << false << QStringList{"BOB", "alice", "Carl"}
                                      << QStringList{"BOB", "alice", "Carl"};
  }
  void addPlacesEntries() {
    QFETCH(bool, sorted);
    QFETCH(QStringList, added);
    QFETCH(QStringList, shown);
    TextList box(sorted);
    for (const auto& a : added) box.Add(a);
    QCOMPARE(Items(box), shown);
  }

  // Assign sorts all at once with collation keys; it must agree with Add,
  // which compares entry by entry.
  void assignPlacesLikeAdd_data() {
    QTest::addColumn<bool>("sorted");
    QTest::newRow("sorted") << true;
    QTest::newRow("unsorted") << false;
  }
  void assignPlacesLikeAdd() {
    QFETCH(bool, sorted);
    // These are code page bytes, as Assign takes them, while Add needs them converted first. The
    // mix has case variants, two empty entries, accents, digits and a space, where collation keys
    // and pairwise comparison could disagree.
    const LineList words = {"bob", "BOB", "", "Carl", "alice", "\xE9t\xE9", "ete", "Bob", "\x80uro", "zebra", "",
                            "ALICE", "a b", "ab", "10", "9", "\xC4rger", "Arger"};
    TextList added(sorted);
    for (const auto& w : words) added.Add(orvella::FromCodePage(w));
    TextList assigned(sorted);
    // Missing from the expected entries, so the comparison also shows that Assign replaces what
    // was there.
    assigned.Add("left over");
    assigned.Assign(words);
    QCOMPARE(Items(assigned), Items(added));
  }

  void linesAreWords() {
    list.Add(QStringLiteral("Müller"));
    list.Add(QStringLiteral("€"));
    // One byte for each character: the euro sign is 80 and ü is FC. The euro sign also sorts
    // before the letters, though it was added second.
    QCOMPARE(list.Lines(), (LineList{"\x80", "M\xFCller"}));
  }

  void refusedEntryChangesNothing() {
    list.Add(QStringLiteral("a"));
    // The code page has no ā, so the conversion fails, and it must do so before the list is
    // touched.
    QVERIFY_THROWS_EXCEPTION(CodePageError, list.Add(QStringLiteral("Pāli")));
    QVERIFY_THROWS_EXCEPTION(CodePageError, list.Replace(0, QStringLiteral("Pāli")));
    QCOMPARE(Items(list), QStringList{"a"});
  }

  // Insert places exactly, even out of sorted order; Add tells where it put
  // the entry.
  void insertPlacesWhereTold() {
    QCOMPARE(list.Add(QStringLiteral("b")), 0);
    QCOMPARE(list.Add(QStringLiteral("a")), 0);
    QCOMPARE(list.Add(QStringLiteral("c")), 2);
    // The index equals the count of three here, which is allowed and appends.
    list.Insert(3, QStringLiteral("end"));
    list.Insert(0, QStringLiteral("z"));
    list.Insert(2, QStringLiteral("mid"));
    QCOMPARE(Items(list), (QStringList{"z", "a", "mid", "b", "c", "end"}));
  }

  void badIndexIsAnError() {
    list.Add(QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Item(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.DeleteAt(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Replace(1, "b"));
    // With one entry, index 1 would still append, so 2 is the first index Insert refuses; Item and
    // Replace already refuse 1.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Insert(2, "b"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Insert(-1, "b"));
    QCOMPARE(Items(list), QStringList{"a"});
  }

  // What views see: the entries as the model's rows, and each change as the
  // change it is, so that a view keeps what it can (its selection).
  void modelTellsItsViews() {
    QSignalSpy inserted(&list, &TextList::rowsInserted);
    QSignalSpy removed(&list, &TextList::rowsRemoved);
    QSignalSpy changed(&list, &TextList::dataChanged);
    QSignalSpy reset(&list, &TextList::modelReset);
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("a"));
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.index(0).data().toString(), QStringLiteral("a"));
    QCOMPARE(inserted.count(), 2);
    // Argument 1 of rowsInserted is the first new row: a went in above b, at row 0.
    QCOMPARE(inserted.last().at(1).toInt(), 0);
    list.Replace(1, QStringLiteral("c"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
    list.DeleteAt(0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(list.index(0).data().toString(), QStringLiteral("c"));
    list.Assign({"x", "y"});
    list.SetTexts({QStringLiteral("z")});
    list.Clear();
    QCOMPARE(reset.count(), 3);
    // Two adds, one replace and one delete make four, so the three resets reported no row changes
    // of their own.
    QCOMPARE(inserted.count() + removed.count() + changed.count(), 4);
    QVERIFY(!(list.flags(list.index(0)) & Qt::ItemIsEditable));
  }

 private:
  TextList list{true};
};

QTEST_GUILESS_MAIN(TextListTest)
#include "textlist_test.moc"
