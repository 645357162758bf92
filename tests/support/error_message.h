#pragma once

#include <string>

namespace orvella {

// The message of the `Error` that `action` throws, or "(no error)".
template <class Error, class Action>
std::string ErrorMessage(Action&& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace orvella
