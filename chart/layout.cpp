#include "chart/layout.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <array>
#include <limits>

#include "listfile/cp1252.h"
#include "tree/fixed.h"

namespace orvella::chart {

namespace {

constexpr double kPad = 3;  // between a box's edge and its text

// Text is measured as on a device of 72 dots per inch, so that one unit of
// the layout is one point on every device.
const QPaintDevice* PointDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835);  // 72 dpi
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return &device;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

QString WordText(const std::string& word) { return QString::fromStdString(Cp1252ToUtf8(word)); }

QString QuestionText(Question q) { return WordText(QuestionLabel(q.kind, q.letter)) + u'?'; }

QString JumpText(int page) { return QStringLiteral("→ page %1").arg(page); }

QString SequenceLine(const LetterTree& tree) {
  return tree.sequence.empty() ? QString() : QStringLiteral("Ask in turn: ") + WordText(SequenceText(tree.sequence));
}

// The sizes every box and gap derive from.
struct Measure {
  explicit Measure(const Style& style)
      : text(style.text, PointDevice()), bold(Bold(style.text), PointDevice()), label(style.label, PointDevice()) {
    boxHeight = text.height() + 2 * kPad;
    rowGap = label.height() + 2;  // the "yes" beside the line
    pitch = boxHeight + rowGap;
    columnGap = label.horizontalAdvance(QStringLiteral("no")) + 14;  // the "no" over the line, and its arrow
    minColumn = 2 * (label.horizontalAdvance(QStringLiteral("yes")) + 4);
  }
  double Width(Box::Kind kind, const QString& s) const {
    return (kind == Box::Kind::Question || kind == Box::Kind::Sequence ? bold : text).horizontalAdvance(s) + 2 * kPad;
  }

  QFontMetricsF text, bold, label;
  double boxHeight, rowGap, pitch, columnGap, minColumn;
};

// The rows a subtree takes in each column, counted from its root's row and
// column, and its widest box there.
struct Extent {
  int top, bottom;
  double width;
};
struct Profile {
  std::vector<Extent> columns;
  int boxes = 1;
};

class Layouter {
 public:
  Layouter(const LineList& words, const LetterTree& tree, const Style& style, const QSizeF& area)
      : words_(words),
        tree_(tree),
        m_(style),
        area_(area),
        profile_(tree.nodes.size()),
        shift_(tree.nodes.size(), 1),
        cut_(tree.nodes.size(), 0),
        sequence_(SequenceLine(tree)) {
    // The sequence's line takes the first row of every page.
    if (!sequence_.isEmpty()) area_.setHeight(area_.height() - m_.pitch);
    std::size_t leaves = 0;
    for (const auto& n : tree.nodes) leaves += n.IsLeaf();
    // Wide enough for any page number the chart can reach.
    jump_ = Leaf(m_.Width(Box::Kind::Jump, JumpText(static_cast<int>(std::max<std::size_t>(leaves, 1)))));
    // Each question's box as wide as its own text, so that a chart that just
    // fits a page is measured as it is drawn.
    for (const auto& n : tree.nodes)
      if (!n.IsLeaf()) {
        double& width = questionWidths_[static_cast<std::size_t>(n.question.kind)][n.question.letter];
        if (width == 0) width = m_.Width(Box::Kind::Question, QuestionText(n.question));
      }
  }

  // Decides where the pages cut the tree, and every question's yes distance.
  void Fit() { Fit(tree_.root); }

  // The boxes of the fragment that starts at `root` and ends at the cut
  // nodes, placed on the grid, without their sizes.
  Sheet Place(std::int32_t root) const {
    Sheet sheet;
    if (!sequence_.isEmpty()) {
      Box line;
      line.kind = Box::Kind::Sequence;
      line.text = sequence_;
      sheet.boxes.push_back(line);
    }
    Place(root, root, 0, sequence_.isEmpty() ? 0 : 1, -1, false, sheet);
    return sheet;
  }

