/*
 * Draws laid-out sheets through a QPainter, in points. Paint picks the boxes whose rows meet the
 * view and draws their links, then the boxes over them, with a Painter made for that one call.
 * PaintPages scales from points to device units, has Paint draw the whole sheet and adds the
 * footer with a second Painter. A Painter fixes its fonts, metrics and choice to show text when it
 * is made, so the scale must be set before.
 */
#include "chart/paint.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvella::chart {

namespace {

constexpr double kLine = 0.75;   // pen width
constexpr double kArrow = 3.5;   // arrow head length
constexpr double kMinTextPixels = 4;
// A word only a slip reaches: grey, so that the honest paths stand out.
const QColor kQuiet(0x80, 0x80, 0x80);

// A font of `size` points as the painter's device resolves it: the painter's
// units are points, whatever the device's resolution.
QFont On(const QPainter& painter, QFont font, bool bold = false) {
  // Qt turns points into device pixels by the device's resolution, and this factor cancels that:
  // at 96 dpi a size of 10 becomes 7.5, which Qt resolves to 10 units. The style's fonts must be
  // set in points, as pointSizeF is -1 for a font set in pixels.
  font.setPointSizeF(font.pointSizeF() * 72.0 / painter.device()->logicalDpiY());
  font.setBold(bold);
  return font;
}

void Arrow(QPainter& painter, QPointF tip, bool down) {
  // From the tip back along the line; y grows downwards, so a down arrow's base lies at a smaller
  // y. The base is 2.8 wide: 3.5 / 2.5 = 1.4 to each side.
  const QPointF back = down ? QPointF(0, -kArrow) : QPointF(-kArrow, 0);
  const QPointF side = down ? QPointF(kArrow / 2.5, 0) : QPointF(0, kArrow / 2.5);
  const QPointF head[] = {tip, tip + back + side, tip + back - side};
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(head, 3);
}

struct Pens {
  QPen yes{Qt::black, kLine, Qt::SolidLine, Qt::FlatCap};
  QPen no{Qt::black, kLine, Qt::CustomDashLine, Qt::FlatCap};
  QPen box{Qt::black, kLine};
  QPen jump{Qt::black, kLine, Qt::DotLine};
  QPen slip{kQuiet, kLine};
  // Dash lengths count in pen widths: dashes of 4 * 0.75 = 3 points, gaps of 2.25. The flat cap
  // keeps them so; a square one would lengthen each dash into the gaps.
  Pens() { no.setDashPattern({4, 3}); }
};

class Painter {
 public:
  Painter(QPainter& painter, const Sheet& sheet, const Style& style)
      : p_(painter),
        sheet_(sheet),
        text_(On(painter, style.text)),
        bold_(On(painter, style.text, true)),
        label_(On(painter, style.label)),
        textMetrics_(text_, painter.device()),
        boldMetrics_(bold_, painter.device()),
        labelMetrics_(label_, painter.device()),
        showText_(style.label.pointSizeF() * painter.worldTransform().m22() >= kMinTextPixels) {}

  void Box(const chart::Box& b) {
    // Arrow leaves a black brush behind, so the fill is set anew for each box; being opaque, it
    // hides the line ends beneath.
    p_.setBrush(Qt::white);
    switch (b.kind) {
      case Box::Kind::Question:
        p_.setPen(pens_.box);
        p_.drawRoundedRect(b.rect, 4, 4);
        Text(b, bold_, boldMetrics_);
        break;
      case Box::Kind::Word:
      case Box::Kind::Note:
        p_.setPen(b.slip ? pens_.slip : pens_.box);
        p_.drawRect(b.rect);
        Text(b, text_, textMetrics_, b.slip ? kQuiet : QColor(Qt::black));
        break;
      case Box::Kind::Jump:
        p_.setPen(pens_.jump);
        p_.drawRect(b.rect);
        Text(b, text_, textMetrics_);
        break;
      case Box::Kind::Sequence:  // a line of text, no box
        Text(b, bold_, boldMetrics_);
        break;
    }
  }

