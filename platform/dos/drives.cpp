// The drive map and the start of the DOS personality.
#include <cstdlib>
#include <string>

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host.h"

namespace dos {
namespace {

int DriveIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// One "X=/dir" item of TW_DRIVES.
bool ParseDriveItem(std::string_view item, std::string* error) {
  size_t eq = item.find('=');
  if (eq != 1 || DriveIndex(item[0]) < 0 || item.size() == 2) {
    return Fail(error, "TW_DRIVES: \"" + std::string(item) +
                           "\" is not of the form X=/host/dir (for example C=/)");
  }
  if (Dos().drives[DriveIndex(item[0])].mapped) {
    return Fail(error, "TW_DRIVES maps drive " + std::string(1, item[0]) + ": twice");
  }
  std::string why;
  if (!MapDrive(item[0], item.substr(2), &why)) return Fail(error, "TW_DRIVES: " + why);
  return true;
}

bool ParseDrives(std::string_view value, std::string* error) {
  while (!value.empty()) {
    size_t end = value.find(';');
    std::string_view item = value.substr(0, end);
    if (!item.empty() && !ParseDriveItem(item, error)) return false;
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return true;
}

std::string TooDeepMessage(const std::string& cwd, const std::string& dos_path) {
  std::string message = "The current directory ";
  message.append(cwd).append(" is ").append(dos_path);
  message.append(" in DOS, longer than the ").append(std::to_string(PathText::kCapacity));
  message.append(" characters a DOS path holds; start nearer a drive's root or map a drive");
  message.append(" closer to it in TW_DRIVES");
  return message;
}

bool TakeHostCurrentDir(std::string* error) {
  std::string cwd = HostCurrentDir();
  std::string dos_path;
  if (cwd.empty() || !DosPathOf(cwd, &dos_path)) {
    return Fail(error, "The current directory " + cwd +
                           " lies outside every drive of TW_DRIVES; map a drive to it or "
                           "start from inside one");
  }
  if (static_cast<int>(dos_path.size()) > PathText::kCapacity) {
    return Fail(error, TooDeepMessage(cwd, dos_path));
  }
  Dos().current_drive = DriveIndex(dos_path[0]);
  Dos().drives[Dos().current_drive].current = dos_path.size() > 3 ? dos_path.substr(3) : "";
  return true;
}

}  // namespace

int DriveHolding(const std::string& real_path) {
  int best = -1;
  for (int d = 0; d < kDriveCount; ++d) {
    const DriveState& drive = Dos().drives[d];
    if (!drive.mapped || !HostPathWithin(real_path, drive.host_dir)) continue;
    if (best < 0 || drive.host_dir.size() > Dos().drives[best].host_dir.size()) best = d;
  }
  return best;
}

DosState& Dos() {
  static DosState state;
  return state;
}

void UpdateDiskettes() {
  // The equipment word can only say "one drive" (A:) or "two" (A: and B:), so
  // a mapped B: alone counts as two: no mapped drive goes unannounced.
  bios::SetDisketteCount(Dos().drives[1].mapped ? 2 : Dos().drives[0].mapped ? 1 : 0);
}

bool StartDos(std::string* error) {
  for (OpenFile& file : Dos().files) {
    if (file.fd >= 0) Close(static_cast<uint16_t>(&file - Dos().files.data() + kFirstHandle));
  }
  for (DriveState& drive : Dos().drives) drive = DriveState{"", false, "", drive.default_dir};
  Dos().started = false;
  const char* value = std::getenv("TW_DRIVES");
  bool ok = ParseDrives(value != nullptr ? value : "C=/", error);
  for (int d = 0; ok && d < kDriveCount; ++d) {
    DriveState& drive = Dos().drives[d];
    std::string why;
    if (!drive.mapped && !drive.default_dir.empty() &&
        !MapDrive(static_cast<char>('A' + d), drive.default_dir, &why)) {
      ok = Fail(error, why);
    }
  }
  ok = ok && TakeHostCurrentDir(error);
  UpdateDiskettes();
  Dos().started = ok;
  return ok;
}

bool MapDrive(char letter, std::string_view host_dir, std::string* error) {
  int d = DriveIndex(letter);
  if (d < 0) return Fail(error, "\"" + std::string(1, letter) + "\" is not a drive letter");
  std::string real = RealHostPath(std::string(host_dir));
  HostStat st;
  if (real.empty() || !StatHost(real, &st) || !st.is_dir) {
    return Fail(error, "drive " + std::string(1, static_cast<char>('A' + d)) + ": " +
                           std::string(host_dir) + " is not an existing directory");
  }
  DriveState& drive = Dos().drives[d];
  drive.host_dir = real;
  drive.mapped = true;
  drive.current.clear();
  UpdateDiskettes();
  return true;
}

bool MapDefaultDrive(char letter, std::string_view host_dir, std::string* error) {
  int d = DriveIndex(letter);
  if (d < 0) return Fail(error, "\"" + std::string(1, letter) + "\" is not a drive letter");
  Dos().drives[d].default_dir = std::string(host_dir);
  if (!Dos().started || Dos().drives[d].mapped) return true;
  return MapDrive(letter, host_dir, error);
}

bool DriveMapped(int drive) {
  if (drive == kDefaultDrive) drive = Dos().current_drive;
  return drive >= 0 && drive < kDriveCount && Dos().drives[drive].mapped;
}

std::string DriveHostDir(int drive) {
  return DriveMapped(drive)
             ? Dos().drives[drive == kDefaultDrive ? Dos().current_drive : drive].host_dir
             : std::string();
}

void ResetDos() {
  for (OpenFile& file : Dos().files) {
    if (file.fd >= 0) Close(static_cast<uint16_t>(&file - Dos().files.data() + kFirstHandle));
  }
  Dos() = DosState{};
  UpdateDiskettes();
}

}  // namespace dos
