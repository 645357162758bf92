#pragma once

#include <QObject>

#include <optional>

#include "ui/application.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;

namespace orvella {

class Session;

// The session's search at work, at the right of a status bar: while it runs
// in the background, what runs, a busy bar and a Cancel button, which Escape
// presses too; while the command waits for it, the wait cursor.
class WorkBar : public QObject {
  Q_OBJECT

 public:
  WorkBar(Session& session, QStatusBar* bar);
  ~WorkBar() override;

  QLabel* Doing;
  QProgressBar* Progress;
  QPushButton* CancelButton;

 private:
  void Show(bool shown);

  QShortcut* escape_;
  std::optional<WaitCursor> wait_;
};

}  // namespace orvella
