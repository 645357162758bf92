/*
 * Writes a list's chart to a PDF, SVG or PNG file. A call settles the type from the name's
 * extension or takes it as given, then goes one of two ways: a PDF is cut into pages of the given
 * layout, while an SVG or PNG is laid out once as a single sheet. Each format is drawn into a
 * buffer in memory, and the file is touched only when that buffer is committed at the end. A
 * failure while drawing therefore leaves an existing file as it was, and it reaches the caller as
 * an ExportError.
 */
#include "chart/export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <filesystem>
#include <string_view>

#include "chart/layout.h"
#include "chart/paint.h"
#include "listfile/atomicfile.h"
#include "listfile/messages.h"

namespace orvella::chart {

namespace {

constexpr double kMarginMm = 10;
constexpr double kPictureMargin = 12;  // points around a picture's chart
constexpr int kPngScale = 2;           // pixels per point: 144 dpi
constexpr int kMaxPngSide = 32767;     // what image viewers and QPainter's raster reliably take

std::string Utf8(const QString& s) { return s.toStdString(); }

[[noreturn]] void CannotCreate(const QString& fileName) {
  throw ExportError(WithName(kCannotCreate, Utf8(fileName)));
}

// The file's bytes, made in memory and written by the writer every save
// goes through, so that charts are replaced as lists are.
class Output {
 public:
  // The buffer must be open before a Qt writer gets it from Device(); the name is kept for
  // Commit().
  explicit Output(const QString& fileName) : fileName_(fileName) { buffer_.open(QIODevice::WriteOnly); }
  QIODevice* Device() { return &buffer_; }
  void Commit() {
    const QByteArray& bytes = buffer_.data();
    try {
      // The name goes over as UTF-16, so letters outside ASCII do not depend on the system's
      // narrow encoding.
      WriteFileAtomically(std::filesystem::path(fileName_.toStdU16String()),
                          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& e) {
      // Turned into the one type that callers of Export are told to catch, with its message kept.
      throw ExportError(e.what());
    }
  }

 private:
  QString fileName_;
  QBuffer buffer_;
};

void Pdf(const QString& fileName, const LineList& words, const Solution& solution, const QPageLayout& page) {
  Output out(fileName);
  {
    // The inner block ends the writer's life before Commit() reads the buffer, so anything it
    // writes while closing is included.
    QPdfWriter pdf(out.Device());
    pdf.setTitle(QStringLiteral("Chart"));
    pdf.setCreator(QStringLiteral("Orvella Builder"));
    pdf.setPageLayout(page);
    const Style style = PageStyle();
    // The page layout must be set by now, since the area the chart is cut to is taken from the
    // writer.
    const std::vector<Sheet> pages = Paginate(words, solution, style, ContentArea(pdf, style));
    QPainter painter;
    if (!painter.begin(&pdf)) CannotCreate(fileName);
    PaintPages(pdf, painter, pages, style);
    painter.end();
  }
  out.Commit();
}

void Svg(const QString& fileName, const Sheet& sheet, const Style& style) {
  Output out(fileName);
  const QSizeF size = sheet.size + QSizeF(2 * kPictureMargin, 2 * kPictureMargin);
  QSvgGenerator svg;
  svg.setOutputDevice(out.Device());
  svg.setTitle(QStringLiteral("Chart"));
  svg.setResolution(72);  // one unit a point
  // The whole-number size is rounded up so no edge is lost, while the view box keeps the exact
  // one: a sheet 100.5 wide gives a box of 124.5 and a size of 125.
  svg.setSize(QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))));
  svg.setViewBox(QRectF(QPointF(), size));
  QPainter painter;
  if (!painter.begin(&svg)) CannotCreate(fileName);
  painter.translate(kPictureMargin, kPictureMargin);
  Paint(painter, sheet, style, QRectF(QPointF(), sheet.size));
  // The generator completes its document when painting ends, so this must come before Commit().
  painter.end();
  out.Commit();
}

