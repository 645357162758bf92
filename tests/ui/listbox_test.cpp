#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "ui/codepage.h"
#include "ui/listbox.h"
#include "uitest.h"

using orvella::CodePageError;
using orvella::LineList;
using orvella::ListBox;

namespace {

QStringList Items(const ListBox& list) {
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Item(i);
  return items;
}

}  // namespace

class ListBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    list = std::make_unique<ListBox>(true);
    list->resize(200, 200);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  }
  void cleanup() { list.reset(); }

  void addPlacesEntries_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("case-insensitive") << true << QStringList{"BOB", "alice", "Carl"}
                                      << QStringList{"alice", "BOB", "Carl"};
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
    ListBox box(sorted);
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
    const LineList words = {"bob", "BOB", "", "Carl", "alice", "\xE9t\xE9", "ete", "Bob", "\x80uro", "zebra", "",
                            "ALICE", "a b", "ab", "10", "9", "\xC4rger", "Arger"};
    ListBox added(sorted);
    for (const auto& w : words) added.Add(orvella::FromCodePage(w));
    ListBox assigned(sorted);
    assigned.Add("left over");
    assigned.Assign(words);
    QCOMPARE(Items(assigned), Items(added));
  }

  void linesAreWords() {
    list->Add(QStringLiteral("Müller"));
    list->Add(QStringLiteral("€"));
    QCOMPARE(list->Lines(), (LineList{"\x80", "M\xFCller"}));
  }

  void replaceKeepsPlaceAndSelection() {
    for (auto w : {"a", "b", "c"}) list->Add(w);
    Click(1);
    list->Replace(1, QStringLiteral("zzz"));
    QCOMPARE(Items(*list), (QStringList{"a", "zzz", "c"}));
    QCOMPARE(list->SelectedIndex(), 1);
  }

  void refusedEntryChangesNothing() {
    list->Add(QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(CodePageError, list->Add(QStringLiteral("Pāli")));
    QVERIFY_THROWS_EXCEPTION(CodePageError, list->Replace(0, QStringLiteral("Pāli")));
    QCOMPARE(Items(*list), QStringList{"a"});
  }

  // Insert places exactly, even out of sorted order; Add tells where it put
  // the entry.
  void insertPlacesWhereTold() {
    QCOMPARE(list->Add(QStringLiteral("b")), 0);
    QCOMPARE(list->Add(QStringLiteral("a")), 0);
    QCOMPARE(list->Add(QStringLiteral("c")), 2);
    list->Insert(3, QStringLiteral("end"));
    list->Insert(0, QStringLiteral("z"));
    list->Insert(2, QStringLiteral("mid"));
    QCOMPARE(Items(*list), (QStringList{"z", "a", "mid", "b", "c", "end"}));
  }

  void badIndexIsAnError() {
    list->Add(QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Item(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->DeleteAt(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Replace(1, "b"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Insert(2, "b"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Insert(-1, "b"));
    QCOMPARE(Items(*list), QStringList{"a"});
  }

  // With nothing selected, Home and Down select the first entry, End and Up
  // the last, wherever Qt's current entry is; with a selection they move
  // from it as always.
  void keysStartAtTheEnds_data() {
    QTest::addColumn<int>("selectedBefore");  // -1: none; -2: the selected one was deleted
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("Home, none") << -1 << int(Qt::Key_Home) << 0;
    QTest::newRow("Down, none") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("End, none") << -1 << int(Qt::Key_End) << 3;
    QTest::newRow("Up, none") << -1 << int(Qt::Key_Up) << 3;
    QTest::newRow("Home, deleted") << -2 << int(Qt::Key_Home) << 0;
    QTest::newRow("Down, deleted") << -2 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up, deleted") << -2 << int(Qt::Key_Up) << 3;
    QTest::newRow("Down from 1") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up from 1") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Home from 2") << 2 << int(Qt::Key_Home) << 0;
    QTest::newRow("End from 0") << 0 << int(Qt::Key_End) << 3;
  }
  void keysStartAtTheEnds() {
    QFETCH(int, selectedBefore);
    QFETCH(int, key);
    QFETCH(int, selected);
    for (auto w : {"a", "b", "c", "d", "e"}) list->Add(w);
    if (selectedBefore == -2) {  // Qt's current entry stays in the middle
      Click(2);
      list->DeleteAt(2);
    } else if (selectedBefore >= 0) {
      Click(selectedBefore);
    }
    if (selectedBefore != -2) list->DeleteAt(4);
    // Focus coming in makes the first entry Qt's current one, unselected.
    list->clearFocus();
    list->setFocus();
    if (selectedBefore == -1) QCOMPARE(list->currentIndex().row(), 0);
    QSignalSpy spy(list.get(), &ListBox::Selected);
    QTest::keyClick(list.get(), Qt::Key(key));
    QCOMPARE(list->SelectedIndex(), selected);
    QCOMPARE(spy.count(), 1);
  }

  void keysSelectNothingInAnEmptyList() {
    QSignalSpy spy(list.get(), &ListBox::Selected);
    for (auto key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Down, Qt::Key_Up}) QTest::keyClick(list.get(), key);
    QCOMPARE(list->SelectedIndex(), -1);
    QCOMPARE(spy.count(), 0);
  }

  // Only the user's selections count: a click (even on the selected entry) or
  // a key that moves the selection, never the program's own changes.
  void selectedFiresForTheUser() {
    for (auto w : {"a", "b", "c"}) list->Add(w);
    QSignalSpy selected(list.get(), &ListBox::Selected);
    QCOMPARE(list->SelectedIndex(), -1);

    Click(1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(list->SelectedIndex(), 1);
    Click(1);
    QCOMPARE(selected.count(), 2);

    QTest::keyClick(list.get(), Qt::Key_Down);
    QCOMPARE(selected.count(), 3);
    QCOMPARE(list->SelectedIndex(), 2);
    QTest::keyClick(list.get(), Qt::Key_Down);  // already at the end
    QCOMPARE(selected.count(), 3);

    list->DeleteAt(0);  // not the selected one
    QCOMPARE(list->SelectedIndex(), 1);
    list->DeleteAt(1);
    QCOMPARE(list->SelectedIndex(), -1);
    list->Add(QStringLiteral("d"));
    list->Clear();
    QCOMPARE(selected.count(), 3);
  }

 private:
  void Click(int row) {
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }

  std::unique_ptr<ListBox> list;
};

ORVELLA_TEST_MAIN(ListBoxTest)
#include "listbox_test.moc"
