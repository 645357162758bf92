// The spellings dialog: how many variants a chart leads astray, and which.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <vector>

#include "tree/search.h"
#include "tree/spellings.h"
#include "tree/variants.h"
#include "session/codepage.h"
#include "ui/spellings/spellings.h"
#include "uitest.h"

using orvella::Astray;
using orvella::FromCodePage;
using orvella::ParseSpellings;
using orvella::TfrmSpellings;

namespace {

// Reads the rows as text, in list order. AstrayList is null when nothing goes astray, so the loop
// tests the pointer before asking for a count, and the result is then an empty list.
QStringList Lines(const TfrmSpellings& d) {
  QStringList lines;
  for (int row = 0; d.AstrayList && row < d.AstrayList->count(); ++row) lines << d.AstrayList->item(row)->text();
  return lines;
}

// Takes each push button below the dialog, visible or not, so it also works on a dialog that was
// never shown. The ampersand of an access key stays in the text.
QStringList ButtonTexts(const TfrmSpellings& d) {
  QStringList texts;
  for (const auto* b : d.findChildren<QPushButton*>()) texts << b->text();
  return texts;
}

}  // namespace

class SpellingsTest : public QObject {
  Q_OBJECT

 private slots:
  // The hook is static and the one set by closes() holds references to that function's locals, so
  // it must be gone before the next row or test runs.
  void cleanup() { TfrmSpellings::testHook = nullptr; }

