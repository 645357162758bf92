#pragma once
// What the window tests share: a main that creates the application object, and
// stand-ins for the user at the error box and at the file dialogs.

#include <QFileDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "ui/application.h"
#include "ui/filedialog.h"
#include "session/longwork.h"

// Each test program keeps its settings and data in a folder of its own, so
// that tests running side by side never see each other's choices. Searches
// end before the command that starts them returns, however loaded the
// machine (workbar_test tries the background).
#define ORVELLA_TEST_MAIN(TestClass)                                                 \
  int main(int argc, char** argv) {                                                  \
    orvella::LongWork::patience = std::chrono::hours(24);                            \
    QTemporaryDir home;                                                              \
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());    \
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());        \
    orvella::Application application(argc, argv);                                    \
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);                           \
    TestClass test;                                                                  \
    return QTest::qExec(&test, argc, argv);                                          \
  }

namespace orvella::test {

// What an error box showed.
struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QPointer<QWidget> owner;
  Qt::WindowModality modality;
  Qt::TextFormat format;
};

// Records every error box instead of waiting for OK, for as long as it lives.
class ErrorBoxes {
 public:
  ErrorBoxes() {
    errorBoxHook = [this](QMessageBox& box) {
      shown.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.parentWidget(),
                       box.windowModality(), box.textFormat()});
    };
  }
  ~ErrorBoxes() { errorBoxHook = nullptr; }
  ErrorBoxes(const ErrorBoxes&) = delete;
  ErrorBoxes& operator=(const ErrorBoxes&) = delete;

  std::vector<ShownBox> shown;
};

// What a file dialog offered when it came up.
struct ShownDialog {
  QFileDialog::AcceptMode mode;
  QStringList filters;
  QString offered;  // the starting name, empty when none
};

// Answers the file dialogs in turn with the queued answers (a name, or nothing
// for Cancel); a dialog with no answer left is cancelled and counted.
class DialogAnswers {
 public:
  DialogAnswers() {
    FileDialog::testHook = [this](QFileDialog& dialog) -> std::optional<QString> {
      const QStringList selected = dialog.selectedFiles();
      const QFileInfo offered(selected.value(0));
      shown.push_back({dialog.acceptMode(), dialog.nameFilters(), offered.isDir() ? QString() : offered.filePath()});
      if (answers.empty()) {
        ++unexpected;
        return std::nullopt;
      }
      const std::optional<QString> answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
  ~DialogAnswers() { FileDialog::testHook = nullptr; }
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  std::deque<std::optional<QString>> answers;
  std::vector<ShownDialog> shown;
  int unexpected = 0;
};

// Answers the questions whether to save changes in turn with the queued
// answers, by mouse or Escape; a question with no answer left is cancelled and
// counted.
class SaveAnswers {
 public:
  enum class Answer { Save, Discard, Cancel, Escape };

  SaveAnswers() {
    saveBoxHook = [this](QMessageBox& box) {
      shown.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.parentWidget(),
                       box.windowModality(), box.textFormat()});
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      const Answer answer = answers.empty() ? Answer::Escape : answers.front();
      if (answers.empty())
        ++unexpected;
      else
        answers.pop_front();
      if (answer == Answer::Escape) {
        QTest::keyClick(&box, Qt::Key_Escape);
      } else {
        const auto button = answer == Answer::Save      ? QMessageBox::Save
                            : answer == Answer::Discard ? QMessageBox::Discard
                                                        : QMessageBox::Cancel;
        QTest::mouseClick(box.button(button), Qt::LeftButton);
      }
      if (QWidget* owner = box.parentWidget()) {  // a window manager's work
        owner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owner));
      }
    };
  }
  ~SaveAnswers() { saveBoxHook = nullptr; }
  SaveAnswers(const SaveAnswers&) = delete;
  SaveAnswers& operator=(const SaveAnswers&) = delete;

  std::deque<Answer> answers;
  std::vector<ShownBox> shown;
  int unexpected = 0;
};

}  // namespace orvella::test
