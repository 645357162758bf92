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
#include "tests/support/gate.h"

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
// (tests/support/gate.h).
struct BackgroundGate : Gate {
  BackgroundGate() : Gate(true) {}
};

}  // namespace orvella::test
