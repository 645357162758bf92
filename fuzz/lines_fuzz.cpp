// The line-list reader: the splitter fed the text in pieces of any size, a
// stream and a file read as Windows-1252 all give the lines of a plain
// reading of the format.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz.h"
#include "listfile/linefile.h"
#include "listfile/lines.h"

namespace {

using orvella::LineList;

const std::filesystem::path& TempFile() {
  static const std::filesystem::path path = [] {
    std::atexit([] { std::filesystem::remove(TempFile()); });
    return std::filesystem::temp_directory_path() / ("orvella-lines-fuzz-" + std::to_string(getpid()));
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the pieces' sizes, the rest is the text.
  std::uint32_t cuts = data[0];
  const std::string_view text = orvella::fuzz::Text(data + 1, size - 1);
  const LineList expected = orvella::fuzz::PlainLines(text);
  const bool hasNul = text.find('\0') != std::string_view::npos;

  LineList whole;
  orvella::LineSplitter one(whole);
  FUZZ_CHECK(one.Add(text) == !hasNul);
  one.Finish();
  FUZZ_CHECK(whole == expected);

  LineList pieces;
  orvella::LineSplitter many(pieces);
  for (std::size_t at = 0; at <= text.size();) {
    cuts = cuts * 1103515245 + 12345;
    const std::size_t length = (cuts >> 16) % 9;  // empty pieces too
    const std::string_view piece = text.substr(at, length);
    const bool more = many.Add(piece);
    FUZZ_CHECK(more == (text.substr(0, at + piece.size()).find('\0') == std::string_view::npos));
    if (!more) break;
    at += length;
    if (at > text.size()) break;
  }
  many.Finish();
  FUZZ_CHECK(pieces == expected);

  LineList fromStream{"kept only until the read succeeds"};
  std::istringstream stream{std::string(text)};
  orvella::Read(stream, "fuzz", fromStream, orvella::Encoding::Windows1252);
  FUZZ_CHECK(fromStream == expected);

  std::ofstream(TempFile(), std::ios::binary | std::ios::trunc) << text;
  LineList fromFile{"kept only until the read succeeds"};
  orvella::Read(TempFile(), fromFile, orvella::Encoding::Windows1252);
  FUZZ_CHECK(fromFile == expected);
  return 0;
}
