// The dialog of likely misspellings: the candidates under their words, which
// are checked, the rules, and the empty case.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "tree/variants.h"
#include "session/codepage.h"
#include "ui/misspellings/misspellings.h"
#include "uitest.h"

using orvella::FromCodePage;
using orvella::TfrmMisspellings;
using Likely = std::vector<std::vector<std::string>>;

namespace {

// The words are bytes in the program's code page, where \xE4 is "ä". "<b>Virgo" shows whether
// markup in a word is displayed as typed.
const orvella::LineList kWords{"Aries", "Leo", "Libra", "B\xE4r", "<b>Virgo"};
// Runs parallel to kWords: entry i holds the candidates of word i. Leo's entry is empty, and it
// has to stay in place or the later candidates would move to the wrong words.
const Likely kLikely{{"Aryes", "Ariez"}, {}, {"Lybra"}, {"B\xE4hr", "Baer"}, {"<b>Vyrgo"}};

// The tree as text: a word, then its candidates indented, "+" before the checked ones.
QStringList Shown(const QTreeWidget& tree) {
  QStringList shown;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* word = tree.topLevelItem(i);
    shown << word->text(0);
    for (int c = 0; c < word->childCount(); ++c)
      shown << (word->child(c)->checkState(0) == Qt::Checked ? QStringLiteral("  +") : QStringLiteral("  ")) +
                   word->child(c)->text(0);
  }
  return shown;
}

// A widget counts as visible only while its window is shown, so this must be called on an open
// dialog. Hidden buttons are left out.
QStringList VisibleButtons(const TfrmMisspellings& d) {
  QStringList texts;
  for (const auto* b : d.findChildren<QPushButton*>())
    if (b->isVisible()) texts << b->text();
  return texts;
}

// Toggles an item's box as a user would: selects it, then presses Space.
void Toggle(QTreeWidget* tree, QTreeWidgetItem* item) {
  // The click makes the item current, and Space then toggles the current item. The item needs a
  // place on screen, so the dialog must be shown and the item's parent expanded.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  // A failed check marks the test as failed but returns from this helper alone; the caller runs
  // on.
  QCOMPARE(tree->currentItem(), item);
  QTest::keyClick(tree, Qt::Key_Space);
}

// Candidates are children of their words, hence the recursive search. No match or several give
// null, so an ambiguous text cannot toggle the wrong item.
QTreeWidgetItem* Find(QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.size() == 1 ? found.front() : nullptr;
}

}  // namespace

class MisspellingsTest : public QObject {
  Q_OBJECT

 private slots:
  // The hooks refer to locals of the test that set them, so none may outlive its test.
  void cleanup() { TfrmMisspellings::testHook = nullptr; }

