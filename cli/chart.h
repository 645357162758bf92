#pragma once

#include <string>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace CLI {
class App;
}

namespace orvella::cli {

// What --chart asks for.
struct ChartRequest {
  std::string file;  // empty: no chart
  std::string page = "A4";
  bool landscape = false;
};

// Adds --chart, --page and --landscape to the command line; --suggest, when
// it is there already, excludes --chart.
void AddChartOptions(CLI::App& app, ChartRequest& request);

// Throws CLI::ValidationError when --page or --landscape is given for a chart
// that has no pages (an SVG or PNG picture).
void CheckPages(const CLI::App& app, const ChartRequest& request);

// Throws unless the file's extension names a type of chart, before any work
// is done on the words.
void CheckChart(const ChartRequest& request);

// Writes the chart of the words' solution, drawn without a display by the
// chart module (cli/chartmodule.h).
void WriteChart(const ChartRequest& request, const LineList& words, const Solution& solution);

}  // namespace orvella::cli
