#include "chart/layout.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "chart/paint.h"
#include "tests/support/wordgen.h"
#include "tree/fixed.h"

namespace orvella::chart {
namespace {

const LineList kZodiac = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

struct TreeCase {
  const char* name;
  LineList words;
  SolveOptions options;
};

std::vector<TreeCase> Cases() {
  std::vector<TreeCase> cases = {
      {"Zodiac", kZodiac, {}},
      {"ZodiacFewestMisses", kZodiac, {3, Goal::FewestMisses}},
      {"OneWord", {"magic"}, {}},
      {"HighBytes", {"\xC4RGER", "\xE9t\xE9", "caf\xE9", "A&B"}, {}},
      {"CompleteK12", wordgen::LackingAtMost(12, 2), {}},
      {"CompleteK8OneMiss", wordgen::LackingAtMost(8, 1), {1}},
  };
  for (std::uint64_t seed : {1, 2, 3}) cases.push_back({"Solvable", wordgen::SolvableWords(80, seed), {}});
  for (std::uint64_t seed = 1;; ++seed)  // the first list that needs its third miss
    if (LineList words = wordgen::DictionaryWords(30, seed); !HasTree(words, 2) && HasTree(words, 3)) {
      cases.push_back({"ThreeMisses", words, {3, Goal::FewestQuestions}});
      break;
    }
  return cases;
}

class LayoutTest : public testing::TestWithParam<TreeCase> {
 protected:
  void SetUp() override {
    solution_ = Solve(GetParam().words, GetParam().options);
    ASSERT_TRUE(solution_.tree) << "the case needs a tree";
  }
  const LetterTree& Tree() const { return *solution_.tree; }
  const LineList& Words() const { return GetParam().words; }

  // The cases' bytes above 0x7F are letters Windows-1252 shares with Latin-1.
  QString Expected(std::uint32_t word) const { return QString::fromLatin1(Words()[word]); }

