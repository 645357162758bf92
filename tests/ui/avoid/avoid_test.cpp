// The dialog that sets the letters never asked: what it reads from the box,
// the sound-alike groups, and how it is answered.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "ui/avoid/avoid.h"
#include "session/codepage.h"
#include "uitest.h"

using orvella::CodePageError;
using orvella::FromCodePage;
using orvella::TfrmAvoid;

namespace {

// Types the text over the box's text, as keys with their characters.
void Edit(QLineEdit* box, const QString& text) {
  // Key_unknown leaves the character itself as the only input, so letters no keyboard has can be
  // typed too. Each UTF-16 unit is one event, which would split a character beyond the first plane
  // in two; the test with such a character sets the text directly.
  box->clear();
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
}

// Finds a group's button by its object name, the same names the clicks column of groupsToggle
// uses. An unknown name gives null, which cannot be clicked.
QPushButton* Group(TfrmAvoid& d, const QString& name) {
  for (QPushButton* b : {d.BDPTV, d.MN, d.Z})
    if (b->objectName() == name) return b;
  return nullptr;
}

}  // namespace

// The box holds Unicode text, while Avoided() gives Windows-1252 bytes: capitals, each once, in
// byte order. Most tests drive the widgets of a dialog that is never shown; only groupsByKeys and
// answers open it, because focus and access keys need an active window.
class AvoidTest : public QObject {
  Q_OBJECT

 private slots:
  // The hook is static and captures locals of the test that set it, so it is cleared after each
  // test, even a failed one.
  void cleanup() { TfrmAvoid::testHook = nullptr; }

  void looks() {
    TfrmAvoid d("", nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("Avoid letters"));
    // The ampersand marks the access key and is taken out here; groupsByKeys checks the keys
    // themselves.
    QCOMPARE(d.Prompt->text().remove(u'&'), QStringLiteral("Letters never to ask, in either case:"));
    // The buddy is what receives the focus when the label's access key is pressed.
    QCOMPARE(d.Prompt->buddy(), d.Letters);
    QCOMPARE(d.BDPTV->text().remove(u'&'), QStringLiteral("B D P T V"));
    QCOMPARE(d.MN->text().remove(u'&'), QStringLiteral("M N"));
    QCOMPARE(d.Z->text().remove(u'&'), QStringLiteral("Z"));
    QCOMPARE(d.ClearLetters->text().remove(u'&'), QStringLiteral("Clear"));
    QVERIFY(d.OK->isDefault());
    QCOMPARE(d.Letters->text(), QString());
    QCOMPARE(d.Avoided(), std::string());
  }

  // The letters avoided now come in tidy, whatever their case.
  void startsWithTheLettersAvoided() {
    // The capitals are V, Z, B, Ä, Z; the second Z is dropped and byte order puts B (42 hex) first
    // and Ä (C4) last.
    TfrmAvoid d("vzb\xE4z", nullptr);
    QCOMPARE(d.Letters->text(), QStringLiteral("BVZÄ"));
    QCOMPARE(d.Avoided(), std::string("BVZ\xC4"));
  }