  void showsEachWordsCandidatesChecked() {
    TfrmMisspellings d(kWords, kLikely, nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Likely misspellings"));
    // Leo has no candidates and gets no line. "<b>Virgo" appears with its tag.
    QCOMPARE(Shown(*d.Candidates),
             (QStringList{"Aries", "  +Aryes", "  +Ariez", "Libra", "  +Lybra", QStringLiteral("Bär"),
                          QStringLiteral("  +Bähr"), "  +Baer", "<b>Virgo", "  +<b>Vyrgo"}));
    for (int i = 0; i < d.Candidates->topLevelItemCount(); ++i) {
      QVERIFY(d.Candidates->topLevelItem(i)->isExpanded());
      QCOMPARE(d.Candidates->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    QCOMPARE(d.About->textFormat(), Qt::PlainText);
    QCOMPARE(VisibleButtons(d), (QStringList{"&Add checked", "Cancel", "Show the &rules"}));
    QVERIFY(d.AddChecked->isDefault());
    // Checked keeps one entry for each word, so Leo's empty list is part of the answer although
    // the tree does not show Leo.
    QCOMPARE(d.Checked(), kLikely);
  }

  // Unchecking a candidate leaves it out; a word's own box unchecks all of
  // them, and shows when only some are checked.
  void checked_data() {
    // "toggled" lists the items to toggle, in order; "checked" is what the dialog then gives, and
    // "aries" the state of the box of Aries.
    QTest::addColumn<QStringList>("toggled");
    QTest::addColumn<Likely>("checked");
    QTest::addColumn<Qt::CheckState>("aries");
    QTest::newRow("all") << QStringList{} << kLikely << Qt::Checked;
    QTest::newRow("one unchecked") << QStringList{"Ariez"}
                                   << Likely{{"Aryes"}, {}, {"Lybra"}, {"B\xE4hr", "Baer"}, {"<b>Vyrgo"}}
                                   << Qt::PartiallyChecked;
    // Both candidates are unchecked one by one, and the word's own box must follow them to
    // unchecked.
    QTest::newRow("both of a word") << QStringList{"Ariez", "Aryes"}
                                    << Likely{{}, {}, {"Lybra"}, {"B\xE4hr", "Baer"}, {"<b>Vyrgo"}} << Qt::Unchecked;
    QTest::newRow("the word's box") << QStringList{"Aries", QStringLiteral("Bähr")}
                                    << Likely{{}, {}, {"Lybra"}, {"Baer"}, {"<b>Vyrgo"}} << Qt::Unchecked;
    // The box of Aries is toggled twice, which takes both candidates out and brings both back,
    // while Lybra stays unchecked.
    QTest::newRow("checked again") << QStringList{"Aries", "Aries", "Lybra"}
                                   << Likely{{"Aryes", "Ariez"}, {}, {}, {"B\xE4hr", "Baer"}, {"<b>Vyrgo"}}
                                   << Qt::Checked;
  }
  void checked() {
    QFETCH(QStringList, toggled);
    QFETCH(Likely, checked);
    QFETCH(Qt::CheckState, aries);
    // Set in the hook while the dialog is open. Starting from false, it also fails the test if the
    // hook never ran.
    bool modal = false;
    TfrmMisspellings::testHook = [&](TfrmMisspellings& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      modal = d.windowModality() != Qt::NonModal;
      for (const auto& text : toggled) {
        QTreeWidgetItem* item = Find(d.Candidates, text);
        QVERIFY2(item, qPrintable(text));
        Toggle(d.Candidates, item);
      }
      QCOMPARE(Find(d.Candidates, "Aries")->checkState(0), aries);
      QTest::mouseClick(d.AddChecked, Qt::LeftButton);
    };
    TfrmMisspellings d(kWords, kLikely, nullptr);
    QVERIFY(d.Execute());
    QVERIFY(modal);
    QCOMPARE(d.Checked(), checked);
  }

  void answers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Add checked") << "Add" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Alt+A") << "Alt+A" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("Escape") << "Escape" << false;
  }
  void answers() {
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    TfrmMisspellings::testHook = [&](TfrmMisspellings& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      // The tree has the focus, so Enter and Escape are sent to it and still have to reach the
      // dialog's buttons.
      QCOMPARE(QApplication::focusWidget(), d.Candidates);
      if (how == "Add") QTest::mouseClick(d.AddChecked, Qt::LeftButton);
      if (how == "Enter") QTest::keyClick(d.Candidates, Qt::Key_Return);
      if (how == "Alt+A") {
        QTest::keyClick(d.Candidates, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(d.isHidden());  // an access key clicks after a short show of the button pressed
      }
      if (how == "Cancel") QTest::mouseClick(d.Cancel, Qt::LeftButton);
      if (how == "Escape") QTest::keyClick(d.Candidates, Qt::Key_Escape);
    };
    TfrmMisspellings d(kWords, kLikely, nullptr);
    QCOMPARE(d.Execute(), accepted);
    QVERIFY(d.isHidden());
  }

  // The rules, with their examples, show on request.
  void rules() {
    TfrmMisspellings d(kWords, kLikely, nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(!d.Rules->isVisible());
    QTest::keyClick(d.Candidates, Qt::Key_R, Qt::AltModifier);
    // An access key clicks its button after a short delay, so the test has to wait here. After the
    // mouse click further down it checks at once.
    QTRY_VERIFY(d.Rules->isVisible());
    QCOMPARE(d.ShowRules->text(), QStringLiteral("Hide the &rules"));
    QCOMPARE(d.Rules->textFormat(), Qt::PlainText);
    const QStringList lines = d.Rules->text().split(u'\n');
    const auto rules = orvella::MisspellingRules();
    // One line for each rule. The sizes are compared first, so the loop below cannot run past the
    // end of lines.
    QCOMPARE(lines.size(), static_cast<qsizetype>(rules.size()));
    for (std::size_t i = 0; i < rules.size(); ++i)
      QVERIFY2(lines[static_cast<qsizetype>(i)].endsWith(FromCodePage(rules[i])),
               qPrintable(lines[static_cast<qsizetype>(i)]));
    QVERIFY(d.isVisible());  // the rules are no answer
    QTest::mouseClick(d.ShowRules, Qt::LeftButton);
    QVERIFY(!d.Rules->isVisible());
    QCOMPARE(d.ShowRules->text(), QStringLiteral("Show the &rules"));
  }

  void noCandidatesOffersOnlyClose_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
  }
  void noCandidatesOffersOnlyClose() {
    QFETCH(QString, how);
    QStringList buttons;
    TfrmMisspellings::testHook = [&](TfrmMisspellings& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      // The buttons are noted while the dialog is open, since none is visible after it has closed.
      buttons = VisibleButtons(d);
      if (how == "Close") QTest::mouseClick(d.Close, Qt::LeftButton);
      if (how == "Enter") QTest::keyClick(&d, Qt::Key_Return);
      if (how == "Escape") QTest::keyClick(&d, Qt::Key_Escape);
    };
    // Five empty lists, one for each word, and not an empty vector.
    TfrmMisspellings d(kWords, Likely(kWords.size()), nullptr);
    // With nothing to add, each way of closing counts as no, Enter included.
    QVERIFY(!d.Execute());
    QVERIFY(d.isHidden());
    QCOMPARE(buttons, QStringList{"&Close"});
    QCOMPARE(d.About->text(), QStringLiteral("No word has a likely misspelling that the questions tell from it."));
    // Without candidates the tree and the Add button do not exist, so code that uses them has to
    // check for null.
    QVERIFY(!d.Candidates);
    QVERIFY(!d.AddChecked);
    QCOMPARE(d.Checked(), Likely(kWords.size()));
  }

  // The dialog on what the core finds for a list with variants.
  void theCoresCandidates() {
    const auto list = orvella::ParseSpellings({"Aries", "Libra|Lybra", "Leo"});
    const Likely likely = orvella::LikelyMisspellings(list, {});
    TfrmMisspellings d(list.words, likely, nullptr);
    QCOMPARE(d.Checked(), likely);
    // The tree must exist exactly when some word has candidates, so the test holds whatever the
    // core finds for these words.
    QCOMPARE(d.Candidates != nullptr, std::ranges::any_of(likely, [](const auto& l) { return !l.empty(); }));
  }
};

ORVELLA_TEST_MAIN(MisspellingsTest)
#include "misspellings_test.moc"