  // Sizes the boxes and puts them on their columns and rows.
  void Arrange(Sheet& sheet) const {
    std::vector<double> widths;
    double line = 0;  // the sequence's, which no column makes room for
    for (auto& b : sheet.boxes) {
      if (b.kind == Box::Kind::Sequence) {
        b.rect = {0, 0, m_.Width(b.kind, b.text), m_.boxHeight};
        line = b.rect.width();
        continue;
      }
      if (static_cast<std::size_t>(b.column) >= widths.size())
        widths.resize(static_cast<std::size_t>(b.column) + 1, m_.minColumn);
      b.rect.setSize({m_.Width(b.kind, b.text), m_.boxHeight});
      double& w = widths[static_cast<std::size_t>(b.column)];
      w = std::max(w, b.rect.width());
    }
    std::vector<double> lefts(widths.size(), 0);
    for (std::size_t c = 1; c < widths.size(); ++c) lefts[c] = lefts[c - 1] + widths[c - 1] + m_.columnGap;
    int rows = 0;
    sheet.columns.assign(widths.size(), {});
    for (std::size_t i = 0; i < sheet.boxes.size(); ++i) {
      Box& b = sheet.boxes[i];
      const auto c = static_cast<std::size_t>(b.column);
      if (b.kind != Box::Kind::Sequence) b.rect.moveTo(lefts[c] + (widths[c] - b.rect.width()) / 2, b.row * m_.pitch);
      rows = std::max(rows, b.row + 1);
      sheet.columns[c].push_back(static_cast<int>(i));
    }
    for (auto& column : sheet.columns)
      std::sort(column.begin(), column.end(), [&](int a, int b) {
        return sheet.boxes[static_cast<std::size_t>(a)].row < sheet.boxes[static_cast<std::size_t>(b)].row;
      });
    sheet.rowPitch = m_.pitch;
    sheet.size = widths.empty() ? QSizeF() : QSizeF(std::max(line, lefts.back() + widths.back()), rows * m_.pitch - m_.rowGap);
  }


 private:
  bool Cut(std::int32_t node) const { return cut_[static_cast<std::size_t>(node)] != 0; }
  static Profile Leaf(double width) { return {{{0, 0, width}}, 1}; }

  // From the leaves up: a question with its branches as they stand where
  // that fits the page, or else with one of them continuing on another page.
  void Fit(std::int32_t v) {
    const auto& n = tree_[v];
    if (n.IsLeaf()) {
      profile_[static_cast<std::size_t>(v)] = Leaf(m_.Width(Box::Kind::Word, WordText(LeafText(words_, tree_, v))));
      return;
    }
    Fit(n.no);
    Fit(n.yes);
    if (Fits(Merge(v, Seen(n.no), Seen(n.yes)))) return Commit(v);

    // Either the no-branch goes, or the yes-branch's chain of yes answers is
    // cut as deep as the page allows. Of those that fit, the one that keeps
    // the most here, rather than one that gives a single word a page.
    std::vector<std::int32_t> chain;  // the yes answers below v, down to a leaf or a cut
    for (std::int32_t y = n.yes;; y = tree_[y].yes) {
      chain.push_back(y);
      if (Cut(y) || tree_[y].IsLeaf()) break;
    }
    std::int32_t best = -1;
    int bestScore = Score(Merge(v, jump_, Seen(n.yes)), n.no);
    if (bestScore >= 0) best = n.no;
    for (std::size_t k = 0; k < chain.size(); ++k) {
      if (Cut(chain[k])) break;
      Profile yes = jump_;
      for (std::size_t j = k; j-- > 0;) yes = Merge(chain[j], Seen(tree_[chain[j]].no), yes);
      if (const int score = Score(Merge(v, Seen(n.no), yes), chain[k]); score > bestScore) {
        bestScore = score;
        best = chain[k];
      }
    }
    if (best < 0) {
      cut_[static_cast<std::size_t>(n.no)] = cut_[static_cast<std::size_t>(n.yes)] = 1;
      return Commit(v);
    }
    cut_[static_cast<std::size_t>(best)] = 1;
    if (best != n.no)
      for (auto j = static_cast<std::size_t>(std::find(chain.begin(), chain.end(), best) - chain.begin()); j-- > 0;)
        Commit(chain[j]);
    Commit(v);
  }

