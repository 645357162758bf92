#pragma once

#include <cstddef>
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

// Why line `lineNumber` (from 1) of a UTF-8 list has no Windows-1252 form;
// `rest` is the line from the character that stopped it:
// `words.txt, line 3: "ő" (U+0151) is not in Windows-1252` or
// `words.txt, line 3: byte 0xE4 is not UTF-8`.
std::string NotCp1252(std::string_view fileName, std::size_t lineNumber, std::string_view rest);

}  // namespace orvella
