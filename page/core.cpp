// The page's core: orvella-tree's build in WebAssembly. The page hands it
// text and JSON and takes back JSON, each as UTF-8 that stays in the core's
// memory until the next call.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "listfile/cp1252.h"
#include "listfile/linefile.h"
#include "page/build.h"
#include "page/document.h"

namespace {

using json = nlohmann::ordered_json;
using orvella::Encoding;
using orvella::LineList;

// The last answer, kept for the page to read.
std::string answer;

const char* Answer(const json& doc) {
  answer = doc.dump();
  return answer.c_str();
}

const char* Failure(const std::exception& e) { return Answer({{"error", e.what()}}); }

// The lines of text as a list file of that encoding reads them (listfile's
// decoding): what the program reads from a file of those bytes.
Encoding ReadText(std::string_view text, std::optional<Encoding> forced, LineList& lines) {
  std::istringstream in{std::string(text)};
  return orvella::Read(in, "The word list", lines, forced);
}

json Utf8Lines(const LineList& lines) {
  json text = json::array();
  for (const auto& line : lines) text.push_back(orvella::Cp1252ToUtf8(line));
  return text;
}

}  // namespace

extern "C" {

// The tree of the list `text` (UTF-8, one word a line) with `settings` (see
// page::SettingsOf): {"lines": what orvella-tree prints, "json": what it
// prints with --json, "notes": what it tells (with `stats`, as with
// --stats), and with `stats` and without a tree "drop": the words to drop},
// or {"error": why not}.
EMSCRIPTEN_KEEPALIVE const char* orvella_build(const char* text, const char* settings, bool stats) {
  try {
    const auto s = orvella::page::SettingsOf(json::parse(settings));
    LineList lines;
    ReadText(text, Encoding::Utf8, lines);
    const orvella::Spellings list = orvella::page::ListOf(std::move(lines), s.variants, s.weights);
    const orvella::Solution solution = orvella::SolveSpellings(list, s.solve);
    LineList printed;
    orvella::page::ForEachResultLine(list.words, solution, [&](const std::string& line) { printed.push_back(line); });
    const auto notes = orvella::page::NotesOf(list, s.solve, solution, stats);
    json doc = {{"lines", Utf8Lines(printed)},
                {"json", orvella::page::TreeDocument(list.words, s.solve, solution, list.weights)},
                {"notes", Utf8Lines(notes.sentences)}};
    if (notes.suggestion) {
      LineList drop;
      for (const auto i : notes.suggestion->drop) drop.push_back(list.words[i]);
      doc["drop"] = Utf8Lines(drop);
    }
    return Answer(doc);
  } catch (const std::exception& e) {
    return Failure(e);
  }
}

// A list file's `size` bytes as the program reads them, Windows-1252 or
// UTF-8: {"text": its lines in UTF-8, each ended by LF, "encoding":
// "windows-1252" or "utf-8"}, or {"error": why not}.
EMSCRIPTEN_KEEPALIVE const char* orvella_read(const char* bytes, std::size_t size) {
  try {
    LineList lines;
    const Encoding encoding = ReadText({bytes, size}, std::nullopt, lines);
    std::string text;
    for (const auto& line : lines) text += orvella::Cp1252ToUtf8(line) + '\n';
    return Answer({{"text", text}, {"encoding", encoding == Encoding::Windows1252 ? "windows-1252" : "utf-8"}});
  } catch (const std::exception& e) {
    return Failure(e);
  }
}

// Text (UTF-8) as the program writes a list or result file: Windows-1252,
// each line ended by CR LF. Returns those bytes (orvella_size() tells how
// many), or null when the text holds a character the code page lacks: the
// answer is then {"error": why}. Either stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* orvella_write(const char* text) {
  try {
    LineList lines;
    ReadText(text, Encoding::Utf8, lines);
    std::ostringstream out;
    orvella::Write(out, lines);
    answer = std::move(out).str();
    return answer.data();
  } catch (const std::exception& e) {
    Failure(e);
    return nullptr;
  }
}

// The last answer.
EMSCRIPTEN_KEEPALIVE const char* orvella_answer() { return answer.c_str(); }

// The size of the last answer in bytes.
EMSCRIPTEN_KEEPALIVE std::size_t orvella_size() { return answer.size(); }

}  // extern "C"
