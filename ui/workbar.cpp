/*
 * Shows in the status bar what a search is doing, with a busy bar and a Cancel button, for as long
 * as the session's searches are busy. The button and the Escape key both lead to Session::Cancel.
 * BusyChanged drives Show, while Waiting separately controls how long wait_ holds a value.
 */
#include "ui/workbar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "session/session.h"
#include "ui/application.h"

namespace orvella {

WorkBar::WorkBar(Session& session, QStatusBar* bar) : QObject(bar) {
  Doing = new QLabel(bar);
  Doing->setObjectName(QStringLiteral("Doing"));
  Progress = new QProgressBar(bar);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setRange(0, 0);  // the search cannot tell how far it is: a busy bar
  Progress->setMaximumWidth(100);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), bar);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setFocusPolicy(Qt::NoFocus);  // the focus stays where the user works
  connect(CancelButton, &QPushButton::clicked, &session, &Session::Cancel);
  for (QWidget* w : {static_cast<QWidget*>(Doing), static_cast<QWidget*>(Progress), static_cast<QWidget*>(CancelButton)})
    bar->addPermanentWidget(w);
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), bar->window());
  connect(escape_, &QShortcut::activated, &session, &Session::Cancel);
  Show(false);

  const LongWork& searches = session.Searches();
  connect(&searches, &LongWork::BusyChanged, this, [this, &searches](bool busy) {
    // Set before the label appears, so the previous search's text is not seen.
    if (busy) Doing->setText(searches.Doing());
    Show(busy);
  });
  connect(&searches, &LongWork::Waiting, this, [this](bool waiting) {
    if (waiting)
      wait_.emplace();
    else
      wait_.reset();
  });
}

WorkBar::~WorkBar() = default;

void WorkBar::Show(bool shown) {
  Doing->setVisible(shown);
  Progress->setVisible(shown);
  CancelButton->setVisible(shown);
  // Off while idle, so that the shortcut does not take Escape from the rest of the window.
  escape_->setEnabled(shown);
}

}  // namespace orvella
