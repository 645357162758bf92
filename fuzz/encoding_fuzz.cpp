// Reading a list in the encoding its text tells (or a forced one): UTF-8
// exactly when the text starts with the byte-order mark or is well-formed
// UTF-8 with a multi-byte character, its lines then converted to bytes; a
// character without a byte is an error, never a wrong word. The lines read,
// written out again in the encoding found, read back the same.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/fuzz.h"
#include "listfile/cp1252.h"
#include "listfile/linefile.h"

namespace {

using orvella::Encoding;
using orvella::LineList;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct Outcome {
  std::optional<Encoding> encoding;  // none: FileError
  LineList lines;
};

Outcome Read(const std::string& text, std::optional<Encoding> forced) {
  Outcome o;
  std::istringstream in(text);
  try {
    o.encoding = orvella::Read(in, "fuzz", o.lines, forced);
  } catch (const orvella::FileError&) {
  }
  return o;
}

// The lines as Windows-1252 bytes, when every line is UTF-8 whose characters
// all have one.
std::optional<LineList> PlainBytes(const LineList& lines) {
  LineList bytes;
  for (const auto& line : lines) {
    const auto chars = orvella::fuzz::PlainUtf8(line);
    if (!chars) return std::nullopt;
    std::string b;
    for (const char32_t c : *chars) {
      const int byte = orvella::ByteOfChar(c);
      if (byte < 0) return std::nullopt;
      b += static_cast<char>(byte);
    }
    bytes.push_back(b);
  }
  return bytes;
}

bool HasMultiByte(const LineList& lines) {
  for (const auto& line : lines)
    for (const char c : line)
      if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses what is forced, the rest is the file.
  const std::optional<Encoding> forced =
      data[0] % 3 == 0 ? std::nullopt : std::optional(data[0] % 3 == 1 ? Encoding::Utf8 : Encoding::Windows1252);
  const std::string text(orvella::fuzz::Text(data + 1, size - 1));
  const bool bom = forced != Encoding::Windows1252 && text.starts_with(kBom);
  const LineList raw = orvella::fuzz::PlainLines(bom ? text.substr(kBom.size()) : text);
  const bool wellFormed = [&] {
    for (const auto& line : raw)
      if (!orvella::fuzz::PlainUtf8(line)) return false;
    return true;
  }();
  const bool utf8 = bom || (forced ? *forced == Encoding::Utf8 : wellFormed && HasMultiByte(raw));

  const Outcome read = Read(text, forced);
  if (!utf8) {
    FUZZ_CHECK(read.encoding == Encoding::Windows1252 && read.lines == raw);
  } else {
    const auto bytes = PlainBytes(raw);
    FUZZ_CHECK(read.encoding.has_value() == bytes.has_value());
    if (!bytes) return 0;
    FUZZ_CHECK(read.encoding == (bom ? Encoding::Utf8WithBom : Encoding::Utf8));
    FUZZ_CHECK(read.lines == *bytes);
  }

  std::string again = *read.encoding == Encoding::Utf8WithBom ? std::string(kBom) : std::string();
  for (const auto& line : read.lines) again += orvella::Encoded(line, *read.encoding) + "\r\n";
  const Outcome reread = Read(again, forced);
  FUZZ_CHECK(reread.encoding == read.encoding && reread.lines == read.lines);
  return 0;
}
