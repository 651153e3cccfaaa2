// Files by DOS path and handle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host.h"

namespace dos {
namespace {

constexpr size_t kMaxHandles = 250;

OpenFile* FileOf(uint16_t handle) {
  size_t index = static_cast<size_t>(handle) - kFirstHandle;
  if (handle < kFirstHandle || index >= Dos().files.size()) return nullptr;
  OpenFile* file = &Dos().files[index];
  return file->fd >= 0 ? file : nullptr;
}

uint16_t AddHandle(int fd, uint8_t access, uint16_t* handle) {
  std::vector<OpenFile>& files = Dos().files;
  size_t index = 0;
  while (index < files.size() && files[index].fd >= 0) ++index;
  if (index == kMaxHandles) {
    close(fd);
    return kTooManyOpenFiles;
  }
  if (index == files.size()) files.emplace_back();
  files[index] = OpenFile{fd, access};
  *handle = static_cast<uint16_t>(index + kFirstHandle);
  return kOk;
}

// An existing entry a file operation may change: a plain file (a host
// device or FIFO could block the program or never end) and, for writing,
// not read-only.
uint16_t CheckExisting(const Resolved& resolved, bool for_writing) {
  HostStat st;
  if (!StatHost(resolved.host, &st)) return ErrorFromErrno(errno);
  if (st.is_dir || st.is_special || (for_writing && st.read_only)) return kAccessDenied;
  return kOk;
}

// Opens without waiting on a FIFO and keeps the descriptor only for a plain
// file, so an entry swapped for something else after the check is refused too.
uint16_t OpenPlainFile(const std::string& host, int flags, mode_t mode, int* fd) {
  *fd = open(host.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (*fd < 0) return errno == ENXIO ? kAccessDenied : ErrorFromErrno(errno);
  struct stat raw {};
  if (fstat(*fd, &raw) != 0 || !S_ISREG(raw.st_mode) ||
      fcntl(*fd, F_SETFL, fcntl(*fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(*fd);
    *fd = -1;
    return kAccessDenied;
  }
  return kOk;
}

bool NameIsHidden(const std::string& host) {
  size_t slash = host.find_last_of('/');
  return host.size() > slash + 1 && host[slash + 1] == '.';
}

uint16_t ChangeMode(const std::string& host, mode_t (*change)(mode_t)) {
  struct stat raw {};
  if (stat(host.c_str(), &raw) != 0) return ErrorFromErrno(errno);
  if (chmod(host.c_str(), change(raw.st_mode & 07777)) != 0) return ErrorFromErrno(errno);
  return kOk;
}

mode_t CurrentUmask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

uint16_t WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? ErrorFromErrno(errno) : kDiskFull;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return kOk;
}

}  // namespace

uint16_t Open(std::string_view path, uint8_t mode, uint16_t* handle) {
  uint8_t access = mode & 0x07;
  constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  if (access > kReadWriteAccess) return kInvalidAccessCode;
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  if (!resolved.exists) return kFileNotFound;
  if (uint16_t error = CheckExisting(resolved, access != kReadAccess)) return error;
  int fd = -1;
  if (uint16_t error = OpenPlainFile(resolved.host, kFlags[access], 0, &fd)) return error;
  return AddHandle(fd, access, handle);
}

uint16_t Create(std::string_view path, uint8_t attributes, uint16_t* handle) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  if (resolved.exists) {
    if (uint16_t error = CheckExisting(resolved, true)) return error;
  }
  mode_t mode = (attributes & kReadOnly) ? 0444 : 0666;
  int fd = -1;
  if (uint16_t error = OpenPlainFile(resolved.host, O_RDWR | O_CREAT | O_TRUNC, mode, &fd)) {
    return error;
  }
  return AddHandle(fd, kReadWriteAccess, handle);
}

uint16_t CreateNew(std::string_view path, uint8_t attributes, uint16_t* handle) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  mode_t mode = (attributes & kReadOnly) ? 0444 : 0666;
  int fd = open(resolved.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return errno == EEXIST ? kFileExists : ErrorFromErrno(errno);
  return AddHandle(fd, kReadWriteAccess, handle);
}

uint16_t Read(uint16_t handle, void* buffer, uint32_t count, uint32_t* done) {
  *done = 0;
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kWriteAccess) return kAccessDenied;
  char* bytes = static_cast<char*>(buffer);
  while (*done < count) {
    ssize_t n = read(file->fd, bytes + *done, count - *done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno);
    if (n == 0) break;
    *done += static_cast<uint32_t>(n);
  }
  return kOk;
}

uint16_t Write(uint16_t handle, const void* buffer, uint32_t count, uint32_t* done) {
  *done = 0;
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kReadAccess) return kAccessDenied;
  if (count == 0) {  // as on DOS, writing nothing cuts the file here
    off_t at = lseek(file->fd, 0, SEEK_CUR);
    return at < 0 || ftruncate(file->fd, at) != 0 ? ErrorFromErrno(errno) : kOk;
  }
  const char* bytes = static_cast<const char*>(buffer);
  while (*done < count) {
    ssize_t n = write(file->fd, bytes + *done, count - *done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? ErrorFromErrno(errno) : kDiskFull;
    *done += static_cast<uint32_t>(n);
  }
  return kOk;
}

uint16_t Seek(uint16_t handle, int32_t offset, SeekOrigin origin, uint32_t* position) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t at = lseek(file->fd, offset, kWhence[static_cast<int>(origin)]);
  if (at < 0) return errno == EINVAL ? kSeekError : ErrorFromErrno(errno);
  if (position != nullptr) *position = static_cast<uint32_t>(at);
  return kOk;
}

