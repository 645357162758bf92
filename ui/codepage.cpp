#include "ui/codepage.h"

#include <algorithm>
#include <array>

namespace orvella {

namespace {

// Bytes 0x80-0x9F; the rest of the code page is Latin-1, byte for character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t CharOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t{byte};
}

// The byte of a code point, or -1 when Windows-1252 has none.
int ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  const auto it = std::find(kHigh.begin(), kHigh.end(), c);
  return it == kHigh.end() ? -1 : 0x80 + static_cast<int>(it - kHigh.begin());
}

// The message for the character at `i`, which may be the first half of a
// surrogate pair.
std::string Refusal(const QString& text, qsizetype i) {
  char32_t c = text[i].unicode();
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
    c = QChar::surrogateToUcs4(text[i], text[i + 1]);
  const QString code = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
  return QStringLiteral("Kann Zeile nicht einfügen: das Zeichen \"%1\" (U+%2) gibt es in Windows-1252 nicht")
      .arg(QString::fromUcs4(&c, 1), code)
      .toStdString();
}

}  // namespace

QString FromCodePage(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  auto* out = text.data();
  for (char b : bytes) *out++ = QChar(CharOf(static_cast<unsigned char>(b)));
  return text;
}

std::string ToCodePage(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = ByteOf(text[i].unicode());
    if (b < 0) throw CodePageError(Refusal(text, i));
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace orvella
