#include "linefile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "linefile_detail.h"
#include "listfile/cp1252.h"
#include "lines.h"
#include "messages.h"

namespace orvella {

namespace fs = std::filesystem;

namespace {

// Big enough that a large file takes few reads, small enough to stay in cache.
constexpr std::size_t kChunk = std::size_t{1} << 16;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the lines are well-formed UTF-8 with at least one multi-byte
// character. CR and LF are never part of one, so line by line is enough.
bool LooksUtf8(const LineList& lines) {
  bool multiByte = false;
  for (const std::string_view line : lines) {
    for (std::size_t at = 0; at < line.size();) {
      if (static_cast<unsigned char>(line[at]) < 0x80) {
        ++at;
        continue;
      }
      const std::size_t length = FirstUtf8(line.substr(at)).length;
      if (length == 0) return false;
      multiByte = true;
      at += length;
    }
  }
  return multiByte;
}

// UTF-8 lines into Windows-1252 bytes, in place.
void FromUtf8(LineList& lines, std::string_view name) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (IsAscii(line)) continue;
    bytes.clear();
    if (const auto stop = Utf8ToCp1252(line, bytes); stop != std::string_view::npos) {
      throw FileError(NotCp1252(name, i + 1, std::string_view(line).substr(stop)));
    }
    line.swap(bytes);
  }
}

// `expected`: the input's size where it is known, else 0.
Encoding ReadLines(std::istream& in, std::string_view name, LineList& target, std::optional<Encoding> forced,
                   std::uintmax_t expected) {
  LineList lines;
  LineSplitter splitter(lines);
  splitter.Expect(static_cast<std::size_t>(expected));
  const auto chunk = std::make_unique<char[]>(kChunk);
  bool first = true, bom = false;
  std::string_view piece;
  do {
    in.read(chunk.get(), static_cast<std::streamsize>(kChunk));
    piece = {chunk.get(), static_cast<std::size_t>(in.gcount())};
    // The first read has the whole mark: a read takes all it asks for unless the text ends.
    if (first && forced != Encoding::Windows1252 && piece.starts_with(kUtf8Bom)) {
      piece.remove_prefix(kUtf8Bom.size());
      bom = true;
    }
    first = false;
  } while (splitter.Add(piece) && in);
  if (in.bad()) throw FileError(WithName(kCannotOpen, name));
  splitter.Finish();
  const bool utf8 = bom || (forced ? *forced != Encoding::Windows1252 : LooksUtf8(lines));
  if (utf8) FromUtf8(lines, name);
  target = std::move(lines);
  return bom ? Encoding::Utf8WithBom : utf8 ? Encoding::Utf8 : Encoding::Windows1252;
}

}  // namespace

Encoding Read(const fs::path& fileName, LineList& target, std::optional<Encoding> forced) {
  // A folder, device or pipe is no list, and opening a pipe would wait for a writer.
  std::error_code ec;
  if (!fs::is_regular_file(fileName, ec)) throw FileErrorAbout(kCannotOpen, fileName);
  const std::uintmax_t size = fs::file_size(fileName, ec);
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw FileErrorAbout(kCannotOpen, fileName);
  return ReadLines(in, Utf8Name(fileName), target, forced, ec ? 0 : size);
}

Encoding Read(std::istream& in, std::string_view name, LineList& target, std::optional<Encoding> forced) {
  return ReadLines(in, name, target, forced, 0);
}

void Write(const fs::path& fileName, const LineList& source, Encoding encoding) {
  detail::Write(fileName, source, encoding, nullptr);
}

void Write(std::ostream& out, const LineList& lines, Encoding encoding) {
  if (encoding == Encoding::Utf8WithBom) out << kUtf8Bom;
  for (const auto& line : lines) {
    if (!out) return;  // the disk is full: no use making the rest
    if (encoding == Encoding::Windows1252 || IsAscii(line))
      out << line;
    else
      out << Cp1252ToUtf8(line);
    out << "\r\n";
  }
}

std::string Encoded(std::string_view bytes, Encoding encoding) {
  return encoding == Encoding::Windows1252 ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

namespace detail {

void Write(const fs::path& fileName, const LineList& source, Encoding encoding, const WriteFilter& filter,
           const SyncHook& sync) {
  WriteFileAtomically(
      fileName, [&](std::ostream& out) { orvella::Write(out, source, encoding); }, filter, sync);
}

}  // namespace detail

}  // namespace orvella