void Png(const QString& fileName, const Sheet& sheet, const Style& style) {
  // In pixels, margins included: a sheet 100 by 50 points becomes 248 by 148.
  const QSizeF size = (sheet.size + QSizeF(2 * kPictureMargin, 2 * kPictureMargin)) * kPngScale;
  // Checked before the image is allocated. The limit is a whole number, so rounding up below
  // cannot pass it; the widest sheet that fits is 32767 / 2 - 24 = 16359.5 points.
  if (size.width() > kMaxPngSide || size.height() > kMaxPngSide)
    throw ExportError("The chart is too large for one PNG picture (" + std::to_string(std::lround(size.width())) +
                      " × " + std::to_string(std::lround(size.height())) +
                      " pixels); write it as PDF or SVG instead");
  QImage image(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())),
               QImage::Format_RGB32);
  // Drawn at 72 dpi and scaled, so that a point is kPngScale pixels; saved
  // with the resolution that makes it print at its size.
  image.setDotsPerMeterX(2835);
  image.setDotsPerMeterY(2835);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // Scaling comes first, so the margin is in points too: 12 points become 24 pixels.
    painter.scale(kPngScale, kPngScale);
    painter.translate(kPictureMargin, kPictureMargin);
    Paint(painter, sheet, style, QRectF(QPointF(), sheet.size));
  }
  // Only after painting: set earlier, the higher resolution would enlarge fonts sized in points a
  // second time, on top of the scale.
  image.setDotsPerMeterX(2835 * kPngScale);
  image.setDotsPerMeterY(2835 * kPngScale);
  Output out(fileName);
  if (!image.save(out.Device(), "PNG")) CannotCreate(fileName);
  out.Commit();
}

}  // namespace

const std::vector<PageSize>& PageSizes() {
  static const std::vector<PageSize> sizes = {{QStringLiteral("A4"), QPageSize::A4},
                                              {QStringLiteral("Letter"), QPageSize::Letter},
                                              {QStringLiteral("A5"), QPageSize::A5},
                                              {QStringLiteral("A6"), QPageSize::A6}};
  return sizes;
}

std::optional<QPageSize::PageSizeId> PageSizeNamed(const QString& name) {
  // Case is ignored, so "a4" finds A4, but nothing is trimmed.
  for (const auto& s : PageSizes())
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s.id;
  return std::nullopt;
}

QPageLayout PageOf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(size), orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

std::optional<FileType> TypeOf(const QString& fileName) {
  // Only what follows the last dot counts: "list.v2.PDF" gives "pdf", and a name without a dot
  // gives an empty suffix and so no type.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == u"pdf") return FileType::Pdf;
  if (suffix == u"svg") return FileType::Svg;
  if (suffix == u"png") return FileType::Png;
  return std::nullopt;
}

void Export(const QString& fileName, FileType type, const LineList& words, const Solution& solution,
            const QPageLayout& page) {
  // Pages use their own style and layout, so this leaves before the single sheet is made; the
  // other types ignore `page`.
  if (type == FileType::Pdf) return Pdf(fileName, words, solution, page);
  const Style style = DefaultStyle();
  const Sheet sheet = LayOut(words, solution, style);
  if (type == FileType::Svg)
    Svg(fileName, sheet, style);
  else
    Png(fileName, sheet, style);
}

FileType RequireType(const QString& fileName) {
  const std::optional<FileType> type = TypeOf(fileName);
  if (!type)
    throw ExportError("Cannot tell the chart's type from the name " + Utf8(fileName) +
                      ": it must end in .pdf, .svg or .png");
  return *type;
}

void Export(const QString& fileName, const LineList& words, const Solution& solution, const QPageLayout& page) {
  // The type is settled before any layout starts, so an unknown extension fails at once.
  Export(fileName, RequireType(fileName), words, solution, page);
}

}  // namespace orvella::chart
