#pragma once

#include <QRectF>

#include <vector>

#include "chart/layout.h"

class QPagedPaintDevice;
class QPainter;

namespace orvella::chart {

// Draws the part of the sheet inside `visible` (points). The painter's
// coordinates are points: the caller scales them to the device. Each text is
// drawn whole, once, so that it stays one piece of text in a PDF or an SVG.
// Where the text would be too small to read, only the boxes and lines show.
void Paint(QPainter& painter, const Sheet& sheet, const Style& style, const QRectF& visible);

// Draws the pages, one on each page of the device, inside its margins, each
// with its footer.
void PaintPages(QPagedPaintDevice& device, QPainter& painter, const std::vector<Sheet>& pages, const Style& style);

// The area a page's chart may take on the device's pages (points).
QSizeF ContentArea(const QPagedPaintDevice& device, const Style& style);

}  // namespace orvella::chart
