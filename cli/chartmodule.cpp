// The module orvella-tree loads to draw a chart with Qt.
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "chart/export.h"
#include "cli/chart.h"

#ifdef _WIN32
#define ORVELLA_EXPORT __declspec(dllexport)
#else
#define ORVELLA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ORVELLA_EXPORT bool orvella_write_chart(const orvella::cli::ChartRequest& request,
                                                   const orvella::LineList& words,
                                                   const orvella::Solution& solution, std::string& error) {
  namespace chart = orvella::chart;
  try {
    // Fonts need a GUI application; the offscreen platform needs no display.
    // Qt's notes on its platform are no concern of the command's user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "orvella-tree";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const auto size = chart::PageSizeNamed(QString::fromStdString(request.page));
    chart::Export(QString::fromLocal8Bit(request.file), words, solution,
                  chart::PageOf(size.value_or(QPageSize::A4),
                                request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
