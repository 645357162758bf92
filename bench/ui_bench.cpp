// The window with large word lists: loading a 100,000-line word list and
// building on it, each through the window's own command, on Qt's offscreen
// platform. Each iteration includes the list's layout and painting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

#include <optional>
#include <random>

#include "listfile/linefile.h"
#include "ui/application.h"
#include "ui/filedialog.h"
#include "session/session.h"
#include "ui/listbox.h"
#include "ui/orvb.h"
#include "ui/windows.h"

namespace {

using orvella::orvb;

// Words of 3 to 10 letters, mostly A-Z with a few Windows-1252 letters.
orvella::LineList RandomWords(std::int64_t count) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> length(3, 10), letter(0, 29);
  const char extra[] = {'\xC4', '\xD6', '\xDC', '\xE9'};
  orvella::LineList words;
  for (std::int64_t i = 0; i < count; ++i) {
    std::string w;
    for (int n = length(random); n > 0; --n) {
      const int l = letter(random);
      w += l < 26 ? static_cast<char>('A' + l) : extra[l - 26];
    }
    words.push_back(std::move(w));
  }
  return words;
}

void ShowChanges() { QCoreApplication::processEvents(); }

void BM_LoadWordList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("words.txt"));
  orvella::Write(orvella::ToPath(file), RandomWords(state.range(0)));
  orvella::FileDialog::testHook = [&](QFileDialog&) { return std::optional<QString>(file); };
  for (auto _ : state) {
    orvb->LoadClick();
    ShowChanges();
  }
  orvella::FileDialog::testHook = nullptr;
  if (orvb->wordList->Count() != state.range(0)) state.SkipWithError("not every line loaded");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadWordList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Puts the words in the window's list, as a Load does.
void Assign(const orvella::LineList& words) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("words.txt"));
  orvella::Write(orvella::ToPath(file), words);
  orvb->session->Load(orvella::ToPath(file));
}

void BM_Build(benchmark::State& state) {
  Assign(RandomWords(state.range(0)));
  for (auto _ : state) {
    orvb->BuildClick();
    // A Build that takes long ends in the background.
    while (orvb->session->Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ShowChanges();
  }
  if (orvb->OutList->Count() == 0) state.SkipWithError("no result");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Build)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Typing one more word into a large list.
void BM_AddToLargeList(benchmark::State& state) {
  Assign(RandomWords(state.range(0)));
  for (auto _ : state) {
    const int row = orvb->session->Add(QStringLiteral("MIDDLE"));
    state.PauseTiming();
    orvb->session->Delete(row);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddToLargeList)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  orvella::Application application(argc, argv);
  orvella::CreateWindows(application);
  orvb->show();
  ShowChanges();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
