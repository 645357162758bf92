/*
 * Checks the conversion between Windows-1252 bytes and QString both ways. One test sends all 256
 * byte values through and back, one table pins single bytes to their characters, and another lists
 * texts that must be refused with CodePageError. Qt Test calls a _data slot first, then the slot
 * of the same name once per row, so column names and types must match the QFETCH lines.
 */
#include <QTest>

#include <set>
#include <string>

#include "session/codepage.h"

using orvella::CodePageError;
using orvella::FromCodePage;
using orvella::ToCodePage;

class CodePageTest : public QObject {
  Q_OBJECT

 private slots:
  void everyByteRoundTrips() {
    std::string all;
    // The counter is an int because an 8-bit type cannot reach 256 and the loop would never end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = FromCodePage(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(ToCodePage(text), all);
    // Distinct bytes are distinct characters, so nothing merges on the way.
    const std::set<char16_t> distinct(text.utf16(), text.utf16() + text.size());
    QCOMPARE(distinct.size(), 256u);
  }

  void bytesAreWindows1252_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D; each becomes the control
    // character of the same number, so it still survives the round trip.
    QTest::newRow("unassigned 81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("unassigned 8D") << 0x8D << 0x8D;
    QTest::newRow("unassigned 8F") << 0x8F << 0x8F;
    QTest::newRow("unassigned 90") << 0x90 << 0x90;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("unassigned 9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("u diaeresis") << 0xFC << 0xFC;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
  }
  void bytesAreWindows1252() {
    QFETCH(int, byte);
    QFETCH(int, character);
    const QString text = FromCodePage(std::string(1, static_cast<char>(byte)));
    QCOMPARE(text, QString(QChar(character)));
    QCOMPARE(ToCodePage(text), std::string(1, static_cast<char>(byte)));
  }

  void refusesWhatItCannotHold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("a macron") << QStringLiteral("Pāli") << QStringLiteral("\"ā\" (U+0101)");
    // Byte 0x80 is the euro sign (U+20AC), which leaves no byte for the character U+0080.
    QTest::newRow("C1 control 80") << QStringLiteral("a\u0080") << QStringLiteral("(U+0080)");
    QTest::newRow("cyrillic") << QStringLiteral("Жук") << QStringLiteral("\"Ж\" (U+0416)");
    // This character takes two UTF-16 units, D83D DE00; the message must name the whole code
    // point, not half of the pair.
    QTest::newRow("outside the BMP") << QStringLiteral("x\U0001F600") << QStringLiteral("\"\U0001F600\" (U+1F600)");
  }
  void refusesWhatItCannotHold() {
    QFETCH(QString, text);
    QFETCH(QString, named);
    try {
      ToCodePage(text);
      QFAIL("no error");
    } catch (const CodePageError& e) {
      const QString message = QString::fromUtf8(e.what());
      QVERIFY2(message.startsWith(QStringLiteral("Kann Zeile nicht einfügen")), qPrintable(message));
      QVERIFY2(message.contains(named), qPrintable(message));
    }
  }
};

QTEST_GUILESS_MAIN(CodePageTest)
#include "codepage_test.moc"
