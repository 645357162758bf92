#pragma once

#include <QAbstractScrollArea>

#include "chart/layout.h"

namespace orvella {

// A chart on screen, scrolled and zoomed. It draws only the rows in view, so
// a chart of many thousand words scrolls as fast as a small one.
class ChartView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  void SetSheet(chart::Sheet sheet);
  const chart::Sheet& Sheet() const { return sheet_; }

  // 1 shows the chart at its printed size.
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  void ZoomIn();
  void ZoomOut();
  // The whole chart in view, but never so small that nothing is readable
  // on a long one.
  void ZoomToFit();

 signals:
  void ZoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  double Scale() const;  // pixels per point
  QSizeF Content() const;  // the chart and its margin, in points
  void UpdateBars();
  // Zooms keeping the chart's point under `anchor` (viewport pixels) there.
  void ZoomAround(double zoom, QPointF anchor);

  chart::Style style_;
  chart::Sheet sheet_;
  double zoom_ = 1;
};

}  // namespace orvella
