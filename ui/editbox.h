#pragma once

#include <QValidator>

namespace orvella {

// Keeps a single-line edit box to one line: pasted text ends before its first
// line break or NUL. A word holding one would not come back the same from its
// file, and a NUL would even end the file there.
class OneLine : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace orvella