  // How much a fragment keeps on its page; -1 when it does not fit.
  int Score(const Profile& p, std::int32_t cut) const {
    return Fits(p) ? (tree_[cut].IsLeaf() ? 1 : 2) * (1 << 24) + p.boxes : -1;
  }

  // A branch as its question sees it.
  const Profile& Seen(std::int32_t child) const { return Cut(child) ? jump_ : profile_[static_cast<std::size_t>(child)]; }

  // Settles a question's profile and yes distance from its branches as they
  // stand.
  void Commit(std::int32_t v) {
    const auto& n = tree_[v];
    int shift = 1;
    profile_[static_cast<std::size_t>(v)] = Merge(v, Seen(n.no), Seen(n.yes), &shift);
    shift_[static_cast<std::size_t>(v)] = shift;
  }

  // The question at row 0 with its no-branch to the right on the same row and
  // its yes-branch straight below, as high as the no-branch lets it start.
  Profile Merge(std::int32_t question, const Profile& noProfile, const Profile& yesProfile,
                int* yesShift = nullptr) const {
    const auto& no = noProfile.columns;
    const auto& yes = yesProfile.columns;
    int shift = 1;
    for (std::size_t d = 1; d < yes.size() && d - 1 < no.size(); ++d)
      shift = std::max(shift, no[d - 1].bottom - yes[d].top + 1);
    if (yesShift) *yesShift = shift;
    Profile merged{std::vector<Extent>(std::max(no.size() + 1, yes.size())), 1 + noProfile.boxes + yesProfile.boxes};
    auto& p = merged.columns;
    const Question& q = tree_[question].question;
    const double width = questionWidths_[static_cast<std::size_t>(q.kind)][q.letter];
    p[0] = {0, shift + yes[0].bottom, std::max(width, yes[0].width)};
    for (std::size_t d = 1; d < p.size(); ++d) {
      const bool hasNo = d - 1 < no.size(), hasYes = d < yes.size();
      if (hasNo && hasYes)
        p[d] = {no[d - 1].top, shift + yes[d].bottom, std::max(no[d - 1].width, yes[d].width)};
      else if (hasNo)
        p[d] = no[d - 1];
      else
        p[d] = {shift + yes[d].top, shift + yes[d].bottom, yes[d].width};
    }
    return merged;
  }

  static int Rows(const Profile& p) {
    int bottom = 0;
    for (const auto& e : p.columns) bottom = std::max(bottom, e.bottom);
    return bottom + 1;
  }
  double Width(const Profile& p) const {
    double w = m_.columnGap * static_cast<double>(p.columns.size() - 1);
    for (const auto& e : p.columns) w += std::max(e.width, m_.minColumn);
    return w;
  }
  bool Fits(const Profile& p) const {
    return Width(p) <= area_.width() && Rows(p) * m_.pitch - m_.rowGap <= area_.height();
  }

  void Place(std::int32_t root, std::int32_t v, int column, int row, int parent, bool yes, Sheet& sheet) const {
    const auto& n = tree_[v];
    Box b;
    b.node = v;
    b.column = column;
    b.row = row;
    b.parent = parent;
    b.yes = yes;
    if (v != root && Cut(v)) {
      b.kind = Box::Kind::Jump;
    } else if (n.IsLeaf()) {
      b.kind = Box::Kind::Word;
      b.text = WordText(LeafText(words_, tree_, v));
      b.slip = tree_.slips.contains(v);
    } else {
      b.kind = Box::Kind::Question;
      b.text = QuestionText(n.question);
    }
    sheet.boxes.push_back(b);
    if (b.kind != Box::Kind::Question) return;
    const int self = static_cast<int>(sheet.boxes.size() - 1);
    Place(root, n.no, column + 1, row, self, false, sheet);
    Place(root, n.yes, column, row + shift_[static_cast<std::size_t>(v)], self, true, sheet);
  }

