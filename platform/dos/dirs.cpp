// The current drive, each drive's current directory, and making and
// removing directories.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host.h"

namespace dos {
namespace {

bool IsDriveOnly(std::string_view path) {
  return path.size() == 2 && path[1] == ':';
}

// A current directory must read back whole as "X:\..." in a path text; a
// deeper one would come back cut and name some other directory.
bool FitsCurrentDir(const std::string& below_root) {
  return 3 + static_cast<int>(below_root.size()) <= PathText::kCapacity;
}

}  // namespace

int GetCurrentDrive() {
  return Dos().current_drive;
}

uint16_t SetCurrentDrive(int drive) {
  if (!DriveMapped(drive) || drive == kDefaultDrive) return kInvalidDrive;
  Dos().current_drive = drive;
  return kOk;
}

uint16_t GetCurrentDir(int drive, PathText* dir) {
  if (drive == kDefaultDrive) drive = Dos().current_drive;
  if (!DriveMapped(drive)) return kInvalidDrive;
  std::string full(1, static_cast<char>('A' + drive));
  *dir = full + ":\\" + Dos().drives[drive].current;
  return kOk;
}

uint16_t ChangeDir(std::string_view path) {
  if (IsDriveOnly(path)) {
    DosPathParts parts;
    if (uint16_t error = SplitDosPath(path, &parts)) return error;
    return SetCurrentDrive(parts.drive);
  }
  if (path.empty()) return kPathNotFound;
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  HostStat st;
  if (!resolved.exists || !StatHost(resolved.host, &st) || !st.is_dir) return kPathNotFound;
  if (!FitsCurrentDir(resolved.dos)) return kPathNotFound;
  Dos().drives[resolved.drive].current = resolved.dos;
  Dos().current_drive = resolved.drive;
  return kOk;
}

uint16_t MakeDir(std::string_view path) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  if (resolved.exists) return kAccessDenied;
  if (mkdir(resolved.host.c_str(), 0777) != 0) return ErrorFromErrno(errno);
  return kOk;
}

uint16_t RemoveDir(std::string_view path) {
  Resolved resolved;
  if (uint16_t error = ResolvePath(path, &resolved)) return error;
  HostStat st;
  if (!resolved.exists || !StatHost(resolved.host, &st, false) || !st.is_dir) {
    return kPathNotFound;
  }
  const std::string& current = Dos().drives[resolved.drive].current;
  bool holds_current = current == resolved.dos || current.starts_with(resolved.dos + "\\");
  if (resolved.dos.empty() || holds_current) return kCurrentDirectory;
  if (rmdir(resolved.host.c_str()) != 0) return ErrorFromErrno(errno);
  return kOk;
}

}  // namespace dos
