#include "page/page.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "listfile/atomicfile.h"
#include "page/assets.h"
#include "page/document.h"

namespace orvella::page {

namespace {

// Text between tags: nothing in it becomes markup.
void WriteText(std::ostream& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out << "&amp;"; break;
      case '<': out << "&lt;"; break;
      case '>': out << "&gt;"; break;
      case '"': out << "&quot;"; break;
      case '\'': out << "&#39;"; break;
      default: out.put(c);
    }
  }
}

// JSON inside <script>, passed on to `out` as it is written: '<', '>' and '&'
// occur only within its strings, where the escapes mean the same characters,
// so no word can end the element (</script>) or open a comment (<!--). The
// document goes into the page as it is serialised, never held as text.
class ScriptJson : public std::streambuf {
 public:
  explicit ScriptJson(std::ostream& out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::string_view json(s, static_cast<std::size_t>(n));
    while (!json.empty()) {
      const auto at = std::min(json.find_first_of("<>&"), json.size());
      out_.write(json.data(), static_cast<std::streamsize>(at));
      if (at == json.size()) break;
      out_ << (json[at] == '<' ? "\\u003c" : json[at] == '>' ? "\\u003e" : "\\u0026");
      json.remove_prefix(at + 1);
    }
    return out_ ? n : 0;
  }

 private:
  std::ostream& out_;
};

// The page with `title`; `data` writes the document onto the stream it is given.
void WriteHtml(std::ostream& out, std::string_view title, const std::function<void(std::ostream&)>& data) {
  out << kPageParts[0];
  WriteText(out, title);
  out << kPageParts[1];
  ScriptJson escaped(out);
  std::ostream script(&escaped);
  data(script);
  out << kPageParts[2];
}

void WriteTreePage(std::ostream& out, const LineList& words, const SolveOptions& options, const Solution& solution,
                   std::string_view title) {
  WriteHtml(out, title, [&](std::ostream& script) { WriteTreeDocument(script, words, options, solution); });
}

}  // namespace

std::string PageHtml(std::string_view documentJson, std::string_view title) {
  while (!documentJson.empty() && (documentJson.back() == '\n' || documentJson.back() == '\r'))
    documentJson.remove_suffix(1);
  std::ostringstream html;
  WriteHtml(html, title, [&](std::ostream& script) { script << documentJson; });
  return std::move(html).str();
}

std::string PageHtml(const LineList& words, const SolveOptions& options, const Solution& solution,
                     std::string_view title) {
  std::ostringstream html;
  WriteTreePage(html, words, options, solution, title);
  return std::move(html).str();
}

void WritePage(const std::filesystem::path& file, const LineList& words, const SolveOptions& options,
               const Solution& solution, std::string_view title) {
  WriteFileAtomically(file, [&](std::ostream& out) {
    WriteTreePage(out, words, options, solution, title);
    out << "\r\n";  // the page ends its last line as every file the programs write
  });
}

}  // namespace orvella::page
