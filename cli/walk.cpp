/*
 * Holds the question-and-answer dialogue over a finished tree. Walk prints the current question,
 * ReplyOf reduces the typed line to a Reply, and that moves the walk forward or back until it
 * stands at a word.
 */
#include "cli/walk.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tree/fold.h"
#include "tree/walk.h"

namespace orvella::cli {

namespace {

enum class Reply { Yes, No, Back, Unknown };

// Blanks go from both ends only, including the CR that getline leaves on a CR LF line, so " Ja\r"
// becomes "ja" and counts as yes. An empty line is Unknown.
Reply ReplyOf(std::string line) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  line.erase(std::find_if_not(line.rbegin(), line.rend(), blank).base(), line.end());
  line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), blank));
  for (char& c : line) c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
  if (line == "y" || line == "yes" || line == "j" || line == "ja") return Reply::Yes;
  if (line == "n" || line == "no" || line == "nein") return Reply::No;
  if (line == "b" || line == "back") return Reply::Back;
  return Reply::Unknown;
}

}  // namespace

void Walk(const LineList& words, const Solution& solution, Encoding encoding, std::istream& in, std::ostream& out) {
  if (!solution.tree) {
    out << NoTreeLine(solution) << '\n';
    return;
  }
  // The qualification is needed because the function's own name hides the class here.
  orvella::Walk walk(*solution.tree);
  if (walk.Empty()) return;  // no words, nothing to ask
  std::string line;
  while (!walk.AtWord()) {
    out << Encoded(QuestionSentence(walk.Asks()), encoding) << '\n' << std::flush;
    // Without the throw, ended input would repeat the question forever.
    if (!std::getline(in, line)) throw std::runtime_error("the answers ended before the word was found");
    switch (ReplyOf(line)) {
      case Reply::Yes: walk.Answer(true); break;
      case Reply::No: walk.Answer(false); break;
      case Reply::Back: walk.Back(); break;
      case Reply::Unknown: break;  // the question comes again
    }
  }
  out << "Your word: " << Encoded(words[walk.Word()], encoding) << '\n';
}

}  // namespace orvella::cli
