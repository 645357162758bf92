#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace orvella {

// "MS Sans Serif" 8 pt, or the desktop's sans-serif font at 8 pt where that
// family is not installed.
QFont FormFont();

// Puts a window at its fixed bounds, given by its outer frame. Until the
// platform tells the size of the frame, the client area takes the whole size.
void PlaceWindow(QWidget& window, const QRect& outer);

}  // namespace orvella