  void shows_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<std::vector<Astray>>("astray");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("shown");
    const QStringList zodiac{"Aries", "Taurus", "Libra|Lybra", "Scorpio|Skorpio", "Aquarius|Aquarious|Akwarius"};
    // Each pair is an index into the variants, then one into the words. The variants count through
    // the whole list: Lybra 0, Skorpio 1, Aquarious 2, Akwarius 3. So {0, 1} reads Lybra → Taurus
    // and {3, 0} reads Akwarius → Aries.
    QTest::newRow("some astray") << zodiac << std::vector<Astray>{{0, 1}, {3, 0}}
                                 << "2 of 4 variants go astray on this chart"
                                 << QStringList{QStringLiteral("Lybra → Taurus"), QStringLiteral("Akwarius → Aries")};
    QTest::newRow("every one astray") << zodiac << std::vector<Astray>{{0, 1}, {1, 0}, {2, 0}, {3, 0}}
                                      << "4 of 4 variants go astray on this chart"
                                      << QStringList{
                                             QStringLiteral("Lybra → Taurus"), QStringLiteral("Skorpio → Aries"),
                                             QStringLiteral("Aquarious → Aries"), QStringLiteral("Akwarius → Aries")};
    // With a single variant the sentence turns to the singular: "variant goes", not "variants go".
    QTest::newRow("the one variant astray")
        << QStringList{"Leo", "Libra|Lybra"} << std::vector<Astray>{{0, 0}}
        << "1 of 1 variant goes astray on this chart" << QStringList{QStringLiteral("Lybra → Leo")};
    QTest::newRow("none astray") << zodiac << std::vector<Astray>{} << "Every variant reaches its word"
                                 << QStringList{};
    // Tags in a word must come out as typed. The first line gives the word with the b tags and its
    // variant Baer, so {0, 1} pairs Baer with the second word, <i>Leo.
    QTest::newRow("words as they are") << QStringList{QStringLiteral("<b>Bär</b>|Baer"), "<i>Leo"}
                                       << std::vector<Astray>{{0, 1}} << "1 of 1 variant goes astray on this chart"
                                       << QStringList{QStringLiteral("Baer → <i>Leo")};
  }
  void shows() {
    QFETCH(QStringList, lines);
    QFETCH(std::vector<Astray>, astray);
    QFETCH(QString, summary);
    QFETCH(QStringList, shown);
    orvella::LineList list;
    // The parser takes lines in the program's code page, so the Unicode test strings are converted
    // first; the dialog has to turn them back for display.
    for (const auto& l : lines) list.push_back(orvella::ToCodePage(l));
    TfrmSpellings d(ParseSpellings(list), astray, nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("Spellings"));
    QCOMPARE(d.Summary->text(), summary);
    QCOMPARE(d.Summary->textFormat(), Qt::PlainText);
    QCOMPARE(Lines(d), shown);
    // No rows must mean no list widget at all, not an empty one.
    QCOMPARE(d.AstrayList != nullptr, !shown.isEmpty());
    QCOMPARE(ButtonTexts(d), QStringList{"&Close"});
  }

  // A list without variants is told how to write them.
  void listWithoutVariants() {
    TfrmSpellings d(ParseSpellings({"Aries", "Leo"}), {}, nullptr);
    const QString hint = d.Summary->text();
    // Only the telling fragments are checked: what is lacking, an example of the notation, and a
    // phrase to look for. A failure prints the whole hint.
    for (const auto& part : {"no spelling variants", "Libra|Lybra", "Spelling variants"})
      QVERIFY2(hint.contains(QLatin1String(part)), qPrintable(hint));
    QVERIFY(!d.AstrayList);
  }

  // The variants a real tree of the words alone leads astray.
  void theChartsTree() {
    // Twelve words with five variants: Lybra, Skorpio, Sagitarius, Sagittarious and Aquarious.
    // That is the 5 expected in the summary below.
    const auto list =
        ParseSpellings({"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra|Lybra", "Scorpio|Skorpio",
                        "Sagittarius|Sagitarius|Sagittarious", "Capricorn", "Aquarius|Aquarious", "Pisces"});
    // The search sees the words alone; the variants are only run against the finished tree
    // afterwards.
    const auto solution = orvella::Solve(list.words);
    // Leaves the test when there is no tree, so the dereference on the next line is never reached
    // with an empty result.
    QVERIFY(solution.tree);
    const auto astray = orvella::CheckSpellings(list, *solution.tree);
    TfrmSpellings d(list, astray, nullptr);
    QCOMPARE(Lines(d).size(), static_cast<qsizetype>(astray.size()));
    for (std::size_t i = 0; i < astray.size(); ++i)
      QCOMPARE(Lines(d)[static_cast<qsizetype>(i)], FromCodePage(list.others[astray[i].other].text) +
                                                        QStringLiteral(" → ") +
                                                        FromCodePage(list.words[astray[i].word]));
    // The number astray depends on the tree found, so it is not fixed here. The prefix stops at
    // "variant" to fit both singular and plural, and the second arm covers a count of zero.
    QVERIFY(d.Summary->text().startsWith(QStringLiteral("%1 of 5 variant").arg(astray.size())) ||
            (astray.empty() && d.Summary->text() == QStringLiteral("Every variant reaches its word")));
  }

  void closes_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("astray");
    QTest::newRow("Close") << "Close" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Escape") << "Escape" << true;
    // This row opens the dialog without a list, so the access key is tried where only the summary
    // and the button are there.
    QTest::newRow("Alt+C") << "Alt+C" << false;
  }
  void closes() {
    QFETCH(QString, how);
    QFETCH(bool, astray);
    bool modal = false;
    TfrmSpellings::testHook = [&](TfrmSpellings& d) {
      // Inside the hook a failed check leaves only the lambda. The flag modal then stays false,
      // and the check after Execute fails too.
      QVERIFY(QTest::qWaitForWindowActive(&d));
      modal = d.windowModality() != Qt::NonModal;
      // Keys go to whatever widget has the focus, as a user's would, so the test also covers how
      // the dialog hands them on from there.
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      if (how == "Close") QTest::mouseClick(d.Close, Qt::LeftButton);
      if (how == "Enter") QTest::keyClick(focus, Qt::Key_Return);
      if (how == "Escape") QTest::keyClick(focus, Qt::Key_Escape);
      if (how == "Alt+C") QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
    };
    TfrmSpellings d(ParseSpellings({"Leo", "Libra|Lybra"}),
                    astray ? std::vector<Astray>{{0, 0}} : std::vector<Astray>{}, nullptr);
    d.Execute();
    QVERIFY(modal);
    QTRY_VERIFY(d.isHidden());  // an access key clicks after a short show of the button pressed
  }
};

ORVELLA_TEST_MAIN(SpellingsTest)
#include "spellings_test.moc"
