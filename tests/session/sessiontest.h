#pragma once
// What the session tests share: a main with a core application only, and a
// gate that holds searches at their start.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "session/longwork.h"

// Each test program keeps its settings in a folder of its own, so that tests
// running side by side never see each other's choices. Searches end before
// the command that starts them returns, however loaded the machine, unless a
// test sends them to the background.
#define ORVELLA_SESSION_TEST_MAIN(TestClass)                                      \
  int main(int argc, char** argv) {                                               \
    orvella::LongWork::patience = std::chrono::hours(24);                         \
    QTemporaryDir home;                                                           \
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8()); \
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());     \
    QCoreApplication application(argc, argv);                                     \
    TestClass test;                                                               \
    return QTest::qExec(&test, argc, argv);                                       \
  }

namespace orvella::test {

// Sends every search to the background at once and holds it at its start
// until it is opened or the search is cancelled; then the search goes on, or
// fails with `error` when set.
class Gate {
 public:
  Gate() {
    LongWork::patience = std::chrono::milliseconds(0);
    LongWork::testHook = [this](const std::atomic<bool>& stop) {
      std::unique_lock lock(mutex_);
      ++entered_;
      while (!open_ && !stop) changed_.wait_for(lock, std::chrono::milliseconds(1));
      if (error_) throw std::runtime_error(*error_);
    };
  }
  ~Gate() {
    Open();
    LongWork::testHook = nullptr;
    LongWork::patience = std::chrono::hours(24);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  void Open(std::optional<std::string> error = {}) {
    const std::lock_guard lock(mutex_);
    error_ = std::move(error);
    open_ = true;
    changed_.notify_all();
  }
  int Entered() {
    const std::lock_guard lock(mutex_);
    return entered_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int entered_ = 0;
  std::optional<std::string> error_;
};

}  // namespace orvella::test
