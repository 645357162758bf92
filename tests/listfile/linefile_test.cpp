/*
 * Tests reading and saving line lists against real files in a temporary folder. Tables of cases
 * cover the file form, the detection of encodings and the refusals; the remaining tests cover odd
 * paths and failures. Failed reads are checked to leave the caller's list alone, and failed saves
 * to leave the old file and no stray files. To fail at a chosen point, tests call detail::Write
 * with a stream buffer put in front of the file's own, or with a replacement for the sync. The
 * last test kills a separate saving process at random moments.
 */
#include "listfile/linefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "line_cases.h"
#include "listfile/cp1252.h"
#include "listfile/linefile_detail.h"
#include "save_lists.h"
#include "tests/support/error_message.h"
#include "tests/support/tempdir.h"
#include "tree/random.h"

#ifdef _WIN32
#include <sys/stat.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

namespace fs = std::filesystem;

// A folder of its own for every test, removed afterwards.
class FileTest : public testing::Test {
 protected:
  fs::path At(const std::string& name) const { return dir_.Path() / name; }

  fs::path Make(const std::string& name, const std::string& bytes) const {
    support::MakeFile(At(name), bytes);
    return At(name);
  }

  static std::string Bytes(const fs::path& p) { return support::FileBytes(p); }

  // Comparing the whole folder, not just the list, is what reveals a temporary file left behind by
  // a save.
  std::vector<std::string> Names() const { return support::FileNames(dir_.Path()); }

  static std::string Message(const std::function<void()>& action) { return ErrorMessage<FileError>(action); }

  support::TempDir dir_{"orvella-listfile-"};
};

// ---- The file form ----

class ReadCaseTest : public FileTest, public testing::WithParamInterface<LineCase> {};

TEST_P(ReadCaseTest, ReadsTheEntries) {
  // The list starts with an entry so that a Read which appends, or leaves the target alone for an
  // empty file, fails the comparison.
  LineList lines{"entry before"};
  Read(Make("list.txt", GetParam().bytes), lines);
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCaseTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
  const char* name;
  LineList lines;
  std::string bytes;
};

// Each entry is followed by CR LF, the last one too. That keeps no entries (zero bytes) apart from
// one empty entry (two bytes).
const WriteCase kWriteCases[] = {
    {"CatDog", {"CAT", "DOG"}, "CAT\r\nDOG\r\n"},
    {"NoEntries", {}, ""},
    {"EmptyEntry", {""}, "\r\n"},
    {"EmptyEntries", {"", "A", ""}, "\r\nA\r\n\r\n"},
    {"NoTrimming", {"  A  ", "\t"}, "  A  \r\n\t\r\n"},
    {"BytesAbove127", {"\xE4\xF6\xFC", "\xFF"}, "\xE4\xF6\xFC\r\n\xFF\r\n"},
};

