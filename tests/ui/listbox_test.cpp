#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "session/textlist.h"
#include "ui/listbox.h"
#include "uitest.h"

using orvella::ListBox;
using orvella::TextList;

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
    entries = std::make_unique<TextList>(true);
    list = std::make_unique<ListBox>(entries.get());
    list->resize(200, 200);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  }
  void cleanup() {
    list.reset();
    entries.reset();
  }

  void replaceKeepsPlaceAndSelection() {
    for (auto w : {"a", "b", "c"}) entries->Add(w);
    Click(1);
    entries->Replace(1, QStringLiteral("zzz"));
    QCOMPARE(Items(*list), (QStringList{"a", "zzz", "c"}));
    QCOMPARE(list->SelectedIndex(), 1);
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
    for (auto w : {"a", "b", "c", "d", "e"}) entries->Add(w);
    if (selectedBefore == -2) {  // Qt's current entry stays in the middle
      Click(2);
      entries->DeleteAt(2);
    } else if (selectedBefore >= 0) {
      Click(selectedBefore);
    }
    if (selectedBefore != -2) entries->DeleteAt(4);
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
    for (auto w : {"a", "b", "c"}) entries->Add(w);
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

    entries->DeleteAt(0);  // not the selected one
    QCOMPARE(list->SelectedIndex(), 1);
    entries->DeleteAt(1);
    QCOMPARE(list->SelectedIndex(), -1);
    entries->Add(QStringLiteral("d"));
    entries->Clear();
    QCOMPARE(selected.count(), 3);
  }

 private:
  void Click(int row) {
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }

  std::unique_ptr<TextList> entries;
  std::unique_ptr<ListBox> list;
};

ORVELLA_TEST_MAIN(ListBoxTest)
#include "listbox_test.moc"
