// Words, Chart…: the chart window, opened from the menu, following Build,
// zoomed, printed and exported.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <memory>

#include "chart/layout.h"
#include "tree/search.h"
#include "session/session.h"
#include "ui/chart/chart.h"
#include "ui/chart/chartview.h"
#include "uitest.h"
#include "windowtest.h"

using orvella::Application;
using orvella::ChartView;
using orvella::orvb;
using orvella::TfrmChart;
using orvella::test::Choose;
using orvella::test::DialogAnswers;
using orvella::test::ErrorBoxes;
using orvella::test::Type;

namespace {

// Twelve words, the count shown in the window title. None is part of another, so
// printsThroughThePreview can expect to find each of them exactly once in the printed text.
const QStringList kZodiac = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                             "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The words the chart shows.
QStringList ChartWords(const ChartView& view) {
  // Collects the text of the word boxes and leaves out the question boxes. Boxes come in the order
  // of the sheet, so the list is sorted to let tests compare it with a fixed one.
  QStringList words;
  for (const auto& b : view.Sheet().boxes)
    if (b.kind == orvella::chart::Box::Kind::Word) words << b.text;
  words.sort();
  return words;
}

// Gives the text of a PDF file by running pdftotext, where "-" as the output name means standard
// output. If the program cannot start or prints nothing, the result is empty and the callers'
// comparisons fail.
QString PdfText(const QString& file) {
  QProcess process;
  process.start(QStringLiteral(PDFTOTEXT), {file, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Sends one wheel event to the middle of the target. Qt counts in eighths of a degree, so 120 is
// one notch of a common wheel; a positive delta turns up, a negative one down.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  // sendEvent delivers the event before it returns, so the caller can check the effect on its next
  // line, and the event may live on the stack.
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace

// Tests start from a new main window that already holds the twelve words, with nothing built yet.
// A test that wants other words clears the list first through Button3.
class ChartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(orvella::test::ShowMainWindow());
    boxes = std::make_unique<ErrorBoxes>();
    for (const auto& w : kZodiac) Type(w);
  }
  // The hook goes first, because the tests' hooks hold references to locals that no longer exist
  // here. An error box left in the record fails the test, so a test that expects one must clear
  // the record itself, as exports does.
  void cleanup() {
    TfrmChart::testHook = nullptr;
    QVERIFY(boxes->shown.empty());
    boxes.reset();
    Application::Instance().DestroyForms();
  }

  // The item sits after the Goal submenu and opens the chart of the current
  // settings.
  void openedFromTheMenu() {
    const auto items = orvb->Data1->actions();
    // Chart1 must come directly after N4. A missing Chart1 fails too: indexOf would give -1, while
    // the right side is at least 0.
    QCOMPARE(items.indexOf(orvb->Chart1), items.indexOf(orvb->N4) + 1);
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    QVERIFY(chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QCOMPARE(chart->windowTitle(), QStringLiteral("Chart — 12 words, 2 misses, first ranked letter"));
    QStringList sorted = kZodiac;
    sorted.sort();
    QCOMPARE(ChartWords(*chart->View), sorted);
    // The sheet has one box for each node of the tree, questions and leaves alike. The expected
    // number comes from a tree made here from the same words and settings.
    QCOMPARE(chart->View->Sheet().boxes.size(),
             orvella::MakeTree(orvb->session->Words().Lines(), orvb->session->CurrentSettings()).solution.tree->nodes.size());
  }

  // A new Build, with other settings or words, shows its tree.
  void followsBuild() {
    Choose(orvb->Data1, orvb->Chart1);
    // The chart is opened before anything changes, and the same window is checked after both
    // builds.
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    orvella::test::ChooseIn(orvb->Data1, orvb->Goal1, orvella::test::Item(orvb->Goal1, QStringLiteral("Fewest misses")));
    Type(QStringLiteral("Ophiuchus"));
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    // The twelve words of init and Ophiuchus make 13; the goal in the title is the one just
    // chosen.
    QCOMPARE(chart->windowTitle(), QStringLiteral("Chart — 13 words, 2 misses, fewest misses"));
    QVERIFY(ChartWords(*chart->View).contains(QStringLiteral("Ophiuchus")));
    Type(QStringLiteral("Orion"));
    Type(QStringLiteral("Noiro"));  // the same letters: no tree
    QTest::mouseClick(orvb->Build, Qt::LeftButton);
    const auto& boxes = chart->View->Sheet().boxes;
    // A build without a solution replaces the earlier tree by a single box that holds the message.
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].text, QStringLiteral("No Solution found!"));
  }

  // A question of another kind is labelled with its kind, and a leaf that
  // only other spellings reach names them.
  void kindsAndSpellingsOnTheChart() {
    orvb->Button3->click();
    // NO and ON have the same letters, so no question about a contained letter can part them and a
    // first-letter question is needed. AB has the variant AC, which shares just the A with it.
    for (const auto& w : {"NO", "ON", "AB|AC", "ABC"}) Type(QString::fromLatin1(w));
    orvb->Questions1->actions().at(1)->trigger();  // First letter
    orvb->Variants1->trigger();
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    QStringList questions;
    for (const auto& b : chart->View->Sheet().boxes)
      if (b.kind == orvella::chart::Box::Kind::Question) questions << b.text;
    questions.sort();
    QCOMPARE(questions, (QStringList{"A?", "B?", "C?", "first N?"}));
    // AB ends at two leaves. Asked about C, the spelling AC says yes and AB says no, so AC reaches
    // a leaf of its own, which shows the word with that spelling in brackets.
    QCOMPARE(ChartWords(*chart->View), (QStringList{"AB", "AB (AC)", "ABC", "NO", "ON"}));
  }

  void zoomKeysAndWheel() {
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    // Key shortcuts work in the active window, so the keys have to wait until the chart has become
    // it.
    QVERIFY(QTest::qWaitForWindowActive(chart));
    ChartView* view = chart->View;
    const double start = view->Zoom();
    QTest::keyClick(chart, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(view->Zoom() > start);
    QTest::keyClick(chart, Qt::Key_Minus, Qt::ControlModifier);
    // One step in and one step out must cancel each other. QCOMPARE compares doubles with a small
    // tolerance, so rounding does no harm.
    QCOMPARE(view->Zoom(), start);
    QTest::keyClick(chart, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(view->Zoom() < start);

    // Fit: the whole chart in view, as large as it goes.
    QTest::keyClick(chart, Qt::Key_0, Qt::ControlModifier);
    // A scroll bar whose maximum is 0 has nowhere to go, so both at 0 mean the chart fits in both
    // directions.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(chart, Qt::Key_Plus, Qt::ControlModifier);
    // One step beyond Fit must overflow somewhere, or Fit had left room unused. Which bar gets a
    // range depends on the shapes of chart and window.
    QVERIFY(view->verticalScrollBar()->maximum() > 0 || view->horizontalScrollBar()->maximum() > 0);

    // The wheel zooms with Ctrl and scrolls without it.
    const double before = view->Zoom();
    Wheel(view->viewport(), 120, Qt::ControlModifier);
    QVERIFY(view->Zoom() > before);
    const double zoomed = view->Zoom();
    // Starting at the top gives the downward notch room to move, so a value above 0 afterwards can
    // come from the wheel alone.
    view->verticalScrollBar()->setValue(0);
    Wheel(view->viewport(), -120, Qt::NoModifier);
    QCOMPARE(view->Zoom(), zoomed);
    QVERIFY(view->verticalScrollBar()->value() > 0);
  }

  // Print… shows the preview of the pages of the chosen size; printing on a
  // printer that writes a PDF file puts every word in it.
  void printsThroughThePreview() {
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    chart->PageSize->setCurrentText(QStringLiteral("A6"));
    chart->Orientation->setCurrentText(QStringLiteral("Landscape"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    int previewPages = 0;
    QPageLayout printerPage;
    // The hook is handed the preview dialog. It first notes what the preview shows, then turns the
    // printer to a PDF file, which is read once the click below has returned.
    TfrmChart::testHook = [&](QPrintPreviewDialog& preview) {
      auto* widget = preview.findChild<QPrintPreviewWidget*>();
      // updatePreview generates the pages, so it has to come before pageCount.
      widget->updatePreview();
      previewPages = widget->pageCount();
      printerPage = preview.printer()->pageLayout();
      preview.printer()->setOutputFormat(QPrinter::PdfFormat);
      preview.printer()->setOutputFileName(file);
      return true;
    };
    QTest::mouseClick(chart->findChild<QToolBar*>()->widgetForAction(chart->Print), Qt::LeftButton);
    QCOMPARE(printerPage.pageSize().id(), QPageSize::A6);
    QCOMPARE(printerPage.orientation(), QPageLayout::Landscape);
    // The label says "1 page" for a single page, so this comparison also needs the chart to take
    // several A6 pages.
    QCOMPARE(QStringLiteral("%1 pages").arg(previewPages), chart->Pages->text());
    const QString text = PdfText(file);
    // A count of 1 catches a lost word as well as one repeated on a neighbouring page.
    for (const auto& w : kZodiac) QCOMPARE(text.count(w), 1);
    // pdftotext ends each page with a form feed, so their number is the number of printed pages.
    QCOMPARE(text.count(u'\f'), previewPages);
  }

  // Printed to a PDF, words keep their letters: no ligature stands for "fl".
  void printedWordsHaveNoLigatures() {
    QTest::mouseClick(orvb->Button3, Qt::LeftButton);
    // Between them the words hold fl, ff, fi and ffi. Had a ligature character been written for
    // one of these, the search for the plain letters would fail.
    const QStringList words = {"Tintenflecks", "Schiff", "Kaffeefilter", "offizielle"};
    for (const auto& w : words) Type(w);
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    TfrmChart::testHook = [&](QPrintPreviewDialog& preview) {
      preview.printer()->setOutputFormat(QPrinter::PdfFormat);
      preview.printer()->setOutputFileName(file);
      return true;
    };
    QTest::mouseClick(chart->findChild<QToolBar*>()->widgetForAction(chart->Print), Qt::LeftButton);
    const QString text = PdfText(file);
    for (const auto& w : words) QVERIFY2(text.contains(w), qPrintable(text));
  }

  void pageChoiceCountsPages() {
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    chart->PageSize->setCurrentText(QStringLiteral("A4"));
    QCOMPARE(chart->Pages->text(), QStringLiteral("1 page"));
    // An A6 sheet has a quarter of the area of A4, so the chart that just fitted one page needs
    // more. The label follows the choice without printing.
    chart->PageSize->setCurrentText(QStringLiteral("A6"));
    QVERIFY(chart->Pages->text() != QStringLiteral("1 page"));
  }

  // Export… writes the type the name gives, or else the chosen filter's.
  void exports() {
    Choose(orvb->Data1, orvb->Chart1);
    TfrmChart* chart = orvella::test::Owned<TfrmChart>();
    QTemporaryDir dir;
    DialogAnswers dialogs;
    // The name ends in .svg although PDF is the first filter in the list, so the type must come
    // from the name.
    dialogs.answers = {dir.filePath(QStringLiteral("card.svg"))};
    chart->Export->trigger();
    QCOMPARE(dialogs.shown.at(0).filters, (QStringList{"PDF (*.pdf)", "SVG (*.svg)", "PNG (*.png)"}));
    QFile svg(dir.filePath(QStringLiteral("card.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // Finding the word in the file shows that the SVG keeps words as text and not as outlines.
    QVERIFY(svg.readAll().contains("Sagittarius"));

    // The second case needs a chosen filter besides a name, so it sets the hook itself. The name
    // has no extension, and the file must appear as card.png.
    orvella::FileDialog::testHook = [&](QFileDialog& dialog) -> std::optional<QString> {
      dialog.selectNameFilter(QStringLiteral("PNG (*.png)"));
      return dir.filePath(QStringLiteral("card"));
    };
    chart->Export->trigger();
    // QImage is null when the file is missing or cannot be read as an image.
    QVERIFY(!QImage(dir.filePath(QStringLiteral("card.png"))).isNull());

    // A folder that does not exist: the error box says so.
    orvella::FileDialog::testHook = [&](QFileDialog&) -> std::optional<QString> {
      return dir.filePath(QStringLiteral("missing/card.pdf"));
    };
    chart->Export->trigger();
    QCOMPARE(boxes->shown.size(), std::size_t{1});
    QVERIFY(boxes->shown[0].text.contains(QStringLiteral("missing/card.pdf")));
    // The box was expected, so it is taken off the record before cleanup demands an empty one.
    boxes->shown.clear();
  }

 private:
  std::unique_ptr<ErrorBoxes> boxes;
};

ORVELLA_TEST_MAIN(ChartTest)
#include "chart_test.moc"
