#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace orvella::cli {

// For options that name a file to write: an empty name names no file, and
// taking it for "none" would quietly skip what was asked for.
inline CLI::Validator FileName() {
  return CLI::Validator([](const std::string& name) { return name.empty() ? "needs a file name" : std::string(); },
                        "");
}

}  // namespace orvella::cli
