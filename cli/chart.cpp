#include "cli/chart.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

#include "chart/export.h"

namespace orvella::cli {

void AddChartOptions(CLI::App& app, ChartRequest& request) {
  auto* chart = app.add_option("--chart", request.file,
                               "Instead of printing the tree, write it as a flowchart: a PDF in pages, or one\n"
                               "SVG or PNG picture, by FILE's extension");
  chart->type_name("FILE");
  std::vector<std::string> sizes;
  for (const auto& s : chart::PageSizes()) sizes.push_back(s.name.toStdString());
  app.add_option("--page", request.page, "The PDF's page size: A4 (default), Letter, A5 or A6")
      ->check(CLI::IsMember(sizes, CLI::ignore_case))
      ->needs(chart);
  app.add_flag("--landscape", request.landscape, "The PDF's pages in landscape")->needs(chart);
  if (CLI::Option* suggest = app.get_option_no_throw("--suggest")) suggest->excludes(chart);
}

void CheckChart(const ChartRequest& request) {
  if (!request.file.empty()) chart::RequireType(QString::fromLocal8Bit(request.file));
}

void WriteChart(const ChartRequest& request, const LineList& words, const Solution& solution) {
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
}

}  // namespace orvella::cli