  Solution solution_;
};

// The shape every sheet keeps: boxes never overlap, every box but the first
// hangs from a question, a yes straight below it in its column with no box
// between, a no in the next column on the same row.
void ExpectShape(const Sheet& sheet) {
  const auto& boxes = sheet.boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      ASSERT_FALSE(boxes[i].rect.intersects(boxes[j].rect)) << boxes[i].text.toStdString() << " meets "
                                                            << boxes[j].text.toStdString();
  std::map<std::pair<int, int>, std::size_t> at;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    ASSERT_TRUE(at.emplace(std::pair(b.column, b.row), i).second) << "two boxes in one cell";
    EXPECT_TRUE(QRectF(QPointF(), sheet.size).contains(b.rect));
    EXPECT_NEAR(b.rect.top(), b.row * sheet.rowPitch, 1e-9);
  }
  int roots = 0;
  for (const Box& b : boxes) {
    if (b.parent < 0) {
      ++roots;
      continue;
    }
    const Box& q = boxes[static_cast<std::size_t>(b.parent)];
    ASSERT_EQ(q.kind, Box::Kind::Question);
    if (b.yes) {
      EXPECT_EQ(b.column, q.column);
      EXPECT_GT(b.row, q.row);
      EXPECT_GT(b.rect.top(), q.rect.bottom());
      EXPECT_DOUBLE_EQ(b.rect.center().x(), q.rect.center().x());
      for (int r = q.row + 1; r < b.row; ++r) EXPECT_FALSE(at.count({b.column, r})) << "a box on a yes line";
    } else {
      EXPECT_EQ(b.column, q.column + 1);
      EXPECT_EQ(b.row, q.row);
      EXPECT_GT(b.rect.left(), q.rect.right());
      EXPECT_DOUBLE_EQ(b.rect.center().y(), q.rect.center().y());
    }
  }
  EXPECT_EQ(roots, 1);
  for (std::size_t c = 0; c < sheet.columns.size(); ++c)
    for (std::size_t k = 0; k < sheet.columns[c].size(); ++k) {
      const Box& b = boxes[static_cast<std::size_t>(sheet.columns[c][k])];
      EXPECT_EQ(b.column, static_cast<int>(c));
      if (k > 0) {
        EXPECT_GT(b.row, boxes[static_cast<std::size_t>(sheet.columns[c][k - 1])].row);
      }
    }
}

TEST_P(LayoutTest, WholeChart) {
  const Sheet sheet = LayOut(Words(), solution_, DefaultStyle());
  ExpectShape(sheet);
  std::size_t indexed = 0;
  for (const auto& c : sheet.columns) indexed += c.size();
  EXPECT_EQ(indexed, sheet.boxes.size());
  EXPECT_EQ(sheet.boxes.size(), Tree().nodes.size());

  // Each word once, in the column of its misses; each question its letter.
  std::map<std::uint32_t, int> misses;
  ForEachLeaf(Tree(), [&](std::uint32_t word, int, int m) { misses[word] = m; });
  std::multiset<std::uint32_t> seen;
  for (const Box& b : sheet.boxes) {
    const auto& n = Tree()[b.node];
    EXPECT_EQ(b.kind, n.IsLeaf() ? Box::Kind::Word : Box::Kind::Question);
    if (n.IsLeaf()) {
      seen.insert(n.word);
      EXPECT_EQ(b.column, misses.at(n.word));
      EXPECT_EQ(b.text, Expected(n.word));
    } else {
      EXPECT_EQ(b.text, QString::fromLatin1(std::string(1, static_cast<char>(n.question.letter)) + "?"));
    }
  }
  std::multiset<std::uint32_t> all;
  for (std::uint32_t i = 0; i < Words().size(); ++i) all.insert(i);
  EXPECT_EQ(seen, all);
}

TEST_P(LayoutTest, Pages) {
  const Style style = DefaultStyle();
  for (const QSizeF area : {QSizeF(523, 740), QSizeF(241, 330), QSizeF(364, 207)}) {
    SCOPED_TRACE(area.width());
    const std::vector<Sheet> pages = Paginate(Words(), solution_, style, area);
    ASSERT_FALSE(pages.empty());
    std::map<std::int32_t, int> placed;  // node -> page
    std::map<int, int> jumpsTo;          // page -> jumps leading there
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const Sheet& page = pages[p];
      const int number = static_cast<int>(p) + 1;
      ExpectShape(page);
      EXPECT_LE(page.size.width(), area.width());
      EXPECT_LE(page.size.height(), area.height());
      EXPECT_TRUE(page.footer.startsWith(QStringLiteral("page %1 of %2").arg(number).arg(pages.size())));
      for (const Box& b : page.boxes) {
        if (b.kind == Box::Kind::Jump) {
          ++jumpsTo[b.page];
          EXPECT_EQ(b.text, QStringLiteral("→ page %1").arg(b.page));
          // Reading order: a path goes on on a later page, which starts
          // with the node the jump stands for.
          ASSERT_GT(b.page, number);
          ASSERT_LE(b.page, static_cast<int>(pages.size()));
          const Box& start = pages[static_cast<std::size_t>(b.page - 1)].boxes.front();
          EXPECT_EQ(start.node, b.node);
          EXPECT_EQ(start.parent, -1);
          EXPECT_TRUE(pages[static_cast<std::size_t>(b.page - 1)].footer.endsWith(
              QStringLiteral("from page %1").arg(number)));
        } else {
          EXPECT_TRUE(placed.emplace(b.node, number).second) << "a node on two pages";
        }
      }
    }
    EXPECT_EQ(placed.size(), Tree().nodes.size());
    for (int p = 2; p <= static_cast<int>(pages.size()); ++p) EXPECT_EQ(jumpsTo[p], 1) << "page " << p;
    EXPECT_EQ(jumpsTo.count(1), 0u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // A page's jumps, read top to bottom and left to right, lead to pages in turn.
      std::vector<std::pair<std::pair<int, int>, int>> jumps;  // (row, column), page
      for (const Box& b : pages[p].boxes)
        if (b.kind == Box::Kind::Jump) jumps.push_back({{b.row, b.column}, b.page});
      std::sort(jumps.begin(), jumps.end());
      for (std::size_t j = 1; j < jumps.size(); ++j) EXPECT_LT(jumps[j - 1].second, jumps[j].second) << "page " << p + 1;
      // A cut keeps a question's branch together rather than give a single
      // word a page of its own.
      EXPECT_FALSE(pages[p].boxes.size() == 1 && pages[p].boxes[0].kind == Box::Kind::Word && p > 0)
          << "page " << p + 1 << " holds one word alone";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, LayoutTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name) + std::to_string(info.index); });

