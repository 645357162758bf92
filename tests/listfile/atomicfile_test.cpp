// The one writer every save goes through: lists, results, charts, the quiz's
// boxes and pages all replace their files the same way.
#include "listfile/atomicfile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "listfile/atomicfile_detail.h"
#include "tests/support/error_message.h"
#include "tests/support/tempdir.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;
using support::FileBytes;

class AtomicFileTest : public testing::Test {
 protected:
  fs::path At(const std::string& name) const { return dir_.Path() / name; }
  std::vector<std::string> Names(const std::string& folder = "") const { return support::FileNames(At(folder)); }

  static std::string Message(const std::function<void()>& action) { return ErrorMessage<FileError>(action); }

  support::TempDir dir_{"orvella-atomic-"};
};

#ifndef _WIN32
// A link is written through to its file, which keeps its permissions; a new
// file gets the usual ones.
TEST_F(AtomicFileTest, WritesThroughLinksAndKeepsPermissions) {
  fs::create_directory(At("real"));
  support::MakeFile(At("real/chart.svg"), "OLD");
  const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions(At("real/chart.svg"), perms);
  fs::create_symlink("real/chart.svg", At("link"));
  WriteFileAtomically(At("link"), "NEW");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("link"))));
  EXPECT_EQ(FileBytes(At("real/chart.svg")), "NEW");
  EXPECT_EQ(fs::status(At("real/chart.svg")).permissions(), perms);
  EXPECT_EQ(Names("real"), std::vector<std::string>{"chart.svg"});

  const mode_t mask = umask(022);
  WriteFileAtomically(At("new.png"), std::string("\x89PNG\0", 5));
  umask(mask);
  EXPECT_EQ(FileBytes(At("new.png")), std::string("\x89PNG\0", 5));
  EXPECT_EQ(fs::status(At("new.png")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}
#endif

// A save that fails on the way (the stream broken, the writing thrown out of,
// the sync refused) leaves the old file byte for byte and nothing beside it;
// a file that did not exist is not made.
TEST_F(AtomicFileTest, FailedSaveLeavesTheOldFile) {
  support::MakeFile(At("page.html"), "OLD PAGE");
  const auto broken = [](std::ostream& out) {
    out << std::string(10000, 'x');
    out.setstate(std::ios::badbit);
  };
  const auto throwing = [](std::ostream& out) {
    out << std::string(10000, 'x');
    throw std::runtime_error("no room for the page");
  };
  for (const fs::path& name : {At("page.html"), At("new.html")}) {
    EXPECT_EQ(Message([&] { WriteFileAtomically(name, broken); }), "Stream-Write-Fehler ");
    EXPECT_THROW(WriteFileAtomically(name, throwing), std::runtime_error);
    EXPECT_EQ(Message([&] {
                detail::WriteFileAtomically(
                    name, [](std::ostream& out) { out << "NEW"; }, nullptr, [](std::FILE*) { return false; });
              }),
              "Stream-Write-Fehler ");
    EXPECT_EQ(FileBytes(At("page.html")), "OLD PAGE");
    EXPECT_EQ(Names(), std::vector<std::string>{"page.html"});
  }
  EXPECT_EQ(Message([&] { WriteFileAtomically(At("none") / "page.html", "NEW"); }),
            "Kann Datei " + (At("none") / "page.html").string() + " nicht erstellen");
}

TEST_F(AtomicFileTest, StreamAndBytesWriteTheSame) {
  WriteFileAtomically(At("a"), std::string("one\0two\r\n", 9));
  WriteFileAtomically(At("b"), [](std::ostream& out) { out << "one" << '\0' << "two\r\n"; });
  EXPECT_EQ(FileBytes(At("a")), std::string("one\0two\r\n", 9));
  EXPECT_EQ(FileBytes(At("b")), FileBytes(At("a")));
  WriteFileAtomically(At("a"), "");
  EXPECT_EQ(FileBytes(At("a")), "");
}

}  // namespace
}  // namespace orvella
