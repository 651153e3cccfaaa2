#include "platform/dos/host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/dos/dos.h"

namespace dos {

namespace {

bool StatAt(int dir_fd, const char* path, HostStat* st, bool follow) {
  struct stat raw {};
  if (fstatat(dir_fd, path, &raw, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return false;
  st->is_dir = S_ISDIR(raw.st_mode);
  st->is_link = S_ISLNK(raw.st_mode);
  st->is_special = !S_ISREG(raw.st_mode) && !st->is_dir && !st->is_link;
  // Permission bits, not access(): a test run as root must still see a file
  // without write permission as read-only, as its owner would.
  static const uid_t kUser = geteuid();
  static const gid_t kGroup = getegid();
  mode_t write_bit = raw.st_uid == kUser ? S_IWUSR : raw.st_gid == kGroup ? S_IWGRP : S_IWOTH;
  st->read_only = (raw.st_mode & write_bit) == 0;
  st->executable = S_ISREG(raw.st_mode) && (raw.st_mode & 0111) != 0;
  st->size = static_cast<uint64_t>(raw.st_size);
  st->mtime = raw.st_mtime;
  return true;
}

}  // namespace

bool StatHost(const std::string& path, HostStat* st, bool follow) {
  return StatAt(AT_FDCWD, path.c_str(), st, follow);
}

bool OpenHostDir(const std::string& path, HostDir* dir) {
  dir->fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return dir->fd >= 0;
}

void CloseHostDir(HostDir* dir) {
  if (dir->fd >= 0) close(dir->fd);
  dir->fd = -1;
}

bool StatHostIn(const HostDir& dir, const std::string& name, HostStat* st, bool follow) {
  return dir.fd >= 0 && StatAt(dir.fd, name.c_str(), st, follow);
}

std::string RealHostPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string HostCurrentDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool HostPathWithin(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

void PackHostTime(int64_t mtime, uint16_t* date, uint16_t* time) {
  std::time_t secs = static_cast<std::time_t>(mtime);
  std::tm local{};
  localtime_r(&secs, &local);
  int year = local.tm_year + 1900;
  if (year < 1980) {
    *date = PackDate(1980, 1, 1);
    *time = 0;
    return;
  }
  if (year > 2107) {
    *date = PackDate(2107, 12, 31);
    *time = PackTime(23, 59, 58);
    return;
  }
  *date = PackDate(year, local.tm_mon + 1, local.tm_mday);
  *time = PackTime(local.tm_hour, local.tm_min, local.tm_sec);
}

int64_t UnpackHostTime(uint16_t date, uint16_t time) {
  std::tm local{};
  local.tm_year = (date >> 9) + 80;
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace dos
