// Draws an SVG picture as a square PNG: the icon's sizes, made while building.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: svgtopng SVG SIZE PNG\n", stderr);
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  // atoi gives 0 for text that does not start with a number, so the size check below refuses "abc"
  // too.
  const int size = std::atoi(argv[2]);
  if (!svg.isValid() || size <= 0) {
    std::fprintf(stderr, "svgtopng: cannot draw %s at size %s\n", argv[1], argv[2]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; without the fill they would show wherever the picture draws
  // nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  // Painting has to end before the image is saved.
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "svgtopng: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
