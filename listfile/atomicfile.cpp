#include "atomicfile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "atomicfile_detail.h"
#include "messages.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {

namespace fs = std::filesystem;

namespace {

std::FILE* Open(const fs::path& p, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(p.c_str(), wideMode.c_str());
#else
  return std::fopen(p.c_str(), mode);
#endif
}

// Flushed data is only in the system's cache; this waits until it is on disk.
bool SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Makes a rename in `folder` itself survive a crash. Best effort: the file is
// in place either way, and some file systems cannot sync a folder.
void SyncFolder([[maybe_unused]] const fs::path& folder) {
#ifndef _WIN32
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#endif
}

// Writes into a C file; errors stay with the file and show when it is flushed.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<std::size_t>(n), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
};

// Creates a file in `folder` under a name no other file has, into `name`.
// Null when the folder takes no new file.
std::FILE* CreateUnique(const fs::path& folder, fs::path& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tail[32];
    std::snprintf(tail, sizeof tail, ".orvella-%08x.tmp", static_cast<unsigned>(random()));
    name = folder / tail;
    if (std::FILE* file = Open(name, "wbx")) return file;
    if (errno != EEXIST) break;
  }
  name.clear();
  return nullptr;
}

#ifdef __linux__
// A file in `folder` that has no name yet, so that a crash while it is
// written leaves nothing behind. Null where the file system has no such
// files (or this is no Linux new enough).
std::FILE* CreateUnnamed(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

// Gives an unnamed file the name `name`; fails when the name is taken.
bool LinkUnnamed(std::FILE* file, const fs::path& name) {
  // The form through /proc needs no privilege; the other one works without /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(fileno(file));
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
         (errno == ENOENT && linkat(fileno(file), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
}
#endif

// The new text of a file, written beside it; unless MoveTo puts it in the old
// file's place, it is removed again. Where it can, it has no name until then.
class NewFile {
 public:
  explicit NewFile(const fs::path& folder) : file_(Create(folder, path_)), buffer_(file_) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (file_) std::fclose(file_);
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }

  bool IsOpen() const { return file_ != nullptr; }
  bool Unnamed() const { return file_ && path_.empty(); }
  std::streambuf& Buffer() { return buffer_; }

  // Best effort: a file system without permissions still takes the file.
  void SetPermissions(fs::perms perms) {
#ifdef _WIN32
    std::error_code ignored;
    fs::permissions(path_, perms, ignored);
#else
    [[maybe_unused]] const int ignored = fchmod(fileno(file_), static_cast<mode_t>(perms));
#endif
  }

  // Flushes and waits for the disk through `sync`; false when any byte did not make it.
  bool Complete(const detail::SyncHook& sync) {
    const bool synced = std::fflush(file_) == 0 && (sync ? sync(file_) : SyncToDisk(file_));
    if (Unnamed()) return synced;  // it stays open until it has its name
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return synced && closed;
  }

  // Puts the file in the target's place: old or new is there at every
  // moment, never part of either.
  bool MoveTo(const fs::path& target) {
#ifdef __linux__
    if (Unnamed()) {
      const bool named = Name(target);
      std::fclose(file_);
      file_ = nullptr;
      if (!named) return false;
      if (path_.empty()) return true;
    }
#endif
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) return false;
    path_.clear();
    return true;
  }

 private:
  static std::FILE* Create(const fs::path& folder, fs::path& name) {
#ifdef __linux__
    if (std::FILE* file = CreateUnnamed(folder)) return file;
#endif
    return CreateUnique(folder, name);
  }

#ifdef __linux__
  // Names the unnamed file: the target itself when that name is free. A name
  // in use cannot be linked over, so otherwise the file gets the target's
  // companion name, to be renamed over the old file straight away: a crash
  // between the two steps is the only way to leave it behind, and the next
  // save of the target removes it.
  bool Name(const fs::path& target) {
    if (LinkUnnamed(file_, target)) return true;
    if (errno != EEXIST) return false;
    const fs::path companion = detail::CompanionName(target);
    if (!LinkUnnamed(file_, companion) &&
        !(errno == EEXIST && unlink(companion.c_str()) == 0 && LinkUnnamed(file_, companion)))
      return false;
    path_ = companion;
    return true;
  }
#endif

  fs::path path_;  // empty while the file has no name
  std::FILE* file_;
  FileBuffer buffer_;
};

// Where a chain of symbolic links at `name` ends: saving replaces that file
// and keeps the links.
fs::path FollowLinks(fs::path name, const fs::path& fileName) {
  std::error_code ec;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(name, ec)); ++hops) {
    const fs::path to = fs::read_symlink(name, ec);
    if (ec || hops == 40) throw FileErrorAbout(kCannotCreate, fileName);  // 40: the usual system limit on a loop
    name = to.is_absolute() ? to : name.parent_path() / to;
  }
  return name;
}

}  // namespace

void WriteFileAtomically(const fs::path& fileName, std::string_view bytes) {
  detail::WriteFileAtomically(
      fileName, [bytes](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); },
      nullptr);
}

void WriteFileAtomically(const fs::path& fileName, const std::function<void(std::ostream&)>& write) {
  detail::WriteFileAtomically(fileName, write, nullptr);
}

namespace detail {

fs::path CompanionName(const fs::path& target) {
  // FNV-1a of the name keeps the companion's name short and the same on every save.
  std::uint32_t hash = 2166136261U;
  const fs::path name = target.filename();
  for (const auto c : name.native()) hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619U;
  char companion[32];
  std::snprintf(companion, sizeof companion, ".orvella-%08x.new", static_cast<unsigned>(hash));
  return target.parent_path() / companion;
}

void WriteFileAtomically(const fs::path& fileName, const std::function<void(std::ostream&)>& write,
                         const WriteFilter& filter, const SyncHook& sync) {
  const fs::path target = FollowLinks(fileName, fileName);
  if (!target.has_filename()) throw FileErrorAbout(kCannotCreate, fileName);
  std::error_code ec;
  const fs::file_status old = fs::status(target, ec);
  if (ec && old.type() != fs::file_type::not_found) throw FileErrorAbout(kCannotCreate, fileName);
  const bool replacing = fs::exists(old);
  if (replacing) {
    // Renaming onto a folder or device would put the file in its place.
    if (!fs::is_regular_file(old)) throw FileErrorAbout(kCannotCreate, fileName);
    // Read-only holds for an administrator too, as it does on Windows.
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((old.permissions() & anyWrite) == fs::perms::none) throw FileErrorAbout(kCannotCreate, fileName);
    // A file this user may not write (or another program holds) stays as it is.
    std::FILE* probe = Open(target, "ab");
    if (!probe) throw FileErrorAbout(kCannotCreate, fileName);
    std::fclose(probe);
  }

  NewFile file(target.parent_path());
  if (!file.IsOpen()) throw FileErrorAbout(kCannotCreate, fileName);
  if (replacing) file.SetPermissions(old.permissions());
  std::ostream out(filter ? &filter(file.Buffer()) : &file.Buffer());
  write(out);
  if (!out.flush() || !file.Complete(sync)) throw FileError(std::string(kWriteError));
  if (!file.MoveTo(target)) throw FileErrorAbout(kCannotCreate, fileName);
  SyncFolder(target.parent_path());
}

}  // namespace detail

}  // namespace orvella
