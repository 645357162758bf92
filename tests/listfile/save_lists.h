#pragma once

#include <string>

#include "listfile/linelist.h"

namespace orvella::savetest {

// The two lists the save loop writes in turn: large enough that a save takes
// a while, each line telling which list and where.
inline LineList SaveList(char which) {
  LineList lines;
  for (int i = 0; i < 30000; ++i) lines.push_back(std::string(40, which) + " " + std::to_string(i));
  return lines;
}

// The bytes a save of the list leaves.
inline std::string SavedBytes(const LineList& lines) {
  std::string bytes;
  for (const auto& l : lines) (bytes += l) += "\r\n";
  return bytes;
}

}  // namespace orvella::savetest