class WriteCaseTest : public FileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteCaseTest, WritesTheBytes) {
  Write(At("list.txt"), GetParam().lines);
  EXPECT_EQ(Bytes(At("list.txt")), GetParam().bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteCaseTest, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first entry collects all 253 usable bytes in a row, and each byte also stands alone in an
// entry of its own. NUL is left out by starting at 1, because reading stops there. No encoding is
// given, so the high bytes must also be recognised as Windows-1252.
TEST_F(FileTest, EveryByteButCrAndLfRoundTrips) {
  LineList lines{""};
  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    lines.front() += static_cast<char>(b);
    lines.emplace_back(1, static_cast<char>(b));
  }
  Write(At("all.txt"), lines);
  std::string expected;
  for (const auto& l : lines) expected += l + "\r\n";
  EXPECT_EQ(Bytes(At("all.txt")), expected);
  LineList back;
  Read(At("all.txt"), back);
  EXPECT_EQ(back, lines);
}

// Blocks are read 64 KiB at a time: lines longer than that, and a CR LF split
// across two blocks, still read as one line and one end.
TEST_F(FileTest, LinesAcrossReadBlocks) {
  // With 65535 bytes before it, the CR is the last byte of the first 65536-byte block and the LF
  // the first byte of the second. The 200000 bytes of the last line cross three more block
  // borders.
  const std::string longLine(65535, 'x');
  LineList lines;
  Read(Make("long.txt", longLine + "\r\nB\r\n" + std::string(200000, 'y')), lines);
  EXPECT_EQ(lines, (LineList{longLine, "B", std::string(200000, 'y')}));
}

TEST_F(FileTest, SuccessfulSaveReplacesTheWholeFile) {
  // The old file is longer than the new one, so overwriting in place without cutting it would
  // leave old text after "NEW".
  Make("list.txt", "A much longer old list\r\nwith two lines\r\n");
  Write(At("list.txt"), {"NEW"});
  EXPECT_EQ(Bytes(At("list.txt")), "NEW\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}

// ---- Encodings ----

const std::string kBom = "\xEF\xBB\xBF";

struct EncodingCase {
  const char* name;
  std::string bytes;
  // Empty leaves the choice to Read; a value overrules the detection.
  std::optional<Encoding> forced;
  LineList lines;  // as Windows-1252 bytes
  // What Read returns. It can differ from the forced value: forced Utf8 with a byte order mark is
  // reported as Utf8WithBom.
  Encoding found;
};

// Without a forced encoding, a byte order mark decides for UTF-8. Otherwise the text must be
// well-formed UTF-8 throughout and hold a byte above 127 to count as UTF-8. One malformed sequence
// turns the whole text into Windows-1252: in OneLineNotUtf8 the second line's lone 0xD6 makes the
// Ä of the first line read as the two bytes C3 84.
const EncodingCase kEncodingCases[] = {
    {"AsciiIsWindows1252", "CAT\r\nDOG\r\n", {}, {"CAT", "DOG"}, Encoding::Windows1252},
    {"Windows1252Bytes", "B\xC4R\r\n\x80\r\n", {}, {"B\xC4R", "\x80"}, Encoding::Windows1252},
    {"Utf8Umlauts", "BÄR\nÖL\nüß", {}, {"B\xC4R", "\xD6L", "\xFC\xDF"}, Encoding::Utf8},
    {"Utf8OfBytes80To9F", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", {}, {"\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91"
      "\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"}, Encoding::Utf8},
    {"Utf8OfUnassignedBytes", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", {}, {"\x81\x8D\x8F\x90\x9D"}, Encoding::Utf8},
    {"Utf8WithBom", kBom + "CAT\r\nZOË\r\n", {}, {"CAT", "ZO\xCB"}, Encoding::Utf8WithBom},
    {"BomMakesAsciiUtf8", kBom + "CAT", {}, {"CAT"}, Encoding::Utf8WithBom},
    {"BomAlone", kBom, {}, {}, Encoding::Utf8WithBom},
    // Windows-1252 that happens to be UTF-8 reads as UTF-8: "Ã¤" is "ä".
    {"Windows1252LookingLikeUtf8", "\xC3\xA4", {}, {"\xE4"}, Encoding::Utf8},
    {"OneLineNotUtf8", "BÄR\n\xD6L\n", {}, {"B\xC3\x84R", "\xD6L"}, Encoding::Windows1252},
    {"OverlongIsNoUtf8", "\xC0\xAF\xC3\xA4", {}, {"\xC0\xAF\xC3\xA4"}, Encoding::Windows1252},
    {"SurrogateIsNoUtf8", "\xED\xA0\x80\xC3\xA4", {}, {"\xED\xA0\x80\xC3\xA4"}, Encoding::Windows1252},
    {"PastU10FFFFIsNoUtf8", "\xF4\x90\x80\x80", {}, {"\xF4\x90\x80\x80"}, Encoding::Windows1252},
    {"CutShortAtLineEnd", "\xE2\x82\n\xC3\xA4", {}, {"\xE2\x82", "\xC3\xA4"}, Encoding::Windows1252},
    {"OnlyTextBeforeNulCounts", "CAT\0\xE4"s, {}, {"CAT"}, Encoding::Windows1252},
    {"Utf8BeforeNul", "Ä\0\xE4"s, {}, {"\xC4"}, Encoding::Utf8},
    {"ForcedWindows1252KeepsUtf8Bytes", "Ä", Encoding::Windows1252, {"\xC3\x84"}, Encoding::Windows1252},
    {"ForcedWindows1252KeepsTheBom", kBom + "A", Encoding::Windows1252, {"\xEF\xBB\xBF" "A"}, Encoding::Windows1252},
    {"ForcedUtf8ReadsAscii", "CAT", Encoding::Utf8, {"CAT"}, Encoding::Utf8},
    {"ForcedUtf8SkipsTheBom", kBom + "Ä", Encoding::Utf8, {"\xC4"}, Encoding::Utf8WithBom},
};

class EncodingCaseTest : public FileTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingCaseTest, ReadsAsWindows1252) {
  const auto& c = GetParam();
  LineList lines{"entry before"};
  EXPECT_EQ(Read(Make("list.txt", c.bytes), lines, c.forced), c.found);
  EXPECT_EQ(lines, c.lines);
  // The stream overload must agree with the file overload on the same bytes; "-" merely stands in
  // for the file name in messages.
  std::istringstream in(c.bytes);
  LineList fromStream;
  EXPECT_EQ(Read(in, "-", fromStream, c.forced), c.found);
  EXPECT_EQ(fromStream, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodingCaseTest, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string bytes;
  std::optional<Encoding> forced;
  std::string message;  // after the file name
};

const RefusalCase kRefusalCases[] = {
    {"CharacterNotInWindows1252", "CAT\nZOË\n\nŐR\n", {}, ", line 4: \"Ő\" (U+0150) is not in Windows-1252"},
    {"FourByteCharacter", "A\r\nB😀", {}, ", line 2: \"😀\" (U+1F600) is not in Windows-1252"},
    {"BomDoesNotCountAsALine", kBom + "ΑΒΓ", {}, ", line 1: \"Α\" (U+0391) is not in Windows-1252"},
    {"BomInsideTheText", "A\n" + kBom, {}, ", line 2: \"\xEF\xBB\xBF\" (U+FEFF) is not in Windows-1252"},
    {"MalformedAfterBom", kBom + "A\n\xFF", {}, ", line 2: byte 0xFF is not UTF-8"},
    {"MalformedWhenForced", "OK\nB\xE4R", Encoding::Utf8, ", line 2: byte 0xE4 is not UTF-8"},
};

class RefusalCaseTest : public FileTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCaseTest, NamesLineAndCharacterAndKeepsTheTarget) {
  const auto& c = GetParam();
  // The bad character often comes after good lines, so a reader that filled the target as it went
  // would lose "kept".
  LineList lines{"kept"};
  const auto name = Make("list.txt", c.bytes);
  EXPECT_EQ(Message([&] { Read(name, lines, c.forced); }), name.string() + c.message);
  EXPECT_EQ(lines, LineList{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalCaseTest, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EncodedWriteCase {
  const char* name;
  LineList lines;
  Encoding encoding;
  std::string bytes;
};

// The rows are read back without a forced encoding, so each must be recognisable. A Utf8 row of
// plain ASCII would come back as Windows1252; the umlaut and the euro sign prevent that.
const EncodedWriteCase kEncodedWriteCases[] = {
    {"Windows1252", {"B\xC4R", "\x80"}, Encoding::Windows1252, "B\xC4R\r\n\x80\r\n"},
    {"Utf8", {"B\xC4R", "\x80", "CAT"}, Encoding::Utf8, "BÄR\r\n€\r\nCAT\r\n"},
    {"Utf8WithBom", {"\xFC"}, Encoding::Utf8WithBom, kBom + "ü\r\n"},
    {"EmptyUtf8WithBom", {}, Encoding::Utf8WithBom, kBom},
};

class EncodedWriteTest : public FileTest, public testing::WithParamInterface<EncodedWriteCase> {};

TEST_P(EncodedWriteTest, WritesTheEncodingAndReadsItBack) {
  const auto& c = GetParam();
  Write(At("list.txt"), c.lines, c.encoding);
  EXPECT_EQ(Bytes(At("list.txt")), c.bytes);
  LineList back;
  EXPECT_EQ(Read(At("list.txt"), back), c.encoding);
  EXPECT_EQ(back, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodedWriteTest, testing::ValuesIn(kEncodedWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte goes out as one UTF-8 character and comes back as that byte.
TEST_F(FileTest, EveryByteRoundTripsThroughUtf8) {
  // All bytes go into a single entry. Those from 0x80 up take two or three bytes in the file,
  // which also makes the text recognisable as UTF-8 when it is read back.
  LineList lines{""};
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') lines.front() += static_cast<char>(b);
  }
  Write(At("all.txt"), lines, Encoding::Utf8);
  EXPECT_EQ(Bytes(At("all.txt")), Cp1252ToUtf8(lines.front()) + "\r\n");
  LineList back;
  EXPECT_EQ(Read(At("all.txt"), back), Encoding::Utf8);
  EXPECT_EQ(back, lines);
}

// ---- Reading what is not a list ----

TEST_F(FileTest, MissingFileNamesItAndKeepsTheTarget) {
  LineList lines{"kept"};
  const auto name = At("missing.txt");
  EXPECT_EQ(Message([&] { Read(name, lines); }), "Kann Datei " + name.string() + " nicht öffnen");
  // An empty path leaves its place in the message empty, hence the two spaces in a row.
  EXPECT_EQ(Message([&] { Read("", lines); }), "Kann Datei  nicht öffnen");
  EXPECT_EQ(lines, LineList{"kept"});
}

TEST_F(FileTest, FolderIsNoList) {
  LineList lines{"kept"};
  // POSIX lets a folder be opened for reading and fails only at the read, so a successful open
  // alone does not show that there is a list.
  fs::create_directory(At("folder"));
  EXPECT_EQ(Message([&] { Read(At("folder"), lines); }), "Kann Datei " + At("folder").string() + " nicht öffnen");
  EXPECT_EQ(lines, LineList{"kept"});
}

TEST_F(FileTest, BinaryFileGivesTheLinesBeforeItsFirstNul) {
  std::mt19937 random(7);
  // The range starts at 1, so the one NUL in the file is the one appended after the random text.
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text;
  for (int i = 0; i < 100000; ++i) text += static_cast<char>(byte(random));
  LineList lines;
  Read(Make("binary.bin", text + '\0' + "ignored\r\n"), lines);
  std::string joined;
  for (const auto& l : lines) joined += l;
  // Random CR and LF bytes split the text at unpredictable places. Dropping them from the expected
  // text and joining the entries compares the content without working out the line ends a second
  // time.
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  EXPECT_EQ(joined, text);
}

#ifndef _WIN32
// A pipe would block until someone writes; /dev/zero never ends. Both must come
// back at once with the cannot-open message.
TEST_F(FileTest, DevicesAndPipesAreNoLists) {
  // Mode 0600 gives the owner access, so the refusal comes from the kind of file and not from
  // missing permission.
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
  // /dev/null would neither block nor run on; it would read as an empty list, which must be
  // refused as well.
  for (const fs::path& name : {At("pipe"), fs::path("/dev/zero"), fs::path("/dev/null")}) {
    LineList lines{"kept"};
    EXPECT_EQ(Message([&] { Read(name, lines); }), "Kann Datei " + name.string() + " nicht öffnen");
    EXPECT_EQ(lines, LineList{"kept"});
  }
}
#endif

TEST_F(FileTest, StreamReadFailureKeepsTheTarget) {
  // Fails after the first block, as a disk read error would.
  struct FailingBuffer : std::streambuf {
    // 70002 bytes, more than one 64 KiB block, so good data has already been read when the error
    // comes.
    std::string block = std::string(70000, 'A') + "\r\n";
    int_type underflow() override {
      // The get area is unset until the first call, which hands out the whole block. The next call
      // means the block is used up, and it throws.
      if (gptr() == nullptr) {
        setg(block.data(), block.data(), block.data() + block.size());
        return traits_type::to_int_type(block.front());
      }
      // The input functions of an istream catch this and set badbit. A reader that took any stop
      // for the end of the file would return the 70000 A's as a complete list.
      throw std::ios_base::failure("read error");
    }
  } buffer;
  std::istream in(&buffer);
  LineList lines{"kept"};
  EXPECT_EQ(Message([&] { Read(in, "-", lines); }), "Kann Datei - nicht öffnen");
  EXPECT_EQ(lines, LineList{"kept"});
}

// ---- Saving ----

TEST_F(FileTest, CannotCreateNamesTheFile) {
  fs::create_directory(At("folder"));
  // In order: a parent folder that is missing, a folder itself, a path with no file name after the
  // slash, and an empty path.
  for (const fs::path& name : {At("no such folder") / "list.txt", At("folder"), At("folder") / "", fs::path()}) {
    EXPECT_EQ(Message([&] { Write(name, {"A"}); }), "Kann Datei " + name.string() + " nicht erstellen");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
  EXPECT_TRUE(fs::is_empty(At("folder")));
}

// On POSIX, renaming over a file needs write permission for its folder, not for the file itself,
// so a save by renaming has to check the old file's own permission to be stopped here.
TEST_F(FileTest, ReadOnlyFileIsNotReplaced) {
  const auto name = Make("list.txt", "OLD\r\n");
  fs::permissions(name, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(Message([&] { Write(name, {"NEW"}); }), "Kann Datei " + name.string() + " nicht erstellen");
  EXPECT_EQ(Bytes(name), "OLD\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}

TEST_F(FileTest, ReplacedFileKeepsItsPermissions) {
  const auto name = Make("list.txt", "OLD\r\n");
  // A new file put in the old one's place brings its own permissions along, so the old ones have
  // to be carried over. Read access for the group but not for others differs from the usual
  // default.
  const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(name, perms);
  Write(name, {"NEW"});
  EXPECT_EQ(fs::status(name).permissions(), perms);
}

#ifndef _WIN32
TEST_F(FileTest, LinkKeepsPointingAtTheReplacedFile) {
  fs::create_directory(At("real"));
  const auto file = Make("real/list.txt", "OLD\r\n");
  fs::create_symlink("real/list.txt", At("link"));     // relative to the link's folder
  fs::create_symlink(At("link"), At("link to link"));  // a chain
  fs::create_symlink("real/new.txt", At("dangling"));  // to a file not made yet
  // Both saves must follow the links to the end. Renaming onto the link's own name would replace
  // the link with a plain file and leave the real list old.
  Write(At("link to link"), {"NEW"});
  Write(At("dangling"), {"MADE"});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("link"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("link to link"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("dangling"))));
  EXPECT_EQ(Bytes(file), "NEW\r\n");
  EXPECT_EQ(Bytes(At("real/new.txt")), "MADE\r\n");
}

TEST_F(FileTest, LinkLoopCannotBeCreated) {
  // Following a leads to b and back to a, so resolving the links has to end in an error instead of
  // going round.
  fs::create_symlink("b", At("a"));
  fs::create_symlink("a", At("b"));
  EXPECT_EQ(Message([&] { Write(At("a"), {"A"}); }), "Kann Datei " + At("a").string() + " nicht erstellen");
}

// Renaming onto a pipe or device would put the list in its place.
TEST_F(FileTest, PipeIsNotReplaced) {
  // The pipe may be written by its owner, so only its type can stop the save. Opening it for
  // writing would wait for a reader.
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
  EXPECT_EQ(Message([&] { Write(At("pipe"), {"A"}); }), "Kann Datei " + At("pipe").string() + " nicht erstellen");
  EXPECT_TRUE(fs::is_fifo(At("pipe")));
  EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
}
#endif

// Passes the first `room` bytes on to the file, then takes no more, as a full
// disk does; `flushFails` makes the final flush fail instead.
class ShortBuffer : public std::streambuf {
 public:
  // The file's buffer is not known yet here; Before supplies it once the save has opened its file.
  ShortBuffer(std::size_t room, bool flushFails) : room_(room), flushFails_(flushFails) {}

  // Must run before the first byte is written, as file_ is null until then. The buffer is
  // borrowed, not owned, and this object stands in for it from here on.
  std::streambuf& Before(std::streambuf& file) {
    file_ = &file;
    return *this;
  }

 protected:
  // Returning less than n is how a stream buffer reports a short write, and the ostream then sets
  // badbit. With 5 bytes of room and 10 offered, 5 go to the file, room_ drops to 0 and 5 is
  // returned; later writes get 0.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const auto taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    return file_->sputn(s, taken);
  }
  // There is no put area, so single characters arrive here. They go through xsputn to be counted
  // against the same room.
  int_type overflow(int_type c) override {
    const char b = traits_type::to_char_type(c);
    return xsputn(&b, 1) == 1 ? c : traits_type::eof();
  }
  // A result of -1 makes the ostream's flush set badbit, even though all bytes were accepted
  // before.
  int sync() override { return flushFails_ ? -1 : file_->pubsync(); }

 private:
  std::size_t room_;
  bool flushFails_;
  std::streambuf* file_ = nullptr;
};

struct ShortWrite {
  const char* name;
  std::size_t room;
  bool flushFails;
};

class ShortWriteTest : public FileTest, public testing::WithParamInterface<ShortWrite> {};

TEST_P(ShortWriteTest, OldFileSurvivesByteForByte) {
  const std::string old = "OLD LIST\r\nwith \xE4 and\r\nthree lines\r\n";
  const auto name = Make("list.txt", old);
  // Each entry is 10 characters and CR LF, 12 bytes in all; the cut points below are chosen from
  // that.
  const LineList lines(1000, "A NEW LINE");  // 12000 bytes
  ShortBuffer buffer(GetParam().room, GetParam().flushFails);
  // Write hands in the file's own buffer and writes to the one returned, so the bytes pass through
  // the limit on their way to the file.
  const auto through = [&](std::streambuf& file) -> std::streambuf& { return buffer.Before(file); };
  EXPECT_EQ(Message([&] { detail::Write(name, lines, Encoding::Windows1252, through); }), "Stream-Write-Fehler ");
  EXPECT_EQ(Bytes(name), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}

// The same cuts without an old file: a partly written new one must not turn up under the final
// name or any other.
TEST_P(ShortWriteTest, NoFileWhenThereWasNone) {
  ShortBuffer buffer(GetParam().room, GetParam().flushFails);
  const auto through = [&](std::streambuf& file) -> std::streambuf& { return buffer.Before(file); };
  EXPECT_EQ(Message([&] { detail::Write(At("new.txt"), LineList(1000, "A NEW LINE"), Encoding::Windows1252, through); }),
            "Stream-Write-Fehler ");
  EXPECT_TRUE(Names().empty());
}

// Room for 11 bytes ends after the first entry's CR, and 11999 lacks just the final LF. FlushFails
// has room for all 12000 bytes, so the flush alone can make it fail.
INSTANTIATE_TEST_SUITE_P(Cuts, ShortWriteTest,
                         testing::Values(ShortWrite{"NothingWritten", 0, false}, ShortWrite{"InsideAnEntry", 5, false},
                                         ShortWrite{"BetweenCrAndLf", 11, false},
                                         ShortWrite{"HalfWritten", 6000, false},
                                         ShortWrite{"LastByteMissing", 11999, false},
                                         ShortWrite{"FlushFails", 12000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A real short write: with the file size limit below the list's size the
// system refuses the bytes beyond it. Run in a child process so the limit
// stays there.
TEST_F(FileTest, FileSizeLimitGivesWriteErrorAndKeepsTheOldFile) {
  const auto name = Make("list.txt", "OLD\r\n");
  // 10000 entries of 12 bytes make 120000, far above the limit of 4096 set in the child. SIGXFSZ
  // is ignored there because its default action would end the process before the write could
  // return an error.
  const LineList lines(10000, "A NEW LINE");
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::fprintf(stderr, "%s", Message([&] { Write(name, lines); }).c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^Stream-Write-Fehler $");
  EXPECT_EQ(Bytes(name), "OLD\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}
#endif

// How many bytes of a file have reached the system, buffered ones aside.
long long FileBytes(std::FILE* file) {
#ifdef _WIN32
  struct _stat64 st {};
  // -1 on failure matches no real size, so a failed query cannot pass for an empty file.
  return _fstat64(_fileno(file), &st) == 0 ? st.st_size : -1;
#else
  struct stat st {};
  return fstat(fileno(file), &st) == 0 ? st.st_size : -1;
#endif
}

// The new bytes are on disk before the new file takes the old one's place:
// the sync sees every byte while the old file is still there, and a failed
// sync keeps the old file.
TEST_F(FileTest, NewFileIsSyncedBeforeItReplacesTheOldOne) {
  const auto name = Make("list.txt", "OLD\r\n");
  int syncs = 0;
  detail::Write(name, {"NEW", "LIST"}, Encoding::Windows1252, nullptr, [&](std::FILE* file) {
    ++syncs;
    // "NEW" and "LIST" with their ends are 5 + 6 = 11 bytes. A smaller number would mean that part
    // of the list still sat in the FILE buffer, where a sync does not reach it.
    EXPECT_EQ(FileBytes(file), 11);
    EXPECT_EQ(Bytes(name), "OLD\r\n");
#ifdef __linux__
    EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});  // the new file has no name yet
#endif
    return true;
  });
  // The expectations inside the callback count for nothing if it is not called, so the call itself
  // is checked.
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(Bytes(name), "NEW\r\nLIST\r\n");

  // Refuses the sync after the bytes were written. It is tried with an old file present and
  // without one.
  const auto failing = [](std::FILE*) { return false; };
  EXPECT_EQ(Message([&] { detail::Write(name, {"NEWER"}, Encoding::Windows1252, nullptr, failing); }), "Stream-Write-Fehler ");
  EXPECT_EQ(Message([&] { detail::Write(At("new.txt"), {"NEWER"}, Encoding::Windows1252, nullptr, failing); }), "Stream-Write-Fehler ");
  EXPECT_EQ(Bytes(name), "NEW\r\nLIST\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}

#ifndef _WIN32
// A companion left by a save killed between naming the new file and putting
// it in place goes with the next save.
TEST_F(FileTest, NextSaveRemovesALeftCompanion) {
  const auto name = Make("list.txt", "OLD\r\n");
  // The companion's name follows from the list's own, which is how a later save can find it. Make
  // adds the folder itself, so just the file name is passed.
  Make(detail::CompanionName(name).filename().string(), "LEFT\r\n");
  Write(name, {"NEW"});
  EXPECT_EQ(Bytes(name), "NEW\r\n");
#ifdef __linux__
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
#endif
}

// A process saving large lists in turn, killed at 100 seeded random moments:
// every time the file is the old or the new list byte for byte, and nothing
// else is left in the folder but, should the kill have come between naming
// the new file and renaming it, its complete companion.
TEST_F(FileTest, KilledSavesLeaveOldOrNew) {
  const auto name = At("list.txt");
  const std::string a = savetest::SavedBytes(savetest::SaveList('A'));
  const std::string b = savetest::SavedBytes(savetest::SaveList('B'));
  // Puts a complete list in place first, so a kill before the child's first save still finds one
  // of the two expected contents.
  Write(name, savetest::SaveList('A'));
  const std::string companion = detail::CompanionName(name).filename().string();

  SplitMix64 random(20261216);
  // The counter hides the system's kill function inside the loop, which is why the call below is
  // written ::kill.
  for (int kill = 0; kill < 100; ++kill) {
    // posix_spawn expects an argument array ended by a null pointer and takes non-const strings,
    // hence the casts.
    char* args[] = {const_cast<char*>(ORVELLA_SAVE_LOOP), const_cast<char*>(name.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args, environ), 0);
    // The pause is in microseconds, so 80'000 stands for 80 ms. Varying it spreads the kills from
    // the child's start-up into its saves.
    usleep(static_cast<useconds_t>(random.Below(80'000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting until the child is gone keeps it from changing the folder during the checks, and
    // collects it so that no zombies pile up over 100 rounds.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that had exited by itself, for instance because a save failed, would not have been
    // interrupted, and the round would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop ended by itself, kill " << kill;

    const std::string bytes = Bytes(name);
    ASSERT_TRUE(bytes == a || bytes == b) << "kill " << kill << ": " << bytes.size() << " bytes";
    for (const auto& other : Names()) {
      if (other == "list.txt") continue;
      ASSERT_EQ(other, companion) << "kill " << kill;
      const std::string left = Bytes(At(other));
      // Either content is accepted, but only whole: a companion with part of a list would mean the
      // file got its name before it was fully written.
      ASSERT_TRUE(left == a || left == b) << "kill " << kill;
    }
  }
  // The last kill may have left a companion; one undisturbed save must clear it.
  Write(name, {"LAST"});
  EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});
}
#endif

}  // namespace
}  // namespace orvella
