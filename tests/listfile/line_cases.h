/*
 * Pairs the raw bytes of a line list with the entries expected from them, for value-parameterized
 * tests. The rows cover the line ends CR, LF and CR LF, their mixtures, and text cut off by a NUL.
 */
#pragma once

#include <string>

#include "listfile/linelist.h"

namespace orvella {

using namespace std::string_literals;

// Bytes of a line-list file and the entries they read as.
struct LineCase {
  const char* name;
  std::string bytes;
  LineList lines;
};

// Rows with a NUL need the s suffix: a plain literal would end at the NUL, and the bytes after it
// would not reach the reader.
inline const LineCase kLineCases[] = {
    {"Empty", "", {}},
    {"WrittenForm", "CAT\r\nDOG\r\n", {"CAT", "DOG"}},
    {"EmptyLineBetween", "A\n\nB", {"A", "", "B"}},
    {"CrEnds", "A\rB", {"A", "B"}},
    {"LfEnds", "A\nB", {"A", "B"}},
    {"CrLfIsOneEnd", "A\r\nB", {"A", "B"}},
    {"LfCrIsTwoEnds", "A\n\rB", {"A", "", "B"}},
    {"CrCrLf", "A\r\r\nB", {"A", "", "B"}},
    {"LastLineWithoutEnd", "A\r\nLAST", {"A", "LAST"}},
    {"EndAtEndAddsNoLine", "A\n", {"A"}},
    {"OnlyCrLf", "\r\n", {""}},
    {"OnlyCr", "\r", {""}},
    {"OnlyLfCr", "\n\r", {"", ""}},
    {"EmptyLinesAtEnd", "A\r\n\r\n\n", {"A", "", ""}},
    {"StopsAtNul", "A\r\nB\0C"s, {"A", "B"}},
    {"NulFirst", "\0A\r\nB"s, {}},
    {"NulAfterCr", "A\r\0\nB"s, {"A"}},
    {"NulBeforeEnd", "A\0\r\nB"s, {"A"}},
    {"BytesAbove127", "\xE4\xF6\xFC\xDF\r\n\x80\xFF", {"\xE4\xF6\xFC\xDF", "\x80\xFF"}},
    {"BlanksAndControls", " a b \t\x01\x1A\n", {" a b \t\x01\x1A"}},
};

}  // namespace orvella
