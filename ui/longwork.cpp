/*
 * Runs one piece of work at a time on its own thread and brings its outcome back to the thread
 * that called Run. Run waits for up to `patience`; work that ends in time goes straight to Finish,
 * and slower work posts Finish through the event loop. Both sides share the Running record, whose
 * mutex guards that choice, while the `stop` flag carries a cancel to the work.
 */
#include "ui/longwork.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include <stdexcept>

#include "ui/application.h"

namespace orvella {

std::chrono::milliseconds LongWork::patience{300};
std::function<void(const std::atomic<bool>& stop)> LongWork::testHook;

LongWork::LongWork(QStatusBar* bar) : QObject(bar) {
  Doing = new QLabel(bar);
  Doing->setObjectName(QStringLiteral("Doing"));
  Progress = new QProgressBar(bar);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setRange(0, 0);  // the search cannot tell how far it is: a busy bar
  Progress->setMaximumWidth(100);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), bar);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setFocusPolicy(Qt::NoFocus);  // the focus stays where the user works
  connect(CancelButton, &QPushButton::clicked, this, &LongWork::Cancel);
  for (QWidget* w : {static_cast<QWidget*>(Doing), static_cast<QWidget*>(Progress), static_cast<QWidget*>(CancelButton)})
    bar->addPermanentWidget(w);
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), bar->window());
  connect(escape_, &QShortcut::activated, this, &LongWork::Cancel);
  ShowProgress(false);
}

LongWork::~LongWork() {
  if (!running_) return;
  // The record must outlive the thread, which holds a reference to it. A Finish already posted is
  // dropped along with this object, so neither callback runs.
  running_->stop = true;
  running_->thread.join();
}

void LongWork::ShowProgress(bool shown) {
  Doing->setVisible(shown);
  Progress->setVisible(shown);
  CancelButton->setVisible(shown);
  escape_->setEnabled(shown);
}

void LongWork::Run(const QString& doing, Work work, std::function<void()> done, std::function<void()> cancelled) {
  if (running_) throw std::logic_error("a second long work at once");
  running_ = std::make_unique<Running>();
  Running& r = *running_;
  r.done = std::move(done);
  r.cancelled = std::move(cancelled);
  r.thread = std::thread([this, &r, work = std::move(work)] {
    try {
      if (testHook) testHook(r.stop);
      work(r.stop);
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is kept here for
      // Finish to rethrow on the caller's thread.
      r.error = std::current_exception();
    }
    // `over` and `background` change under the same mutex, so exactly one side calls Finish:
    // either Run sees `over` in time, or it has set `background` before the thread looks at it.
    const std::lock_guard lock(r.mutex);
    r.over = true;
    r.ended.notify_one();
    if (r.background)
      QMetaObject::invokeMethod(this, [this] { Application::Instance().Execute([this] { Finish(); }); },
                                Qt::QueuedConnection);
  });

  {
    const WaitCursor wait;
    std::unique_lock lock(r.mutex);
    if (!r.ended.wait_for(lock, patience, [&r] { return r.over; })) r.background = true;
  }
  if (!r.background) {
    Finish();
    return;
  }
  background_ = true;
  Doing->setText(doing);
  ShowProgress(true);
  emit BusyChanged(true);
}

void LongWork::Cancel() {
  if (running_) running_->stop = true;
}

void LongWork::Finish() {
  running_->thread.join();
  // Emptying running_ before the callbacks lets them call Run again, while the local pointer keeps
  // the record alive until they return. The join comes first because destroying a thread that is
  // still joinable ends the program.
  const std::unique_ptr<Running> r = std::move(running_);
  if (background_) {
    background_ = false;
    ShowProgress(false);
    emit BusyChanged(false);
  }
  // A cancel wins over whatever the work gave as it came.
  if (r->stop)
    r->cancelled();
  else if (r->error)
    std::rethrow_exception(r->error);
  else
    r->done();
}

}  // namespace orvella
