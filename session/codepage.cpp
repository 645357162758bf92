/*
 * Turns Windows-1252 bytes into Qt text and back, one character for one byte either way. Text with
 * a character that has no byte is refused whole: the conversion stops at the first such character
 * and throws a message that quotes it.
 */
#include "session/codepage.h"

#include "listfile/cp1252.h"

namespace orvella {

namespace {

// The message for the character at `i`, which may be the first half of a
// surrogate pair.
std::string Refusal(const QString& text, qsizetype i) {
  char32_t c = text[i].unicode();
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
    c = QChar::surrogateToUcs4(text[i], text[i + 1]);
  // Padded to at least four hex digits: U+0107 gives "107" and so "0107", while the five digits of
  // U+1F600 stay as they are.
  const QString code = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
  return QStringLiteral("Kann Zeile nicht einfügen: das Zeichen \"%1\" (U+%2) gibt es in Windows-1252 nicht")
      .arg(QString::fromUcs4(&c, 1), code)
      .toStdString();
}

}  // namespace

QString FromCodePage(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  auto* out = text.data();
  for (char b : bytes) *out++ = QChar(static_cast<char16_t>(CharOfByte(static_cast<unsigned char>(b))));
  return text;
}

std::string ToCodePage(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = ByteOfChar(text[i].unicode());
    if (b < 0) throw CodePageError(Refusal(text, i));
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace orvella
