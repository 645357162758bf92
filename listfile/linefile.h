#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>

#include "listfile/fileerror.h"
#include "listfile/linelist.h"

namespace orvella {

// How a list file writes its characters. Inside, every list is Windows-1252
// bytes; UTF-8 becomes those bytes on reading and is made from them on writing.
// A UTF-8 file that began with the byte-order mark gets it back when saved:
// the mark keeps saying UTF-8 even while the list holds only ASCII, where the
// text alone would read as Windows-1252 and the next save would be that.
enum class Encoding { Windows1252, Utf8, Utf8WithBom };

// Reads a line-list file: CR, LF and CR LF each end a line, the text ends at
// the first NUL. Only a regular file opens; a folder, device or pipe gives the
// cannot-open error. `target` is replaced only once the whole file is read,
// so it keeps its entries whenever reading fails.
//
// Unless `forced`, the text decides its encoding: UTF-8 when it starts with
// the byte-order mark or is well-formed UTF-8 holding at least one multi-byte
// character, Windows-1252 byte for byte otherwise. Forced UTF-8 (either
// value) reads UTF-8 and skips a leading mark. UTF-8 holding a character that
// Windows-1252 lacks, or malformed where UTF-8 is certain, throws FileError
// naming the line and the character. Returns the encoding the file was in.
Encoding Read(const std::filesystem::path& fileName, LineList& target, std::optional<Encoding> forced = {});

// Reads line-list text from a stream that is open already (standard input);
// `name` is what the error names when reading fails.
Encoding Read(std::istream& in, std::string_view name, LineList& target, std::optional<Encoding> forced = {});

// Writes every entry followed by CR LF in `encoding`, replacing any file of
// that name as WriteFileAtomically (listfile/atomicfile.h) does: the file a
// symbolic link leads to, keeping its permissions, and only once every byte
// is on disk, so that a failed save leaves the old file as it was.
void Write(const std::filesystem::path& fileName, const LineList& source,
           Encoding encoding = Encoding::Windows1252);

// The bytes of such a file, on a stream: every entry followed by CR LF in
// `encoding`. Stops once the stream fails.
void Write(std::ostream& out, const LineList& source, Encoding encoding = Encoding::Windows1252);

// Windows-1252 bytes as text in `encoding`, without a byte-order mark: what
// the command line prints.
std::string Encoded(std::string_view bytes, Encoding encoding);

}  // namespace orvella
