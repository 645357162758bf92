/*
 * Exports charts to SVG, PDF and PNG in a temporary directory and reads them back by other means:
 * an XML reader, pdftotext and QImage. Most cases solve a word list, export it and compare the
 * file with the words, or with what LayOut and Paginate give for the same solution and the default
 * style. The remaining cases check that an export is refused with an ExportError and without harm
 * to files, and how page sizes and file types are read from names.
 */
#include "chart/export.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

#include "chart/layout.h"
#include "chart/paint.h"
#include "tests/support/wordgen.h"

namespace orvella::chart {
namespace {

// The zodiac signs and a word whose characters are markup in SVG.
const LineList kWords = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra",
                         "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "R&D<x>"};

std::map<QString, int> Count(const QStringList& items) {
  std::map<QString, int> n;
  for (const auto& i : items) ++n[i];
  return n;
}

// Every word of the list is one text item, there exactly once.
void ExpectEachWordOnce(const LineList& words, const QStringList& texts) {
  // Only the listed words are looked up, so questions, footers and jump marks among the texts do
  // no harm unless one equals a word.
  const auto counts = Count(texts);
  for (const auto& w : words) {
    const QString word = QString::fromLatin1(w);
    // A word that is absent counts as 0 and is reported as a failure, where at() alone would
    // throw.
    EXPECT_EQ(counts.count(word) ? counts.at(word) : 0, 1) << w;
  }
}

// Each test gets a fixture of its own and so a fresh directory, which is removed with it. Tests
// can therefore share names such as chart.pdf.
class ExportTest : public testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(ExportTest, SvgHoldsEachWordOnceAsText) {
  const Solution solution = Solve(kWords);
  ASSERT_TRUE(solution.tree);
  Export(Path("chart.svg"), kWords, solution, PageOf(QPageSize::A4));
  QFile file(Path("chart.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList texts;
  int letters = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"text") continue;
    // The attributes have to be read first, since readElementText moves the reader on to the end
    // of the element.
    EXPECT_GE(xml.attributes().value(QStringLiteral("font-size")).toDouble(), 7.0);
    // This undoes the escaping, so "R&D<x>" must come back exactly as it stands in the list. A
    // child element inside the text would raise an error, which the check after the loop reports.
    const QString text = xml.readElementText();
    texts << text;
    // A question is one letter and a question mark, such as "A?"; no word of the list has that
    // form.
    letters += text.size() == 2 && text.endsWith(u'?');
  }
  // atEnd() is also true after a parse error, so without this check a broken file would look like
  // one that ended early.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  ExpectEachWordOnce(kWords, texts);
  // Each question has two branches and each word one leaf, so 13 words need 12 questions.
  EXPECT_EQ(letters, static_cast<int>(kWords.size()) - 1);  // a question for every word but one
}

// The PDF's text as pdftotext reads it, page by page.
QStringList PdfPages(const QString& file) {
  QProcess process;
  process.start(QStringLiteral(PDFTOTEXT), {file, QStringLiteral("-")});
  // These are EXPECTs because the ASSERT macros return without a value, which a function with a
  // result does not allow.
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
  // pdftotext puts a form feed after every page, the last included: two pages read as "a\fb\f"
  // split into "a", "b" and an empty piece, which is dropped here. Just one piece goes, so a blank
  // last page would still be counted.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QStringList Tokens(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

TEST_F(ExportTest, PdfHoldsEachWordOnceAsTextOnItsPages) {
  const LineList words = wordgen::SolvableWords(120, 4);
  const Solution solution = Solve(words);
  ASSERT_TRUE(solution.tree);
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    const QPageLayout page = PageOf(QPageSize::A6, orientation);
    Export(Path("chart.pdf"), words, solution, page);
    const QStringList pages = PdfPages(Path("chart.pdf"));
    const Style style = DefaultStyle();
    // The sheets can only match the pages if this is the area the export draws in: the page's
    // printable part in points, less the height of the footer.
    const QSizeF area = page.paintRect(QPageLayout::Point).size() - QSizeF(0, FooterHeight(style));
    const std::vector<Sheet> sheets = Paginate(words, solution, style, area);
    ASSERT_GT(sheets.size(), 1u) << "the case needs several pages";
    // An ASSERT, because the loop below uses the page number as an index into sheets.
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(sheets.size()));
    QStringList all;
    for (qsizetype p = 0; p < pages.size(); ++p) {
      all << Tokens(pages[p]);
      // Pages are numbered from 1, so the first of three must say "page 1 of 3".
      EXPECT_TRUE(pages[p].contains(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages.size())));
      // Every jump's mark is on the page that holds it.
      for (const Box& b : sheets[static_cast<std::size_t>(p)].boxes)
        if (b.kind == Box::Kind::Jump) {
          EXPECT_TRUE(pages[p].contains(b.text)) << b.text.toStdString();
        }
    }
    ExpectEachWordOnce(words, all);
  }
}

// Letters a font would join into one ligature glyph (fi, fl, ff, ffi, ffl)
// come out of the PDF as the letters themselves.
TEST_F(ExportTest, PdfWordsHaveNoLigatures) {
  // If a ligature came out as a single character, the word would not be found among the tokens and
  // would count as 0.
  const LineList words = {"Tintenflecks", "Schiff", "Kaffeefilter", "offizielle", "Waffle", "fjord"};
  const Solution solution = Solve(words, {.misses = 3});
  ASSERT_TRUE(solution.tree);
  Export(Path("chart.pdf"), words, solution, PageOf(QPageSize::A4));
  const QStringList pages = PdfPages(Path("chart.pdf"));
  ASSERT_EQ(pages.size(), 1);
  ExpectEachWordOnce(words, Tokens(pages[0]));
}

