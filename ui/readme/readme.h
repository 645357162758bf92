#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace orvella {

// The read-me window: a short fixed text about the program, in a text box that
// fills the window. The user may edit the text; the edits last until the
// program ends. Closing the window only hides it.
class TfrmReadme : public QWidget {
  Q_OBJECT

 public:
  TfrmReadme();

  QPlainTextEdit* Memo1;
};

// Set when the program creates the window at start-up.
extern TfrmReadme* frmReadme;

}  // namespace orvella