// A leaf that only a slip reaches is labelled as the lines have it and drawn
// in grey: no black in its box, where an honest word's box has black text.
TEST(LayoutTest, SlipLeavesAreQuieter) {
  const Solution solution = Solve(kZodiac, {.slip = Slip::Overlooked});
  ASSERT_TRUE(solution.tree);
  const LetterTree& tree = *solution.tree;
  const Sheet sheet = LayOut(kZodiac, solution, DefaultStyle());
  ExpectShape(sheet);
  int slips = 0;
  std::multiset<QString> honest;
  for (const Box& b : sheet.boxes) {
    if (b.kind != Box::Kind::Word) continue;
    EXPECT_EQ(b.slip, tree.slips.contains(b.node));
    EXPECT_EQ(b.text, QString::fromLatin1(LeafText(kZodiac, tree, b.node)));
    if (b.slip) {
      ++slips;
      EXPECT_TRUE(b.text.contains(QStringLiteral(" (slip: "))) << b.text.toStdString();
    } else {
      honest.insert(b.text);
    }
  }
  EXPECT_GT(slips, 0);
  EXPECT_EQ(honest, std::multiset<QString>(
                        {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
                         "Capricorn", "Aquarius", "Pisces"}));

  constexpr double kScale = 4;
  QImage image((sheet.size * kScale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(kScale, kScale);
  Paint(painter, sheet, DefaultStyle(), QRectF(QPointF(), sheet.size));
  painter.end();
  const auto darkest = [&](const Box& b) {
    int least = 255;
    // Inside the border, where only the text is drawn.
    const QRectF inside = b.rect.adjusted(1.5, 1.5, -1.5, -1.5);
    const QRect r = QRectF(inside.topLeft() * kScale, inside.size() * kScale).toAlignedRect() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
    return least;
  };
  for (const Box& b : sheet.boxes)
    if (b.kind == Box::Kind::Word) {
      if (b.slip)
        EXPECT_GE(darkest(b), 0x70) << b.text.toStdString();
      else
        EXPECT_LT(darkest(b), 0x30) << b.text.toStdString();
    }
}

// A question of another kind names it before its letter, on the whole chart
// and on its pages: a first-letter question drawn as "N?" sends the
// performer down the wrong branch.
TEST(LayoutTest, QuestionsNameTheirKind) {
  const LineList words = {"NO", "ON", "AB", "BA", "CA"};
  SolveOptions options;
  options.asking.kinds = KindBit(Kind::Contains) | KindBit(Kind::First) | KindBit(Kind::Last);
  const Solution solution = Solve(words, options);
  ASSERT_TRUE(solution.tree);
  const auto questions = [](const Sheet& sheet) {
    std::multiset<QString> texts;
    for (const Box& b : sheet.boxes)
      if (b.kind == Box::Kind::Question) texts.insert(b.text);
    return texts;
  };
  const std::multiset<QString> expected = {QStringLiteral("first N?"), QStringLiteral("A?"), QStringLiteral("B?"),
                                           QStringLiteral("first A?")};
  EXPECT_EQ(questions(LayOut(words, solution, DefaultStyle())), expected);
  EXPECT_EQ(questions(Paginate(words, solution, DefaultStyle(), {523, 740}).front()), expected);
}

// A chart on one page exactly as large as the whole chart stays one page with
// every box; a hair less room on either side cuts it.
TEST(LayoutTest, ChartThatJustFitsStaysOnOnePage) {
  SolveOptions kinds;
  kinds.asking.kinds = KindBit(Kind::Contains) | KindBit(Kind::First);
  const std::pair<LineList, SolveOptions> cases[] = {
      {kZodiac, {}}, {wordgen::SolvableWords(40, 7), {}}, {{"NO", "ON", "CAT"}, kinds}, {{"magic"}, {}}};
  for (const auto& [words, options] : cases) {
    SCOPED_TRACE(words.front());
    const Solution solution = Solve(words, options);
    ASSERT_TRUE(solution.tree);
    const Style style = DefaultStyle();
    const Sheet whole = LayOut(words, solution, style);
    const std::vector<Sheet> one = Paginate(words, solution, style, whole.size);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].boxes.size(), whole.boxes.size());
    EXPECT_EQ(one[0].size, whole.size);
    if (whole.boxes.size() == 1) continue;  // a single word cannot be cut
    for (const QSizeF less : {QSizeF(0.01, 0), QSizeF(0, 0.01)})
      EXPECT_GT(Paginate(words, solution, style, whole.size - less).size(), 1u) << less.width();
  }
}

