// Saves one of two lists after the other to the file named on the command
// line until it is killed: a test kills it at random moments.
#include <cstdio>
#include <exception>

#include "listfile/linefile.h"
#include "save_lists.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const orvella::LineList lists[] = {orvella::savetest::SaveList('B'), orvella::savetest::SaveList('A')};
  try {
    for (unsigned i = 0;; ++i) orvella::Write(argv[1], lists[i % 2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
