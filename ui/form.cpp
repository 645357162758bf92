#include "ui/form.h"

#include <QEvent>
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

namespace {

// Gives a window its outer size once the platform tells the frame, which it
// does when the window is shown or, with X11 window managers, when the frame
// arrives a little later.
class OuterSize : public QObject {
 public:
  OuterSize(QWidget& window, QSize size) : QObject(&window), size_(size) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::Move) return false;
    auto& window = static_cast<QWidget&>(*watched);
    const QWindow* handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull()) {
      window.removeEventFilter(this);
      window.resize(size_.shrunkBy(frame));
      deleteLater();
    }
    return false;
  }

 private:
  QSize size_;
};

}  // namespace

void PlaceWindow(QWidget& window, const QRect& outer) {
  window.move(outer.topLeft());
  window.resize(outer.size());
  new OuterSize(window, outer.size());
}

}  // namespace orvella
