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

  void badIndexIsAnError() {
    list->Add(QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Item(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->DeleteAt(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list->Replace(1, "b"));
    QCOMPARE(Items(*list), QStringList{"a"});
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
