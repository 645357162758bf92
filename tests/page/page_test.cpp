// The phone page as the program makes it: the tree goes in as data that no
// word can break out of, and the file is written whole or not at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "listfile/linefile.h"
#include "page/build.h"
#include "page/document.h"
#include "page/page.h"
#include "tree/search.h"

namespace {

namespace fs = std::filesystem;
using orvella::LineList;

constexpr std::string_view kDataOpen = R"(<script type="application/json" id="tree">)";

// The text of the data element, as the browser hands it to JSON.parse: up to
// the first "</script" in any case, which is where the HTML parser ends it.
std::string DataOf(const std::string& html) {
  const auto open = html.find(kDataOpen);
  EXPECT_NE(open, std::string::npos);
  const auto start = open + kDataOpen.size();
  std::string lower = html;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return html.substr(start, lower.find("</script", start) - start);
}

// Words that would end the element, open a comment or a tag if they went in
// as they are; the JSON inside must still read back as the same words.
TEST(PageHtml, NoWordBreaksOutOfTheData) {
  const std::string words[] = {"</script>", "</SCRIPT >", "<!--", "<script>", "-->", "<b>&\"'", "a&amp;b", "\\u003c",
                               "]]>", "\xE2\x80\xA8"};
  for (const auto& w : words) {
    SCOPED_TRACE(w);
    nlohmann::ordered_json doc = {{"found", true}, {"tree", {{"word", w}}}};
    const std::string html = orvella::page::PageHtml(doc.dump(), "t");
    const std::string data = DataOf(html);
    EXPECT_EQ(data.find('<'), std::string::npos);
    EXPECT_EQ(data.find('>'), std::string::npos);
    EXPECT_EQ(data.find('&'), std::string::npos);
    EXPECT_EQ(nlohmann::ordered_json::parse(data), doc);
  }
}

// The page's data is the document --json prints, whatever the tree.
TEST(PageHtml, DataIsTheTreeDocument) {
  const LineList lists[] = {{"CAT", "COW", "DOG"}, {"A", "B", "C", "D"}, {}, {"\xE4</script>", "\x80<b>", "&"}};
  for (const auto& words : lists) {
    for (const int misses : {0, 2}) {
      const orvella::SolveOptions options{.misses = misses};
      const orvella::Solution solution = orvella::Solve(words, options);
      const std::string html = orvella::page::PageHtml(words, options, solution, "list");
      const auto doc = orvella::page::TreeDocument(words, options, solution);
      EXPECT_EQ(nlohmann::ordered_json::parse(DataOf(html)), doc);
      // Written as it is serialised, the page is the page of its text.
      EXPECT_EQ(html, orvella::page::PageHtml(doc.dump(), "list"));
    }
  }
}

// The document written a node at a time is the document, byte for byte,
// with every part a tree can have.
TEST(TreeDocument, WrittenAsMade) {
  const struct {
    LineList lines;
    nlohmann::json settings;
  } cases[] = {
      {{"CAT", "COW", "DOG"}, nlohmann::json::object()},
      {{}, nlohmann::json::object()},
      {{"NO", "ON", "CAT"}, nlohmann::json::object()},
      {{"\xE4</script>", "\x80<b>", "&"}, {{"misses", 0}}},
      {{"Libra|Lybra", "Leo", "Virgo", "Aries|Ares"}, {{"variants", true}, {"ask", "contains,first,last"}}},
      {{"CAT", "COW", "DOG", "TOAD"}, {{"misses", 3}, {"slip", "any"}, {"goal", "fewest-questions"}}},
      {{"CAT", "COW", "DOG", "TOAD"}, {{"fixed", true}, {"ask", "contains,second"}}},
      {{"CAT *3", "COW", "DOG *2"}, {{"weights", true}, {"goal", "fewest-misses"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    const auto s = orvella::page::SettingsOf(c.settings);
    const orvella::Spellings list = orvella::page::ListOf(c.lines, s.variants, s.weights);
    const orvella::Solution solution = orvella::SolveSpellings(list, s.solve);
    std::ostringstream written;
    orvella::page::WriteTreeDocument(written, list.words, s.solve, solution, list.weights);
    EXPECT_EQ(written.str(), orvella::page::TreeDocument(list.words, s.solve, solution, list.weights).dump());
  }
}

TEST(PageHtml, TitleIsText) {
  const std::string html = orvella::page::PageHtml("{}", "<b>&\"'</title>");
  EXPECT_NE(html.find("<title>&lt;b&gt;&amp;&quot;&#39;&lt;/title&gt;</title>"), std::string::npos);
}

TEST(PageHtml, OneSelfContainedPage) {
  const std::string html = orvella::page::PageHtml("{\"found\":false,\"tree\":null}\n", "t");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(html.ends_with("</html>"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'sha256-"), std::string::npos);
  EXPECT_NE(html.find("script-src 'sha256-"), std::string::npos);
  EXPECT_EQ(html.find("unsafe-inline"), std::string::npos);
  EXPECT_EQ(DataOf(html), "{\"found\":false,\"tree\":null}");  // the document's line end stays out
  // Nothing the page could fetch: no source, link or address. The core's
  // script is left out: the page hands it its WebAssembly, so its loaders
  // never run, and the policy would stop them.
  std::string page = html;
  if (const auto core = page.find(R"(<script id="core">)"); core != std::string::npos)
    page.erase(core, page.find("</script>", core) - core);
  for (const char* fetch : {" src=", "<link", "href=", "url(", "@import", "fetch(", "XMLHttpRequest", "import("})
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  EXPECT_EQ(html.find("connect-src"), std::string::npos);
  EXPECT_LT(html.size(), 1024u * 1024u);
}

class WritePageTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("orvella-page-" + std::to_string(random()));
    fs::create_directory(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WritePageTest, WritesThePage) {
  const LineList words{"CAT", "COW", "DOG"};
  const orvella::Solution solution = orvella::Solve(words);
  std::ofstream(dir_ / "page.html") << "an older page";
  orvella::page::WritePage(dir_ / "page.html", words, {}, solution, "animals");
  std::ifstream in(dir_ / "page.html", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, orvella::page::PageHtml(words, {}, solution, "animals") + "\r\n");
}

TEST_F(WritePageTest, FailureLeavesNothing) {
  const LineList words{"CAT"};
  const orvella::Solution solution = orvella::Solve(words);
  EXPECT_THROW(orvella::page::WritePage(dir_ / "missing" / "page.html", words, {}, solution, "t"),
               orvella::FileError);
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
