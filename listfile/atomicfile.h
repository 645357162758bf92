#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

#include "listfile/fileerror.h"

namespace orvella {

// Every save goes through these, so that every file the programs write
// behaves alike:
// - The new bytes go to a new file beside the target, which is synced to disk
//   and only then takes the target's place: at every moment the target is the
//   old file or the complete new one, and a failed save leaves the old file
//   as it was and no new file behind.
// - A symbolic link is written through: the file at the end of its chain is
//   replaced (or made) and the links stay.
// - A replaced file keeps its permissions; a new one gets the usual ones
//   (0666 less the umask).
// - A read-only file, a folder, a device or a pipe is not replaced.
// Throws FileError: "Kann Datei … nicht erstellen" when the file cannot be
// made or replaced, "Stream-Write-Fehler " when not every byte reached it.

// Writes `bytes` as the whole file.
void WriteFileAtomically(const std::filesystem::path& fileName, std::string_view bytes);

// Writes as the whole file what `write` puts into the stream it is given:
// for text made piece by piece, without a second copy in memory. A stream
// that `write` leaves failed is a write error; an exception from `write`
// leaves the old file as it was and goes on to the caller.
void WriteFileAtomically(const std::filesystem::path& fileName, const std::function<void(std::ostream&)>& write);

}  // namespace orvella
