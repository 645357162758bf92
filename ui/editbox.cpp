/*
 * Cuts an edit box's text in place at the first CR, LF or NUL and accepts whatever is left:
 * "ab\ncd" with the cursor at 5 becomes "ab" with it at 2.
 */
#include "ui/editbox.h"

#include <algorithm>

namespace orvella {

QValidator::State OneLine::validate(QString& input, int& pos) const {
  const auto end = std::find_if(input.cbegin(), input.cend(), [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
  if (end != input.cend()) {
    input.truncate(end - input.cbegin());
    pos = std::min(pos, static_cast<int>(input.size()));
  }
  return Acceptable;
}

}  // namespace orvella