uint16_t FileSize(uint16_t handle, uint32_t* size) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  struct stat raw {};
  if (fstat(file->fd, &raw) != 0) return ErrorFromErrno(errno);
  *size = static_cast<uint32_t>(raw.st_size);
  return kOk;
}

// A whole-file record lock that waits for its turn, so writers on several
// hosts (the lock travels over NFS) take turns; closing the handle gives it
// back as well.
uint16_t LockFile(uint16_t handle, bool lock) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  struct flock whole {};
  whole.l_type = static_cast<short>(lock ? F_WRLCK : F_UNLCK);
  whole.l_whence = SEEK_SET;
  int rc = 0;
  do {
    rc = fcntl(file->fd, F_SETLKW, &whole);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? kOk : ErrorFromErrno(errno);
}

uint16_t Close(uint16_t handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  uint16_t error = kOk;
  if (file->stamp_pending) {
    timespec times[2] = {{0, UTIME_OMIT}, {UnpackHostTime(file->date, file->time), 0}};
    if (futimens(file->fd, times) != 0) error = ErrorFromErrno(errno);
  }
  if (close(file->fd) != 0 && error == kOk) error = ErrorFromErrno(errno);
  *file = OpenFile{};
  return error;
}

uint16_t Delete(std::string_view path) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  if (!resolved.exists) return kFileNotFound;
  if (uint16_t error = CheckExisting(resolved, true)) return error;
  return unlink(resolved.host.c_str()) == 0 ? kOk : ErrorFromErrno(errno);
}

namespace {

// A rename that fails when the new name exists, in one step: two processes
// renaming onto one free name (the way lock files are taken) cannot both
// succeed. File systems without the flag fall back to a link, which is as
// sure for files.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str());
  if (errno != EPERM) return -1;
  return std::rename(from.c_str(), to.c_str());  // a directory, where links are refused
}

}  // namespace

uint16_t Rename(std::string_view old_path, std::string_view new_path) {
  Resolved from, to;
  if (uint16_t error = ResolvePath(old_path, &from)) return error;
  HostStat st;
  if (from.exists && StatHost(from.host, &st) && st.is_special) return kAccessDenied;
  if (uint16_t error = ResolvePath(new_path, &to)) return error;
  if (from.drive != to.drive) return kNotSameDevice;
  if (!from.exists) return kFileNotFound;
  if (to.exists) return kAccessDenied;
  if (RenameNoReplace(from.host, to.host) == 0) return kOk;
  return errno == EEXIST ? kAccessDenied : ErrorFromErrno(errno);
}

uint16_t GetFileDateTime(uint16_t handle, uint16_t* date, uint16_t* time) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->stamp_pending) {
    *date = file->date;
    *time = file->time;
    return kOk;
  }
  struct stat raw {};
  if (fstat(file->fd, &raw) != 0) return ErrorFromErrno(errno);
  PackHostTime(raw.st_mtime, date, time);
  return kOk;
}

uint16_t SetFileDateTime(uint16_t handle, uint16_t date, uint16_t time) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) return kInvalidHandle;
  file->stamp_pending = true;
  file->date = date;
  file->time = time;
  return kOk;
}

uint16_t GetAttributes(std::string_view path, uint8_t* attributes) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  HostStat st;
  if (!resolved.exists || !StatHost(resolved.host, &st)) return kFileNotFound;
  *attributes =
      static_cast<uint8_t>((st.is_dir ? kDirectory : kArchive) | (st.read_only ? kReadOnly : 0) |
                           (NameIsHidden(resolved.host) ? kHidden : 0));
  return kOk;
}

uint16_t SetAttributes(std::string_view path, uint8_t attributes) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  HostStat st;
  if (!resolved.exists || !StatHost(resolved.host, &st)) return kFileNotFound;
  if (st.is_dir != ((attributes & kDirectory) != 0) || (attributes & kVolumeLabel)) {
    return kAccessDenied;
  }
  if (attributes & kReadOnly) return ChangeMode(resolved.host, [](mode_t m) { return m & ~0222; });
  return ChangeMode(resolved.host, [](mode_t m) { return m | S_IWUSR; });
}

uint16_t SetExecutable(std::string_view path, bool executable) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  if (!resolved.exists) return kFileNotFound;
  // Execute permission goes to whoever may read the file.
  if (!executable) return ChangeMode(resolved.host, [](mode_t m) { return m & ~0111; });
  return ChangeMode(resolved.host, [](mode_t m) { return m | ((m & 0444) >> 2); });
}

uint16_t ReadWholeFile(std::string_view path, std::string* bytes) {
  uint16_t handle = 0;
  if (uint16_t error = Open(path, kReadAccess, &handle)) return error;
  bytes->clear();
  char chunk[65536];
  uint32_t done = 0;
  uint16_t error = kOk;
  while ((error = Read(handle, chunk, sizeof chunk, &done)) == kOk && done > 0) {
    bytes->append(chunk, done);
  }
  Close(handle);
  return error;
}

uint16_t WriteFileAtomically(std::string_view path, std::string_view bytes) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  struct stat old {};
  bool existed = resolved.exists && stat(resolved.host.c_str(), &old) == 0;
  if (resolved.exists) {
    if (uint16_t error = CheckExisting(resolved, true)) return error;
  }
  std::string temp = resolved.host.substr(0, resolved.host.find_last_of('/') + 1) + ".tw-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
  uint16_t error = WriteAll(fd, bytes);
  if (error == kOk && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) error = ErrorFromErrno(errno);
  if (close(fd) != 0 && error == kOk) error = ErrorFromErrno(errno);
  if (error == kOk && std::rename(temp.c_str(), resolved.host.c_str()) != 0) {
    error = ErrorFromErrno(errno);
  }
  if (error != kOk) unlink(temp.c_str());
  return error;
}

}  // namespace dos