  void readsTheLetters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("letters");
    QTest::newRow("capitals, in byte order") << "VTPDB" << std::string("BDPTV");
    QTest::newRow("small letters") << "mn" << std::string("MN");
    QTest::newRow("each once") << "MmNnM" << std::string("MN");
    QTest::newRow("spaces and commas") << " b, d ,p  t,,v " << std::string("BDPTV");
    QTest::newRow("nothing but separators") << " , ," << std::string();
    // The distance between small letter and capital varies: ä is E4 and Ä C4, but š is 9A and Š
    // 8A, and ÿ is FF and Ÿ 9F. The first two characters are one letter, so six typed give five
    // bytes.
    QTest::newRow("Windows-1252 pairs") << QStringLiteral("äÄšŽœÿ") << std::string("\x8A\x8C\x8E\x9F\xC4");
    // These stay as they are. × (D7) and ÷ (F7) lie as far apart as a letter and its capital but
    // are two signs, and the capitals of ß and µ are not in Windows-1252.
    QTest::newRow("no case pair") << QStringLiteral("ß×÷µ") << std::string("\xB5\xD7\xDF\xF7");
    // Only spaces and commas are dropped; other characters are kept and sorted like letters, "-"
    // (2D) before "1" (31).
    QTest::newRow("not letters") << "1-" << std::string("-1");
  }
  void readsTheLetters() {
    QFETCH(QString, typed);
    QFETCH(std::string, letters);
    TfrmAvoid d("", nullptr);
    Edit(d.Letters, typed);
    // Reading leaves the typed text alone; only the group buttons and Clear rewrite it.
    QCOMPARE(d.Letters->text(), typed);
    QCOMPARE(d.Avoided(), letters);
  }

  void refusesACharacterWindows1252Lacks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("Greek") << QStringLiteral("BΩ") << QStringLiteral("U+03A9");
    QTest::newRow("beyond the first plane") << QStringLiteral("B\U0001F600") << QStringLiteral("U+1F600");
  }
  void refusesACharacterWindows1252Lacks() {
    QFETCH(QString, typed);
    QFETCH(QString, named);
    TfrmAvoid d("", nullptr);
    d.Letters->setText(typed);
    try {
      d.Avoided();
      // Reached only if Avoided() did not throw.
      QFAIL("no error");
    } catch (const CodePageError& e) {
      // The message must name the whole character, so U+1F600 and not the two surrogates that
      // QString stores for it.
      QVERIFY2(QString::fromStdString(e.what()).contains(named), e.what());
    }
  }

  // A group adds what it lacks of its letters; when all are in, it takes
  // them out. The box is tidied: capitals, each once, no separators.
  void groupsToggle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("adds") << "" << QStringList{"BDPTV"} << "BDPTV";
    QTest::newRow("second click takes out") << "" << QStringList{"BDPTV", "BDPTV"} << "";
    // X, D and T keep their typed order, and the missing B, P and V follow in the group's order.
    QTest::newRow("adds the rest") << "x, d, t" << QStringList{"BDPTV"} << "XDTBPV";
    // All five are in once case is ignored, so the click removes them and leaves only the tidied
    // X.
    QTest::newRow("all in, any case") << "v t, p d b, x" << QStringList{"BDPTV"} << "X";
    QTest::newRow("M and N") << "M" << QStringList{"MN"} << "MN";
    QTest::newRow("M and N out") << "nm" << QStringList{"MN"} << "";
    QTest::newRow("Z") << "z" << QStringList{"Z"} << "";
    QTest::newRow("groups add up") << "" << QStringList{"BDPTV", "MN", "Z"} << "BDPTVMNZ";
    QTest::newRow("one out, the others stay") << "" << QStringList{"BDPTV", "MN", "Z", "MN"} << "BDPTVZ";
    QTest::newRow("Windows-1252 capitals") << QStringLiteral("äÿ") << QStringList{"Z"} << QStringLiteral("ÄŸZ");
    // Kept for Avoided() to name.
    QTest::newRow("a character Windows-1252 lacks")
        << QStringLiteral("ω") << QStringList{"MN"} << QStringLiteral("ωMN");
  }
  void groupsToggle() {
    QFETCH(QString, typed);
    QFETCH(QStringList, clicks);
    QFETCH(QString, shown);
    TfrmAvoid d("", nullptr);
    Edit(d.Letters, typed);
    // All clicks go to one dialog, so each starts from the text the last one left.
    for (const auto& name : clicks) QTest::mouseClick(Group(d, name), Qt::LeftButton);
    QCOMPARE(d.Letters->text(), shown);
  }

  // From the box, by access keys: Alt+B, Alt+M, Alt+Z; Alt+E clears, Alt+L
  // comes back to the box. An access key clicks after a short show of the
  // button pressed.
  void groupsByKeys() {
    TfrmAvoid d("", nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(QApplication::focusWidget(), d.Letters);
    QTest::keyClick(d.Letters, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(d.Letters->text(), QStringLiteral("BDPTV"));
    QTest::keyClick(d.Letters, Qt::Key_Z, Qt::AltModifier);
    // New letters go to the end: Z comes before M and N here because its group was chosen first,
    // while Avoided() would sort them.
    QTRY_COMPARE(d.Letters->text(), QStringLiteral("BDPTVZ"));
    QTest::keyClick(d.Letters, Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(d.Letters->text(), QStringLiteral("BDPTVZMN"));
    QTest::keyClick(d.Letters, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(d.Letters->text(), QStringLiteral("ZMN"));
    QTest::keyClick(d.Letters, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(d.Letters->text(), QString());
    // The focus has to leave the box first, or Alt+L would prove nothing.
    d.OK->setFocus();
    QTest::keyClick(d.OK, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), d.Letters);
  }

  void clearEmptiesTheBox() {
    TfrmAvoid d("BDPTV", nullptr);
    QTest::mouseClick(d.ClearLetters, Qt::LeftButton);
    QCOMPARE(d.Letters->text(), QString());
    QCOMPARE(d.Avoided(), std::string());
  }

  void answers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Enter in the box") << "Enter" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("Escape") << "Escape" << false;
  }
  void answers() {
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    // Stays false if the hook never runs, so the check after Execute also shows that it did.
    bool modal = false;
    // Runs while Execute has the dialog open, so it must be set before that call and must close
    // the dialog by one of the four ways.
    TfrmAvoid::testHook = [&](TfrmAvoid& d) {
      QVERIFY(QTest::qWaitForWindowActive(&d));
      modal = d.windowModality() != Qt::NonModal;
      QCOMPARE(QApplication::focusWidget(), d.Letters);
      QTest::mouseClick(d.MN, Qt::LeftButton);
      if (how == "OK") QTest::mouseClick(d.OK, Qt::LeftButton);
      if (how == "Cancel") QTest::mouseClick(d.Cancel, Qt::LeftButton);
      // Enter in the box accepts through OK, the default button.
      if (how == "Enter") QTest::keyClick(d.Letters, Qt::Key_Return);
      if (how == "Escape") QTest::keyClick(d.Letters, Qt::Key_Escape);
    };
    TfrmAvoid d("b", nullptr);
    QCOMPARE(d.Execute(), accepted);
    QVERIFY(modal);
    QVERIFY(d.isHidden());
    // The B given at the start plus the M and N clicked in the hook. The letters are changed after
    // Cancel and Escape too, so a caller must go by the result of Execute.
    QCOMPARE(d.Avoided(), std::string("BMN"));
  }
};

ORVELLA_TEST_MAIN(AvoidTest)
#include "avoid_test.moc"
