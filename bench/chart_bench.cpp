// The chart of large trees: a 4,000-word tree written as a PDF; the layout
// and the pages the window makes after a Build, and one frame of its view,
// drawing only what is visible, at 4,000 and at 25,000 words. On Qt's
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "chart/export.h"
#include "chart/layout.h"
#include "chart/paint.h"
#include "tests/support/wordgen.h"
#include "tree/search.h"

namespace {

using orvella::LineList;

struct Tree {
  LineList words;
  orvella::Solution solution;
};

// n words over A-Z, each lacking at most `misses` letters: the first n of
// the largest list that has a tree with that many misses.
LineList Lacking(std::size_t n, int misses) {
  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  LineList words{all};
  // Every set of up to `misses` letters left out, in order of size.
  for (int gone = 1; gone <= misses && words.size() < n; ++gone) {
    std::vector<int> pick(static_cast<std::size_t>(gone));
    for (int i = 0; i < gone; ++i) pick[static_cast<std::size_t>(i)] = i;
    for (;;) {
      std::string w;
      for (int c = 0, k = 0; c < 26; ++c)
        if (k < gone && pick[static_cast<std::size_t>(k)] == c)
          ++k;
        else
          w += all[static_cast<std::size_t>(c)];
      words.push_back(w);
      if (words.size() == n) return words;
      int i = gone - 1;
      while (i >= 0 && pick[static_cast<std::size_t>(i)] == 26 - gone + i) --i;
      if (i < 0) break;
      ++pick[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < gone; ++j) pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
    }
  }
  return words;
}

const Tree& TreeOf(std::size_t n) {
  static std::map<std::size_t, Tree> trees;
  auto [it, added] = trees.try_emplace(n);
  if (added) {
    const int misses = n <= 4000 ? 4 : 5;
    it->second.words = Lacking(n, misses);
    orvella::SolveOptions options;
    options.misses = misses;
    it->second.solution = orvella::Solve(it->second.words, options);
  }
  return it->second;
}

void BM_Pdf(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<std::size_t>(state.range(0)));
  QTemporaryDir dir;
  for (auto _ : state)
    orvella::chart::Export(dir.filePath(QStringLiteral("chart.pdf")), tree.words, tree.solution,
                           orvella::chart::PageOf(QPageSize::A4));
  state.counters["words"] = static_cast<double>(tree.words.size());
}
BENCHMARK(BM_Pdf)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<std::size_t>(state.range(0)));
  std::size_t boxes = 0;
  for (auto _ : state) {
    const auto sheet = orvella::chart::LayOut(tree.words, tree.solution, orvella::chart::DefaultStyle());
    boxes = sheet.boxes.size();
  }
  state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(BM_Layout)->Arg(4000)->Arg(25000)->Unit(benchmark::kMillisecond);

// The A4 pages, which the window counts after every Build.
void BM_Pages(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<std::size_t>(state.range(0)));
  const auto style = orvella::chart::DefaultStyle();
  const QSizeF area = orvella::chart::PageOf(QPageSize::A4).paintRect(QPageLayout::Point).size() -
                      QSizeF(0, orvella::chart::FooterHeight(style));
  std::size_t pages = 0;
  for (auto _ : state) pages = orvella::chart::Paginate(tree.words, tree.solution, style, area).size();
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Pages)->Arg(4000)->Arg(25000)->Unit(benchmark::kMillisecond);

// One frame of a 1280 × 1024 view at 100 % (96 dpi) half way down the chart.
void BM_Frame(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<std::size_t>(state.range(0)));
  const auto style = orvella::chart::DefaultStyle();
  const auto sheet = orvella::chart::LayOut(tree.words, tree.solution, style);
  QImage frame(1280, 1024, QImage::Format_ARGB32_Premultiplied);
  const double scale = 96.0 / 72;
  const QRectF visible(0, sheet.size.height() / 2, frame.width() / scale, frame.height() / scale);
  for (auto _ : state) {
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.scale(scale, scale);
    painter.translate(-visible.topLeft());
    orvella::chart::Paint(painter, sheet, style, visible);
  }
  state.counters["chart_height_pt"] = sheet.size.height();
}
BENCHMARK(BM_Frame)->Arg(4000)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
