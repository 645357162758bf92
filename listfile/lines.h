#pragma once

#include <string>
#include <string_view>

#include "listfile/linelist.h"

namespace orvella {

// Cuts text into lines as it arrives in pieces of any size, so that a file or
// a pipe can be read in large blocks. CR, LF and CR LF each end a line (LF CR
// is two ends); the text ends at the first NUL. A last line without an end
// still counts; an end at the very end adds no empty line.
class LineSplitter {
 public:
  explicit LineSplitter(LineList& lines) : lines_(lines) {}

  // Appends the lines that `piece` completes. Returns false once the text has
  // ended at a NUL: the rest of the input need not be read.
  bool Add(std::string_view piece);

  // Appends the last line when it has no end.
  void Finish();

  // Tells how many bytes are still to come, where that is known (a file's
  // size): a line that spans pieces is then given its room at once instead
  // of growing, and a single huge line takes no more memory than its size.
  void Expect(std::size_t bytes) { expected_ = bytes; }

 private:
  LineList& lines_;
  std::string line_;      // the start of a line that the previous piece left open
  bool afterCr_ = false;  // the previous piece ended with CR: a leading LF belongs to it
  bool ended_ = false;    // a NUL was seen
  std::size_t expected_ = 0;  // bytes still to come, when known
};

}  // namespace orvella
