#include "ui/form.h"

#include <QFontDatabase>
#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace orvella {

QFont FormFont() {
  static const QString family = QStringLiteral("MS Sans Serif");
  QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

void PlaceWindow(QWidget& window, const QRect& outer) {
  const QWindow* handle = window.windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  window.move(outer.topLeft());
  window.resize(outer.size().shrunkBy(frame));
}

}  // namespace orvella