  const LineList& words_;
  const LetterTree& tree_;
  Measure m_;
  QSizeF area_;
  Profile jump_;  // a jump box's
  std::array<std::array<double, 256>, kKinds> questionWidths_{};  // by kind and letter
  std::vector<Profile> profile_;  // each node's, with the cuts below it
  std::vector<int> shift_;
  std::vector<char> cut_;
  QString sequence_;  // the line of a fixed sequence; empty for other trees
};

Sheet NoTree(const Style& style) {
  const Measure m(style);
  Sheet sheet;
  Box b;
  b.kind = Box::Kind::Note;
  b.text = QString::fromUtf8(kNoSolution.data(), static_cast<qsizetype>(kNoSolution.size()));
  b.rect = {0, 0, m.Width(b.kind, b.text), m.boxHeight};
  sheet.boxes.push_back(b);
  sheet.columns = {{0}};
  sheet.rowPitch = m.pitch;
  sheet.size = b.rect.size();
  return sheet;
}

}  // namespace

Style PageStyle() {
  Style style = DefaultStyle();
  style.text.setStyleStrategy(QFont::PreferNoShaping);
  style.label.setStyleStrategy(QFont::PreferNoShaping);
  return style;
}

Style DefaultStyle() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  // The same widths on paper as on screen.
  font.setHintingPreference(QFont::PreferNoHinting);
  Style style{font, font};
  style.text.setPointSizeF(8);
  style.label.setPointSizeF(7);
  return style;
}

double FooterHeight(const Style& style) { return 2 * QFontMetricsF(style.label, PointDevice()).height(); }

Sheet LayOut(const LineList& words, const Solution& solution, const Style& style) {
  if (!solution.tree) return NoTree(style);
  const LetterTree& tree = *solution.tree;
  if (tree.Empty()) return {};
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  Layouter layouter(words, tree, style, {kUnbounded, kUnbounded});
  layouter.Fit();
  Sheet sheet = layouter.Place(tree.root);
  layouter.Arrange(sheet);
  return sheet;
}

std::vector<Sheet> Paginate(const LineList& words, const Solution& solution, const Style& style, const QSizeF& area) {
  if (!solution.tree) return {NoTree(style)};
  const LetterTree& tree = *solution.tree;
  if (tree.Empty()) return {Sheet{}};
  Layouter layouter(words, tree, style, area);
  layouter.Fit();

  // Pages in reading order: a page, then in turn each page its jumps lead to
  // (top to bottom, left to right), each followed by its own.
  std::vector<Sheet> pages;
  std::vector<int> from;  // the page each page continues, counted from 1; 0 for the first
  auto add = [&](auto& self, std::int32_t root, int previous) -> void {
    const std::size_t index = pages.size();
    pages.push_back(layouter.Place(root));
    from.push_back(previous);
    std::vector<std::size_t> jumps;
    for (std::size_t i = 0; i < pages[index].boxes.size(); ++i)
      if (pages[index].boxes[i].kind == Box::Kind::Jump) jumps.push_back(i);
    std::sort(jumps.begin(), jumps.end(), [&](std::size_t a, std::size_t b) {
      const Box &x = pages[index].boxes[a], &y = pages[index].boxes[b];
      return std::pair(x.row, x.column) < std::pair(y.row, y.column);
    });
    for (const std::size_t j : jumps) {
      const int page = static_cast<int>(pages.size()) + 1;
      Box& jump = pages[index].boxes[j];
      jump.page = page;
      jump.text = JumpText(page);
      self(self, jump.node, static_cast<int>(index) + 1);
    }
  };
  add(add, tree.root, 0);

  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) {
    Sheet& page = pages[static_cast<std::size_t>(i)];
    layouter.Arrange(page);
    page.footer = QStringLiteral("page %1 of %2").arg(i + 1).arg(count);
    if (from[static_cast<std::size_t>(i)] > 0)
      page.footer += QStringLiteral(" · from page %1").arg(from[static_cast<std::size_t>(i)]);
  }
  return pages;
}

}  // namespace orvella::chart
