#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "uitest.h"

using orvella::FileDialog;

namespace {

// Runs the real dialog: puts the name into its name field and presses Enter.
// A dialog that does not take the name is cancelled.
std::optional<QString> TypeName(QFileDialog& dialog, const QString& name) {
  QTimer::singleShot(0, &dialog, [&dialog, name] {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
      dialog.reject();
      return;
    }
    edit->setFocus();
    edit->setText(name);  // typed, the completer's pop-up would take the Enter
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog.isVisible()) dialog.reject();
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles().value(0);
}

// Answers the next message box that comes up with `button`, and tells its text.
void AnswerNextBox(QMessageBox::StandardButton button, QString& text) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, button, &text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    text = box->text();
    box->button(button)->click();
  });
  poll->start(10);
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { FileDialog::testHook = nullptr; }

  void openTakesTheNameOfAMissingFile() {
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    FileDialog::testHook = [&](QFileDialog& d) { return TypeName(d, missing); };
    FileDialog open(FileDialog::Mode::Open, {}, nullptr);
    QVERIFY(open.Execute());
    QCOMPARE(open.FileName(), missing);
  }

  void saveAsksBeforeOverwriting() {
    const QString existing = dir.filePath(QStringLiteral("words.txt"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialog save(FileDialog::Mode::Save, QStringLiteral("*.txt"), nullptr);

    QString asked;
    FileDialog::testHook = [&](QFileDialog& d) { return TypeName(d, existing); };
    AnswerNextBox(QMessageBox::No, asked);  // so the dialog stays
    QVERIFY(!save.Execute());
    QVERIFY2(asked.contains(QStringLiteral("words.txt")), qPrintable(asked));
    QVERIFY(save.FileName().isEmpty());

    asked.clear();
    FileDialog::testHook = [&](QFileDialog& d) { return TypeName(d, existing); };
    AnswerNextBox(QMessageBox::Yes, asked);
    QVERIFY(save.Execute());
    QVERIFY(!asked.isEmpty());
    QCOMPARE(save.FileName(), existing);
  }

  // The name confirmed last comes back as the starting name; Cancel keeps it.
  void remembersTheLastName() {
    FileDialog save(FileDialog::Mode::Save, QStringLiteral("*.txt"), nullptr);
    orvella::test::DialogAnswers answers;
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    answers.answers = {first, std::nullopt, std::nullopt};
    QVERIFY(save.Execute());
    QVERIFY(!save.Execute());
    QCOMPARE(save.FileName(), first);
    QVERIFY(!save.Execute());
    QCOMPARE(answers.shown.size(), 3u);
    QVERIFY(answers.shown[0].offered.isEmpty());
    QCOMPARE(answers.shown[1].offered, first);
    QCOMPARE(answers.shown[2].offered, first);
  }

 private:
  QTemporaryDir dir;
};

ORVELLA_TEST_MAIN(FileDialogTest)
#include "filedialog_test.moc"
