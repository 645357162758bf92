#include "page/page.h"

#include "listfile/linefile.h"
#include "page/assets.h"
#include "page/document.h"

namespace orvella::page {

namespace {

// Text between tags: nothing in it becomes markup.
void AppendText(std::string& html, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c;
    }
  }
}

// JSON inside <script>: these three occur only within its strings, where the
// escapes mean the same characters, so no word can end the element (</script>)
// or open a comment (<!--).
void AppendJson(std::string& html, std::string_view json) {
  for (const char c : json) {
    switch (c) {
      case '<': html += "\\u003c"; break;
      case '>': html += "\\u003e"; break;
      case '&': html += "\\u0026"; break;
      default: html += c;
    }
  }
}

}  // namespace

std::string PageHtml(std::string_view documentJson, std::string_view title) {
  while (!documentJson.empty() && (documentJson.back() == '\n' || documentJson.back() == '\r'))
    documentJson.remove_suffix(1);
  std::string html;
  html.reserve(kPageParts[0].size() + kPageParts[1].size() + kPageParts[2].size() + documentJson.size() +
               title.size() + 64);
  html += kPageParts[0];
  AppendText(html, title);
  html += kPageParts[1];
  AppendJson(html, documentJson);
  html += kPageParts[2];
  return html;
}

std::string PageHtml(const LineList& words, const SolveOptions& options, const Solution& solution,
                     std::string_view title) {
  return PageHtml(TreeDocument(words, options, solution).dump(), title);
}

void WritePage(const std::filesystem::path& file, const LineList& words, const SolveOptions& options,
               const Solution& solution, std::string_view title) {
  // One entry of the list writer, which ends it with CR LF: the page's last line.
  Write(file, LineList{PageHtml(words, options, solution, title)}, Encoding::Windows1252);
}

}  // namespace orvella::page
