/*
 * Checks the readme window's fixed text, its look, its resizing and what closing it does to edits.
 * Each test gets a newly built, exposed window from init(), and cleanup() destroys it, so text
 * typed in one test can't reach the next.
 */
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include <memory>

#include "ui/readme/readme.h"
#include "uitest.h"

using orvella::TfrmReadme;

class ReadmeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    readme = std::make_unique<TfrmReadme>();
    readme->show();
    QVERIFY(QTest::qWaitForWindowExposed(readme.get()));
  }
  void cleanup() { readme.reset(); }

  void showsTheFixedText() {
    // split() keeps empty parts, so blank lines count and 11 line breaks give 12 entries.
    const QStringList lines = readme->Memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[2], QStringLiteral("Program can be used quite freely by any serious magician worldwide."));
    QCOMPARE(lines[3], QStringLiteral("Explanations are not given. The notation is based on the System used on"));
    QCOMPARE(lines[6], QStringLiteral("Enjoy."));
    QCOMPARE(lines[8], QStringLiteral("If you make use of this program, donations, in form of books, "));
    QCOMPARE(lines[9], QStringLiteral("or similar magically interesting stuff, are appreciated. :-)"));
    // The failure message counts from one: index 5 is reported as 6.
    for (int empty : {1, 5, 7, 10}) QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
    // These three need only be non-empty; with the checks above, all 12 indexes are covered.
    for (int ours : {0, 4, 11}) QVERIFY2(!lines[ours].isEmpty(), qPrintable(QString::number(ours + 1)));
  }

  void looksAsItShould() {
    QCOMPARE(readme->windowTitle(), QStringLiteral("Readme"));
    QCOMPARE(readme->frameGeometry(), QRect(200, 108, 380, 200));
    QCOMPARE(readme->font().pointSize(), 8);
    auto* memo = readme->Memo1;
    QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 128, 128));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!memo->isReadOnly());
    readme->resize(150, 60);  // far too small for the text
    // Layout may follow the resize later, so this waits; the scroll bar checks below then see the
    // small size.
    QTRY_COMPARE(memo->width(), 150);
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
  }

  void textBoxFollowsTheWindowSize() {
    QCOMPARE(readme->Memo1->geometry(), readme->rect());
    readme->resize(500, 300);
    QTRY_COMPARE(readme->Memo1->geometry(), readme->rect());
  }

  void editsLastAcrossClosing() {
    QTest::keyClicks(readme->Memo1, QStringLiteral("my notes "));
    QVERIFY(readme->Memo1->toPlainText().startsWith(QStringLiteral("my notes ")));
    // QPointer turns null if close() deletes the window, so the check below comes before readme is
    // used again.
    const QPointer<TfrmReadme> window = readme.get();
    readme->close();
    QVERIFY(window);  // hidden, not destroyed
    QVERIFY(!readme->isVisible());
    readme->show();
    QVERIFY(readme->Memo1->toPlainText().startsWith(QStringLiteral("my notes ")));
  }

 private:
  std::unique_ptr<TfrmReadme> readme;
};

ORVELLA_TEST_MAIN(ReadmeTest)
#include "readme_test.moc"
