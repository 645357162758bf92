#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <new>
#include <stdexcept>

#include "listfile/linefile.h"
#include "ui/codepage.h"
#include "uitest.h"

using orvella::Application;
using orvella::test::ErrorBoxes;

namespace {
enum class Raise { FileError, CodePageError, Other, OutOfMemory, NotAnException };
}
Q_DECLARE_METATYPE(Raise)

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    app().SetTitle(QStringLiteral("Orvella Program"));
    app().CreateForm(main);
    app().CreateForm(second);
  }
  void cleanup() { app().DestroyForms(); }

  void firstFormIsTheMainOne() {
    QCOMPARE(app().MainForm(), main);
    QVERIFY(!main->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(main->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!second->testAttribute(Qt::WA_QuitOnClose));
    app().DestroyForms();
    QCOMPARE(main, nullptr);
    QCOMPARE(second, nullptr);
  }

  void everyErrorShowsInTheBox_data() {
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("file") << Raise::FileError << QStringLiteral("Kann Datei /x/ä.txt nicht öffnen.");
    QTest::newRow("refused entry") << Raise::CodePageError << QStringLiteral("Kann Zeile nicht einfügen.");
    QTest::newRow("short write") << Raise::Other << QStringLiteral("Stream-Write-Fehler .");
    QTest::newRow("memory") << Raise::OutOfMemory << QStringLiteral("Zu wenig Arbeitsspeicher.");
    QTest::newRow("anything else") << Raise::NotAnException << QStringLiteral("Unbekannter Fehler.");
  }
  void everyErrorShowsInTheBox() {
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    ErrorBoxes boxes;
    bool ranOn = false;
    app().Execute([raise] {
      switch (raise) {
        case Raise::FileError: throw orvella::FileError("Kann Datei /x/ä.txt nicht öffnen");
        case Raise::CodePageError: throw orvella::CodePageError("Kann Zeile nicht einfügen");
        case Raise::Other: throw std::runtime_error("Stream-Write-Fehler ");
        case Raise::OutOfMemory: throw std::bad_alloc();
        case Raise::NotAnException: throw 42;
      }
    });
    app().Execute([&] { ranOn = true; });  // the program goes on

    QCOMPARE(boxes.shown.size(), 1u);
    const auto& box = boxes.shown.front();
    QCOMPARE(box.caption, QStringLiteral("Orvella Program"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.owner.data(), main);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(ranOn);
  }

  // Without the hook the box waits for OK and blocks the other windows.
  void realBoxWaitsForOk() {
    main->show();
    second->show();
    bool checked = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QVERIFY(box->isVisible());
      QCOMPARE(box->text(), QStringLiteral("Kann Datei a nicht erstellen."));
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      QTest::keyClick(box, Qt::Key_Return);
      checked = true;
    });
    app().Execute([] { throw orvella::FileError("Kann Datei a nicht erstellen"); });
    QVERIFY(checked);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void runEndsWithTerminate() {
    QTimer::singleShot(0, [&] {
      QVERIFY(main->isVisible());
      QVERIFY(!second->isVisible());
      app().Terminate();
    });
    QCOMPARE(app().Run(), 0);
  }

 private:
  static Application& app() { return Application::Instance(); }

  QWidget* main = nullptr;
  QWidget* second = nullptr;
};

ORVELLA_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