TEST_F(ExportTest, PngIsThePictureOfTheWholeChart) {
  const Solution solution = Solve(kWords);
  // The capital extension also checks that the file type is found whatever its case.
  Export(Path("chart.PNG"), kWords, solution, PageOf(QPageSize::A4));
  const QImage image(Path("chart.PNG"), "PNG");
  ASSERT_FALSE(image.isNull());
  const QSizeF size = LayOut(kWords, solution, DefaultStyle()).size;
  // The picture has two pixels to a point and 24 points of margin over both sides together, so a
  // chart 100 points wide gives 248 pixels. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(image.width(), 2 * (size.width() + 24), 1);
  EXPECT_NEAR(image.height(), 2 * (size.height() + 24), 1);
  EXPECT_EQ(image.pixelColor(0, 0), Qt::white);
  // An empty white picture of the right size would pass everything above; only the count of dark
  // pixels shows that something was drawn.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 1000) << "the chart is drawn";
}

// A PNG taller or wider than 32,767 pixels is refused, whichever side is too
// long, and nothing is written; the other side of each case is within bounds.
TEST_F(ExportTest, PngTooLargeOnEitherSideIsRefused) {
  constexpr double kLimit = 32767, kPixels = 2, kMargins = 24;
  // Every word over 50 letters that lacks at most two of them (j == n: one),
  // over 1,200 words in three columns.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;";
  const std::size_t n = letters.size();
  LineList tall = {letters};
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j <= n; ++j) {
      std::string w;
      // With the 51 letters here, j == 51 matches no k and only letter i is left out. That gives
      // 51 words lacking one letter and 1,275 lacking two, 1,327 with the full word.
      for (std::size_t k = 0; k < n; ++k)
        if (k != i && k != j) w += letters[k];
      tall.push_back(w);
    }
  const struct {
    const char* name;
    LineList words;
  } cases[] = {
      {"wide", {std::string(2500, 'W')}},
      {"tall", tall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Solution solution = Solve(c.words);
    ASSERT_TRUE(solution.tree);
    // The same sum as for the size of the PNG above, so a side passes the limit once the chart is
    // longer than 16,359.5 points.
    const QSizeF size = (LayOut(c.words, solution, DefaultStyle()).size + QSizeF(kMargins, kMargins)) * kPixels;
    // Comparing the two results with != demands that exactly one side is too long; otherwise a
    // case could be refused for the wrong side.
    ASSERT_NE(size.width() > kLimit, size.height() > kLimit) << size.width() << " x " << size.height();
    try {
      Export(Path("chart.png"), c.words, solution, PageOf(QPageSize::A4));
      // ADD_FAILURE does not leave the test as FAIL would, so the other case still runs.
      ADD_FAILURE() << "written";
    } catch (const ExportError& e) {
      EXPECT_NE(std::string(e.what()).find("too large for one PNG picture"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(Path("chart.png")));
  }
}

TEST_F(ExportTest, ListWithoutTreeGivesAChartThatSaysSo) {
  // Both words have the same letters, so asking whether a letter occurs cannot tell them apart.
  const LineList words = {"NO", "ON"};
  Export(Path("none.pdf"), words, Solve(words), PageOf(QPageSize::Letter));
  const QStringList pages = PdfPages(Path("none.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("No Solution found!")));
}

TEST_F(ExportTest, BadNamesAreRefusedAndLoseNothing) {
  const Solution solution = Solve(kWords);
  QFile old(Path("chart.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The file has content before the export, so the test notices if the refused name is opened for
  // writing and emptied.
  old.write("keep");
  old.close();
  try {
    Export(Path("chart.txt"), kWords, solution, PageOf(QPageSize::A4));
    FAIL() << "no error";
  } catch (const ExportError& e) {
    EXPECT_NE(std::string(e.what()).find(".pdf, .svg or .png"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "keep");
  // Nothing creates the directory "missing", so none of the three formats can open its file, and
  // each must report that as an ExportError.
  for (const char* name : {"missing/chart.pdf", "missing/chart.svg", "missing/chart.png"})
    EXPECT_THROW(Export(Path(name), kWords, solution, PageOf(QPageSize::A4)), ExportError) << name;
}

TEST(PageSizeTest, Names) {
  EXPECT_EQ(PageSizeNamed(QStringLiteral("A6")), QPageSize::A6);
  EXPECT_EQ(PageSizeNamed(QStringLiteral("letter")), QPageSize::Letter);
  // A3 is a real paper size but not one of those accepted by name, so the result is empty rather
  // than a nearby size.
  EXPECT_EQ(PageSizeNamed(QStringLiteral("A3")), std::nullopt);
  // Only what follows the last dot counts, in any case; a bare "pdf" has no dot and so no type.
  EXPECT_EQ(TypeOf(QStringLiteral("a.b.Svg")), FileType::Svg);
  EXPECT_EQ(TypeOf(QStringLiteral("pdf")), std::nullopt);
}

}  // namespace
}  // namespace orvella::chart
