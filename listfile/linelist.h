#pragma once

#include <string>
#include <vector>

namespace orvella {

// An ordered list of words or text lines. A word is a string of bytes 1-255;
// it may be empty. Word sets, letter trees and file contents are all line lists.
using LineList = std::vector<std::string>;

}  // namespace orvella
