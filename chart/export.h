#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

#include "listfile/linelist.h"
#include "tree/search.h"

namespace orvella::chart {

// The page sizes a chart is printed on, by name: "A4", "Letter", "A5" and
// "A6" (a pocket card).
struct PageSize {
  QString name;
  QPageSize::PageSizeId id;
};
const std::vector<PageSize>& PageSizes();
std::optional<QPageSize::PageSizeId> PageSizeNamed(const QString& name);

// A page of that size with the chart's margins.
QPageLayout PageOf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation = QPageLayout::Portrait);

enum class FileType { Pdf, Svg, Png };

// The type a file name's extension names, in any case; none for another one.
std::optional<FileType> TypeOf(const QString& fileName);

// A chart that cannot be written as asked; the message is UTF-8.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The type the name's extension names; throws ExportError for another one.
FileType RequireType(const QString& fileName);

// Writes the chart of the words' solution: a PDF in pages of `page`, an SVG
// or a PNG as one picture of the whole chart. The file is replaced only once
// it is completely written. Throws ExportError.
void Export(const QString& fileName, FileType type, const LineList& words, const Solution& solution,
            const QPageLayout& page);
// The same, of the type the name's extension names.
void Export(const QString& fileName, const LineList& words, const Solution& solution, const QPageLayout& page);

}  // namespace orvella::chart
