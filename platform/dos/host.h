// The few host calls the DOS personality is built on, kept in one place so
// the rest of platform/dos deals in names and DOS errors only.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

struct HostStat {
  bool is_dir = false;
  bool is_link = false;
  // Neither a regular file nor a directory: a device, a FIFO or a socket.
  bool is_special = false;
  bool read_only = false;   // no write permission for this process's class
  bool executable = false;  // a regular file with an execute permission
  uint64_t size = 0;
  int64_t mtime = 0;  // seconds since 1970 UTC
};

// stat (following links) or lstat; false with errno set.
bool StatHost(const std::string& path, HostStat* st, bool follow = true);
// The same for a name inside a directory opened once, which spares the host
// walking the whole path again for every entry of a listing.
struct HostDir {
  int fd = -1;
};
bool OpenHostDir(const std::string& path, HostDir* dir);
void CloseHostDir(HostDir* dir);
bool StatHostIn(const HostDir& dir, const std::string& name, HostStat* st, bool follow = true);

// The canonical absolute path (links resolved), empty when it does not exist.
std::string RealHostPath(const std::string& path);
std::string HostCurrentDir();
// Whether path is root or lies below it; both canonical.
bool HostPathWithin(const std::string& path, const std::string& root);

// Packed DOS date and time of a host time, in local time; times before 1980
// give 1980-01-01 00:00:00.
void PackHostTime(int64_t mtime, uint16_t* date, uint16_t* time);
int64_t UnpackHostTime(uint16_t date, uint16_t time);

}  // namespace dos
