// The writer's new file reaches the disk before it takes the old one's place.
// The system's calls are watched from inside this program: it defines fsync,
// fdatasync, linkat and the renames itself, notes each, and passes it on to
// the C library. A sync left out (or one that does not reach the system, such
// as a mere flush) shows, whatever stands in for it.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listfile/atomicfile.h"
#include "tests/support/tempdir.h"

namespace {

struct Call {
  enum { Sync, Place } what;
  ino_t file = 0;     // Sync: the file synced
  std::string name;  // Place: the name the file gets
};

bool watching = false;
std::vector<Call> calls;

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void NoteSync(int fd) {
  struct stat s {};
  if (watching && fstat(fd, &s) == 0) calls.push_back({Call::Sync, s.st_ino, {}});
}

void NotePlace(const char* name) {
  if (watching) calls.push_back({Call::Place, 0, name});
}

}  // namespace

extern "C" {
int fsync(int fd) {
  NoteSync(fd);
  return Real<int (*)(int)>("fsync")(fd);
}
int fdatasync(int fd) {
  NoteSync(fd);
  return Real<int (*)(int)>("fdatasync")(fd);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  NotePlace(to);
  return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
}
int rename(const char* from, const char* to) noexcept {
  NotePlace(to);
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  NotePlace(to);
  return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}
}

namespace orvella {
namespace {

namespace fs = std::filesystem;

// A new file and one that replaces an older one: the file that ends up under
// the name was synced before it got any name at all.
TEST(AtomicSyncTest, FileIsSyncedBeforeItTakesItsPlace) {
  const support::TempDir dir("orvella-sync-");
  const fs::path target = dir.Path() / "list.txt";
  for (const char* text : {"NEW", "NEWER"}) {
    SCOPED_TRACE(text);
    calls.clear();
    watching = true;
    WriteFileAtomically(target, text);
    watching = false;
    ASSERT_EQ(support::FileBytes(target), text);
    struct stat s {};
    ASSERT_EQ(stat(target.c_str(), &s), 0);
    const auto synced = std::find_if(calls.begin(), calls.end(),
                                     [&](const Call& c) { return c.what == Call::Sync && c.file == s.st_ino; });
    const auto placed =
        std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.what == Call::Place; });
    ASSERT_NE(placed, calls.end()) << "the file was put in place by a call this test does not see";
    EXPECT_TRUE(synced < placed) << "the file was not synced before it took the name " << placed->name;
  }
}

}  // namespace
}  // namespace orvella