  // The line from the box's question to it, with its label and arrow head.
  void Link(const chart::Box& b) {
    if (b.parent < 0) return;
    const QRectF from = sheet_.boxes[static_cast<std::size_t>(b.parent)].rect, to = b.rect;
    if (b.yes) {
      const QPointF start(from.center().x(), from.bottom()), end(to.center().x(), to.top());
      p_.setPen(pens_.yes);
      p_.drawLine(start, end - QPointF(0, kArrow));
      Arrow(p_, end, true);
      Label(QPointF(start.x() + 2, start.y() + labelMetrics_.ascent() + 1), QStringLiteral("yes"));
    } else {
      const QPointF start(from.right(), from.center().y()), end(to.left(), to.center().y());
      p_.setPen(pens_.no);
      p_.drawLine(start, end - QPointF(kArrow, 0));
      Arrow(p_, end, false);
      const QString no = QStringLiteral("no");
      Label(QPointF((start.x() + end.x() - labelMetrics_.horizontalAdvance(no)) / 2, start.y() - 2), no);
    }
  }

  // The footer's last line sits on `bottom`.
  void Footer(const QString& footer, double bottom) { Label(QPointF(0, bottom - labelMetrics_.descent()), footer); }

 private:
  // Centred in its box.
  void Text(const chart::Box& b, const QFont& font, const QFontMetricsF& m, const QColor& color = Qt::black) {
    if (!showText_) return;
    p_.setFont(font);
    p_.setPen(color);
    // drawText takes the baseline: with an ascent of 9 and a descent of 3 it lies 3 below the
    // centre, and the text reaches 6 to either side.
    const QPointF baseline(b.rect.center().x() - m.horizontalAdvance(b.text) / 2,
                           b.rect.center().y() + (m.ascent() - m.descent()) / 2);
    p_.drawText(baseline, b.text);
  }

  void Label(const QPointF& baseline, const QString& text) {
    if (!showText_) return;
    p_.setFont(label_);
    p_.setPen(Qt::black);
    p_.drawText(baseline, text);
  }

  QPainter& p_;
  const Sheet& sheet_;
  // The metrics are built from these fonts, so the fonts must stay declared before them.
  QFont text_, bold_, label_;
  QFontMetricsF textMetrics_, boldMetrics_, labelMetrics_;
  bool showText_;
  Pens pens_;
};

}  // namespace

void Paint(QPainter& painter, const Sheet& sheet, const Style& style, const QRectF& visible) {
  if (sheet.boxes.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Painter draw(painter, sheet, style);
  // Rows are equal, so the rows in view follow from the view's top and
  // bottom; a yes line may reach into them from a box above or below.
  const int first = std::max(0, static_cast<int>(std::floor(visible.top() / sheet.rowPitch)));
  // A row pitch of 20 and a view from 50 to 90 give rows 2 to 4.
  const int last = static_cast<int>(std::floor(visible.bottom() / sheet.rowPitch));
  std::vector<int> shown;
  for (const auto& column : sheet.columns) {
    // The search needs each column's boxes in ascending order of row.
    auto it = std::lower_bound(column.begin(), column.end(), first,
                               [&](int box, int row) { return sheet.boxes[static_cast<std::size_t>(box)].row < row; });
    for (; it != column.end(); ++it) {
      const Box& b = sheet.boxes[static_cast<std::size_t>(*it)];
      if (b.row > last) {
        // Link draws a box's line from its parent, so the column's first box below the view is
        // kept for its line alone: with last = 4, say, a yes box in row 6 whose parent is in row
        // 3.
        if (b.yes && b.parent >= 0 && sheet.boxes[static_cast<std::size_t>(b.parent)].row <= last) shown.push_back(*it);
        break;
      }
      shown.push_back(*it);
    }
  }
  // Lines first, so that the boxes cover their ends.
  for (int i : shown) draw.Link(sheet.boxes[static_cast<std::size_t>(i)]);
  for (int i : shown) {
    const Box& b = sheet.boxes[static_cast<std::size_t>(i)];
    if (b.row <= last) draw.Box(b);
  }
  painter.restore();
}

QSizeF ContentArea(const QPagedPaintDevice& device, const Style& style) {
  const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
  return {page.width(), page.height() - FooterHeight(style)};
}

void PaintPages(QPagedPaintDevice& device, QPainter& painter, const std::vector<Sheet>& pages, const Style& style) {
  const double scale = device.logicalDpiY() / 72.0;
  const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    // Undone after each page, or the scale would multiply from page to page.
    painter.save();
    painter.scale(scale, scale);
    const Sheet& sheet = pages[i];
    Paint(painter, sheet, style, QRectF(QPointF(), sheet.size));
    if (!sheet.footer.isEmpty()) {
      Painter(painter, sheet, style).Footer(sheet.footer, page.height());
    }
    painter.restore();
  }
}

}  // namespace orvella::chart
