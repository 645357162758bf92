/*
 * Takes the one Application object through its work with two forms: creating and destroying them,
 * showing what an action throws, asking before changes are lost, and running until terminated. The
 * object is shared by all the tests, so init creates the forms anew and cleanup destroys them
 * around each one. Message boxes are met in three ways: ErrorBoxes records them, a timer answers a
 * real one from inside its own event loop, and saveBoxHook is handed the save box to check and
 * answer.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <new>
#include <stdexcept>

#include "listfile/linefile.h"
#include "session/codepage.h"
#include "uitest.h"

using orvella::Application;
using orvella::test::ErrorBoxes;

namespace {
// What the action throws in everyErrorShowsInTheBox; the switch there turns each value into a
// throw.
enum class Raise { FileError, CodePageError, Other, OutOfMemory, NotAnException };
}
// Lets the test table hold a Raise in a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Raise)

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    app().SetTitle(QStringLiteral("Orvella Program"));
    // The order matters: the form created first becomes the main one.
    app().CreateForm(main);
    app().CreateForm(second);
  }
  void cleanup() { app().DestroyForms(); }

  void firstFormIsTheMainOne() {
    QCOMPARE(app().MainForm(), main);
    QVERIFY(!main->isVisible());
    QVERIFY(!second->isVisible());
    // Qt counts only windows with this attribute when it decides whether the last one has closed,
    // so an open second form does not keep the program running.
    QVERIFY(main->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!second->testAttribute(Qt::WA_QuitOnClose));
    // cleanup calls this again after the test, so it must also work with no forms left.
    app().DestroyForms();
    QCOMPARE(main, nullptr);
    QCOMPARE(second, nullptr);
  }

  void everyErrorShowsInTheBox_data() {
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("file") << Raise::FileError << QStringLiteral("Kann Datei /x/ä.txt nicht öffnen.");
    QTest::newRow("file named like markup")
        << Raise::FileError << QStringLiteral("Kann Datei /x/<b>a</b>&amp;.txt nicht öffnen.");
    QTest::newRow("refused entry") << Raise::CodePageError << QStringLiteral("Kann Zeile nicht einfügen.");
    // The message thrown ends in a space, and the box puts its full stop after it without
    // trimming, hence the gap.
    QTest::newRow("short write") << Raise::Other << QStringLiteral("Stream-Write-Fehler .");
    QTest::newRow("memory") << Raise::OutOfMemory << QStringLiteral("Zu wenig Arbeitsspeicher.");
    QTest::newRow("anything else") << Raise::NotAnException << QStringLiteral("Unbekannter Fehler.");
  }
  void everyErrorShowsInTheBox() {
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    // Must exist before anything is thrown, so that the box is recorded instead of waiting for OK.
    ErrorBoxes boxes;
    bool ranOn = false;
    app().Execute([raise, &text] {
      switch (raise) {
        // The box adds the full stop itself, so the one in the expected text is cut off before
        // throwing.
        case Raise::FileError: throw orvella::FileError(text.chopped(1).toStdString());
        case Raise::CodePageError: throw orvella::CodePageError("Kann Zeile nicht einfügen");
        case Raise::Other: throw std::runtime_error("Stream-Write-Fehler ");
        case Raise::OutOfMemory: throw std::bad_alloc();
        // An int is no std::exception, so only a catch-all handler can meet it.
        case Raise::NotAnException: throw 42;
      }
    });
    app().Execute([&] { ranOn = true; });  // the program goes on

    // One box from two calls: the second action throws nothing and must show nothing.
    QCOMPARE(boxes.shown.size(), 1u);
    const auto& box = boxes.shown.front();
    QCOMPARE(box.caption, QStringLiteral("Orvella Program"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.owner.data(), main);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // Plain text keeps a file name such as <b>a</b>&amp;.txt as it is, instead of rendering it as
    // markup.
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(ranOn);
  }

  // Without the hook the box waits for OK and blocks the other windows.
  void realBoxWaitsForOk() {
    main->show();
    second->show();
    bool checked = false;
    // Queued before Execute, which blocks while the box is open; the box's own event loop then
    // runs this.
    QTimer::singleShot(0, [&] {
      // Whatever the checks find, the box closes: a failure ends the test at
      // once instead of leaving it to wait for OK.
      const auto closeBox = qScopeGuard([] {
        if (QWidget* open = QApplication::activeModalWidget()) open->close();
      });
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QVERIFY(box->isVisible());
      QCOMPARE(box->text(), QStringLiteral("Kann Datei a nicht erstellen."));
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      QTest::keyClick(box, Qt::Key_Return);
      // A failed check returns from the lambda only, so this stays false unless all of them
      // passed.
      checked = true;
    });
    app().Execute([] { throw orvella::FileError("Kann Datei a nicht erstellen"); });
    QVERIFY(checked);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // The question before changes are lost, answered by mouse or keys.
  void saveBoxTellsTheAnswer_data() {
    // Either a button's caption, clicked with the mouse, or one of the words Enter, Escape, Alt+D
    // and close, which the hook tells apart.
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("answer");
    QTest::newRow("click Save") << "&Save" << int(QMessageBox::Save);
    QTest::newRow("click Discard") << "&Discard" << int(QMessageBox::Discard);
    QTest::newRow("click Cancel") << "&Cancel" << int(QMessageBox::Cancel);
    QTest::newRow("Enter") << "Enter" << int(QMessageBox::Save);
    QTest::newRow("Escape") << "Escape" << int(QMessageBox::Cancel);
    QTest::newRow("Alt+D") << "Alt+D" << int(QMessageBox::Discard);
    QTest::newRow("closed") << "close" << int(QMessageBox::Cancel);
  }
  void saveBoxTellsTheAnswer() {
    QFETCH(QString, user);
    QFETCH(int, answer);
    main->show();
    QStringList captions;
    orvella::saveBoxHook = [&](QMessageBox& box) {
      QCOMPARE(box.windowTitle(), QStringLiteral("Orvella Program"));
      QCOMPARE(box.text(), QStringLiteral("Save <b>this</b>?"));
      QCOMPARE(box.textFormat(), Qt::PlainText);
      QCOMPARE(box.icon(), QMessageBox::Warning);
      QCOMPARE(box.parentWidget(), main);
      QCOMPARE(box.windowModality(), Qt::ApplicationModal);
      for (auto* b : box.buttons()) captions << b->text();
      box.show();
      // Keys are sent only once the window is active.
      QVERIFY(QTest::qWaitForWindowActive(&box));
      if (user == "Enter")
        QTest::keyClick(&box, Qt::Key_Return);
      else if (user == "Escape")
        QTest::keyClick(&box, Qt::Key_Escape);
      else if (user == "Alt+D")
        QTest::keyClick(&box, Qt::Key_D, Qt::AltModifier);
      else if (user == "close")
        box.close();
      else
        for (auto* b : box.buttons())
          if (b->text() == user) QTest::mouseClick(b, Qt::LeftButton);
      QTRY_VERIFY(!box.isVisible());  // an access key clicks after a short show of the button pressed
    };
    const auto chosen = orvella::AskToSave(main, app().Title(), QStringLiteral("Save <b>this</b>?"));
    // The hook holds references to this test's locals, so it must be gone before they are.
    orvella::saveBoxHook = nullptr;
    // Sorted so that the order of the buttons does not matter; the ampersands still fix the access
    // keys.
    captions.sort();
    QCOMPARE(captions, (QStringList{"&Cancel", "&Discard", "&Save"}));
    QCOMPARE(int(chosen), answer);
  }

  void runEndsWithTerminate() {
    // Fires once Run has started the event loop, so it sees that Run shows the main form and
    // leaves the second hidden. Run returns only after Terminate.
    QTimer::singleShot(0, [&] {
      QVERIFY(main->isVisible());
      QVERIFY(!second->isVisible());
      app().Terminate();
    });
    QCOMPARE(app().Run(), 0);
  }

 private:
  static Application& app() { return Application::Instance(); }

  // Both are filled by CreateForm and set back to null by DestroyForms, so the tests never delete
  // them.
  QWidget* main = nullptr;
  QWidget* second = nullptr;
};

ORVELLA_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
