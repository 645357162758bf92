#pragma once

#include <string>
#include <string_view>

namespace orvella {

// The file errors' texts, UTF-8 encoded; %s stands for the file name.
inline constexpr std::string_view kCannotOpen = "Kann Datei %s nicht öffnen";
inline constexpr std::string_view kCannotCreate = "Kann Datei %s nicht erstellen";
inline constexpr std::string_view kWriteError = "Stream-Write-Fehler ";

static_assert(kCannotOpen.substr(20, 2) == "\xC3\xB6", "source and execution character sets must be UTF-8");

// `message` with its %s replaced by `fileName`.
std::string WithName(std::string_view message, std::string_view fileName);

}  // namespace orvella
