/*
 * Draws a chart sheet, measured in points, into a scrolled viewport measured in pixels. Scale
 * joins the two units, and the scroll bars hold the offset in pixels. Every zoom command ends in
 * ZoomAround, which limits the factor, resizes the bars' ranges and scrolls so that the anchor
 * stays put. Painting reads zoom and bars anew each time, so a change needs just an update of the
 * viewport.
 */
#include "ui/chart/chartview.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "chart/paint.h"

namespace orvella {

namespace {
constexpr double kMargin = 12;  // points around the chart
constexpr double kStep = 1.25;
constexpr double kMinZoom = 0.05, kMaxZoom = 8;
}  // namespace

ChartView::ChartView(QWidget* parent) : QAbstractScrollArea(parent), style_(chart::DefaultStyle()) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
}

void ChartView::SetSheet(chart::Sheet sheet) {
  sheet_ = std::move(sheet);
  UpdateBars();
  viewport()->update();
}

// A point is 1/72 inch: at 96 dpi and zoom 1 this gives 1.33 pixels per point.
double ChartView::Scale() const { return zoom_ * logicalDpiY() / 72.0; }

QSizeF ChartView::Content() const { return sheet_.size + QSizeF(2 * kMargin, 2 * kMargin); }

void ChartView::SetZoom(double zoom) { ZoomAround(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0)); }

void ChartView::ZoomIn() { SetZoom(zoom_ * kStep); }
void ChartView::ZoomOut() { SetZoom(zoom_ / kStep); }

// Measures the content at zoom 1 and takes the tighter direction: a viewport of 800 by 600 and
// content of 1000 by 3000 pixels give min(0.8, 0.2) = 0.2. ZoomAround then applies the lower
// limit. The margins keep the divisors above zero for an empty sheet.
void ChartView::ZoomToFit() {
  const QSizeF content = Content() * (logicalDpiY() / 72.0);
  SetZoom(std::min(viewport()->width() / content.width(), viewport()->height() / content.height()));
}

void ChartView::ZoomAround(double zoom, QPointF anchor) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // Must be worked out before zoom_ changes, since Scale() depends on it. Going from scale 1 to 2
  // with scroll 100 and anchor 50, the point is 150 and the new scroll 150 * 2 - 50 = 250.
  const QPointF at = (anchor + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) / Scale();
  const bool changed = zoom != zoom_;
  zoom_ = zoom;
  // The new ranges must be in place before the values are set, or the bars would cut a larger
  // value to the old maximum.
  UpdateBars();
  const QPointF scrolled = at * Scale() - anchor;
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(scrolled.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(scrolled.y())));
  viewport()->update();
  if (changed) emit ZoomChanged(zoom_);
}

void ChartView::UpdateBars() {
  const QSizeF content = Content() * Scale();
  const QSize view = viewport()->size();
  // Rounded up so that the last partial pixel can be reached; content that fits gives the range 0.
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(content.width())) - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(content.height())) - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void ChartView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), Qt::white);
  const double scale = Scale();
  const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // The painter applies these in reverse to a sheet point: margin first, then scale, then scroll.
  painter.translate(-scrolled);
  painter.scale(scale, scale);
  painter.translate(kMargin, kMargin);
  // Turns the exposed rectangle back into sheet points. At scale 2, scroll 100 and an exposed left
  // edge of 40, the area starts at 100 / 2 - 12 + 40 / 2 = 58.
  const QRectF visible(scrolled / scale - QPointF(kMargin, kMargin), QSizeF(event->rect().size()) / scale);
  chart::Paint(painter, sheet_, style_, visible.translated(event->rect().topLeft() / scale));
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateBars();
}

void ChartView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
  const int steps = event->angleDelta().y();
  // A wheel notch is 120 units, so half a notch zooms by the root of kStep, about 1.118.
  // Fine-grained devices thus zoom smoothly.
  if (steps != 0) ZoomAround(zoom_ * std::pow(kStep, steps / 120.0), event->position());
  event->accept();
}

// Repaints everything instead of shifting pixels; paintEvent takes the offset from the bars, so
// the deltas are not needed.
void ChartView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace orvella