// A fixed sequence's questions stand on one line above the tree, on the
// whole chart and on the top of every page; the tree keeps its shape below
// it. Other trees have no such line.
TEST(LayoutTest, FixedSequenceAboveTheTree) {
  const Solution fixed = Solve(kZodiac, {.misses = 2, .fixed = true});
  ASSERT_TRUE(fixed.tree);
  const QString line = QStringLiteral("Ask in turn: ") + QString::fromLatin1(SequenceText(fixed.tree->sequence));
  EXPECT_EQ(line.count(u' '), 9);  // seven questions
  const auto check = [&](const Sheet& sheet) {
    ASSERT_FALSE(sheet.boxes.empty());
    const Box& top = sheet.boxes.front();
    EXPECT_EQ(top.kind, Box::Kind::Sequence);
    EXPECT_EQ(top.text, line);
    EXPECT_EQ(top.parent, -1);
    EXPECT_TRUE(QRectF(QPointF(), sheet.size).contains(top.rect));
    Sheet tree = sheet;  // the rest, one row up, is a chart of its own
    tree.boxes.erase(tree.boxes.begin());
    for (Box& b : tree.boxes) {
      EXPECT_FALSE(b.rect.intersects(top.rect)) << b.text.toStdString();
      EXPECT_GE(b.row, 1);
      --b.row;
      b.rect.translate(0, -sheet.rowPitch);
      if (b.parent >= 0) --b.parent;
    }
    tree.columns.clear();  // indices no longer fit; ExpectShape reads them per column
    ExpectShape(tree);
  };
  const Style style = DefaultStyle();
  check(LayOut(kZodiac, fixed, style));
  for (const QSizeF area : {QSizeF(523, 740), QSizeF(241, 200)}) {
    const std::vector<Sheet> pages = Paginate(kZodiac, fixed, style, area);
    for (const Sheet& page : pages) {
      check(page);
      EXPECT_LE(page.size.height(), area.height());
    }
  }
  const Solution plain = Solve(kZodiac);
  for (const Box& b : LayOut(kZodiac, plain, style).boxes) EXPECT_NE(b.kind, Box::Kind::Sequence);
}

TEST(LayoutTest, ListWithoutTreeSaysSo) {
  const LineList words = {"NO", "ON"};
  const Solution none = Solve(words);
  ASSERT_FALSE(none.tree);
  const Sheet sheet = LayOut(words, none, DefaultStyle());
  ASSERT_EQ(sheet.boxes.size(), 1u);
  EXPECT_EQ(sheet.boxes[0].kind, Box::Kind::Note);
  EXPECT_EQ(sheet.boxes[0].text, QStringLiteral("No Solution found!"));
  const auto pages = Paginate(words, none, DefaultStyle(), {200, 200});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].boxes.size(), 1u);
}

TEST(LayoutTest, EmptyListHasAnEmptyChart) {
  const Solution empty = Solve({});
  EXPECT_TRUE(LayOut({}, empty, DefaultStyle()).boxes.empty());
  const auto pages = Paginate({}, empty, DefaultStyle(), {200, 200});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].boxes.empty());
}

}  // namespace
}  // namespace orvella::chart
