// The module orvella-tree loads to draw a chart with Qt.
#include "cli/chartmodule.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

#include "chart/export.h"

#ifdef _WIN32
#define ORVELLA_EXPORT __declspec(dllexport)
#else
// Keeps the function visible to dlsym even when the module is built with hidden symbols.
#define ORVELLA_EXPORT __attribute__((visibility("default")))
#endif

// Rebuilds the words and the tree from the flat arrays, then exports the chart. A std::exception
// becomes a 0 and a message, as the caller may be built with another compiler and could not be
// relied on to catch it.
extern "C" ORVELLA_EXPORT int orvella_write_chart(const OrvellaChart* request, char* error, std::size_t errorSize) {
  namespace chart = orvella::chart;
  try {
    orvella::LineList words;
    for (std::size_t i = 0; i < request->wordCount; ++i) words.emplace_back(request->words[i], request->wordSizes[i]);
    orvella::Solution solution;
    if (request->hasTree) {
      orvella::LetterTree& tree = solution.tree.emplace();
      for (std::size_t i = 0; i < request->nodeCount; ++i) {
        const OrvellaChartNode& n = request->nodes[i];
        // Nodes keep their order, since yes, no, root and the keys of spellings and slips are
        // indexes into this list.
        tree.nodes.push_back({.yes = n.yes,
                              .no = n.no,
                              .word = n.word,
                              .question = {static_cast<orvella::Kind>(n.kind), n.letter}});
        // operator[] makes the entry, so a node with a count of 0 gets none.
        for (std::size_t s = n.spellingFirst; s < n.spellingFirst + n.spellingCount; ++s)
          tree.spellings[static_cast<std::int32_t>(i)].emplace_back(request->spellings[s], request->spellingSizes[s]);
        for (std::size_t s = n.slipFirst; s < n.slipFirst + n.slipCount; ++s)
          tree.slips[static_cast<std::int32_t>(i)].push_back(
              {static_cast<orvella::Kind>(request->slipped[s].kind), request->slipped[s].letter});
      }
      tree.root = request->root;
      for (std::size_t i = 0; i < request->sequenceCount; ++i)
        tree.sequence.push_back({static_cast<orvella::Kind>(request->sequence[i].kind), request->sequence[i].letter});
    }
    // Fonts need a GUI application; the offscreen platform needs no display.
    // Qt's notes on its platform are no concern of the command's user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Set before the application is made, which picks its platform then; a value already in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they are declared first and outlive it.
    int argc = 1;
    char name[] = "orvella-tree";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const auto size = chart::PageSizeNamed(QString::fromUtf8(request->page));
    chart::Export(QString::fromLocal8Bit(request->file), words, solution,
                  chart::PageOf(size.value_or(QPageSize::A4),
                                request->landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
    return 1;
  } catch (const std::exception& e) {
    if (errorSize > 0) {
      // strncpy adds no NUL when the message fills the space: with 1024 bytes, at most 1023 are
      // copied and the last is set to NUL.
      std::strncpy(error, e.what(), errorSize - 1);
      error[errorSize - 1] = '\0';
    }
    return 0;
  }
}
