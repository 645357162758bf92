// Work on a thread of its own: in place when quick, in the background when
// not, cancelled, failing, and a thread that cannot start.
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <system_error>

#include "session/longwork.h"
#include "sessiontest.h"

using orvella::LongWork;
using orvella::test::BackgroundGate;

namespace {

// What became of one work.
struct Ends {
  int done = 0;
  int cancelled = 0;
};

void Start(LongWork& work, Ends& ends, LongWork::Work what = [](const std::atomic<bool>&) {}) {
  work.Run(QStringLiteral("Working…"), std::move(what), [&ends] { ++ends.done; }, [&ends] { ++ends.cancelled; });
}

QString MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

}  // namespace

class LongWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { LongWork::startHook = nullptr; }

  // Done before Run returns, never busy for anyone to see; the caller waits.
  void quickWorkEndsInPlace() {
    LongWork work;
    QSignalSpy busy(&work, &LongWork::BusyChanged);
    QSignalSpy waiting(&work, &LongWork::Waiting);
    Ends ends;
    Start(work, ends);
    QCOMPARE(ends.done, 1);
    QVERIFY(!work.Busy());
    QCOMPARE(busy.count(), 0);
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(waiting.at(0).at(0).toBool(), true);
    QCOMPARE(waiting.at(1).at(0).toBool(), false);
  }

  void quickErrorComesOutOfRun() {
    LongWork work;
    Ends ends;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             Start(work, ends, [](const std::atomic<bool>&) { throw std::runtime_error("bad"); }));
    QCOMPARE(ends.done, 0);
    QVERIFY(!work.Busy());
    Start(work, ends);  // and the next one runs
    QCOMPARE(ends.done, 1);
  }

  void longWorkEndsInTheBackground_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("done") << false;
    QTest::newRow("cancelled") << true;
  }
  void longWorkEndsInTheBackground() {
    QFETCH(bool, cancel);
    BackgroundGate gate;
    LongWork work;
    QSignalSpy busy(&work, &LongWork::BusyChanged);
    Ends ends;
    Start(work, ends);
    QVERIFY(work.Busy());
    QCOMPARE(work.Doing(), QStringLiteral("Working…"));
    QCOMPARE(busy.count(), 1);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Start(work, ends));  // one at a time
    if (cancel)
      work.Cancel();
    else
      gate.Open();
    QTRY_VERIFY(!work.Busy());
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.last().at(0).toBool(), false);
    QCOMPARE(ends.done, int(!cancel));
    QCOMPARE(ends.cancelled, int(cancel));
  }

  void backgroundErrorGoesToFailed() {
    BackgroundGate gate;
    LongWork work;
    QSignalSpy failed(&work, &LongWork::Failed);
    Ends ends;
    Start(work, ends);
    gate.Open("the search failed");
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(MessageOf(failed.front().front().value<std::exception_ptr>()), QStringLiteral("the search failed"));
    QVERIFY(!work.Busy());
    QCOMPARE(ends.done, 0);
  }

  // Destroyed while work runs: stops it and waits for its end.
  void destructorStopsTheWork() {
    BackgroundGate gate;
    auto work = std::make_unique<LongWork>();
    Ends ends;
    Start(*work, ends);
    QTRY_COMPARE(gate.Entered(), 1);
    work.reset();
    QCOMPARE(ends.done + ends.cancelled, 0);
  }

  // A thread that cannot start leaves nothing running: Run lets the error
  // out, the next work runs, and the end waits for no thread.
  void threadThatCannotStartLeavesNothingRunning() {
    auto work = std::make_unique<LongWork>();
    Ends ends;
    LongWork::startHook = [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
    QVERIFY_THROWS_EXCEPTION(std::system_error, Start(*work, ends));
    QVERIFY(!work->Busy());
    LongWork::startHook = nullptr;
    Start(*work, ends);
    QCOMPARE(ends.done, 1);
    LongWork::startHook = [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
    QVERIFY_THROWS_EXCEPTION(std::system_error, Start(*work, ends));
    work.reset();  // would join a thread that never started
  }
};

ORVELLA_SESSION_TEST_MAIN(LongWorkTest)
#include "longwork_test.moc"
