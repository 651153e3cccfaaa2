// The DOS personality: what the system's programs took from DOS, served from
// the host. Drives map to host directories (TW_DRIVES, "C=/;D=/srv/share"),
// each drive keeps its own current directory, names are 8.3 in upper case
// with stable NAME~N.EXT aliases for host names that do not fit, and every
// failure is a DOS error number. No DOS path ever resolves outside its
// drive's host directory.
//
// Drive numbers are 0 = A: .. 25 = Z:; kDefaultDrive means the current one.
// Paths are DOS paths ("C:\TW\MENU.MNU", "..\X", "D:NAME") in code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"
#include "platform/bios/clock.h"

namespace dos {

// DOS error numbers and the run-time I/O numbers the programs report.
constexpr uint16_t kOk = 0;
constexpr uint16_t kInvalidFunction = 1;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kInvalidAccessCode = 12;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kCurrentDirectory = 16;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
constexpr uint16_t kFileExists = 80;
constexpr uint16_t kReadPastEnd = 100;
constexpr uint16_t kDiskFull = 101;
constexpr uint16_t kFileNotOpen = 103;
constexpr uint16_t kInvalidFormat = 106;
constexpr uint16_t kWriteProtected = 150;
constexpr uint16_t kUnknownUnit = 151;
constexpr uint16_t kDriveNotReady = 152;
constexpr uint16_t kUnknownCommand = 153;
constexpr uint16_t kCrcError = 154;
constexpr uint16_t kBadRequestLength = 155;
constexpr uint16_t kSeekError = 156;
constexpr uint16_t kUnknownMedia = 157;
constexpr uint16_t kSectorNotFound = 158;
constexpr uint16_t kOutOfPaper = 159;
constexpr uint16_t kWriteFault = 160;
constexpr uint16_t kReadFault = 161;
constexpr uint16_t kHardwareFailure = 162;

// File attribute bits as find first reports and filters them.
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolumeLabel = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;
constexpr uint8_t kAnyFile = 0x3F;

// Open modes: the low bits choose the access, the sharing bits (as in the
// shared deny-none mode 42h) are accepted and have no effect on the host.
constexpr uint8_t kReadAccess = 0x00;
constexpr uint8_t kWriteAccess = 0x01;
constexpr uint8_t kReadWriteAccess = 0x02;
constexpr uint8_t kDenyNone = 0x40;
constexpr uint8_t kSharedReadWrite = 0x42;

enum class SeekOrigin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

constexpr int kDefaultDrive = -1;
constexpr int kDriveCount = 26;

// --- Start-up and the drive map -------------------------------------------

// Reads TW_DRIVES (default "C=/"), applies the default mappings for drives it
// leaves unmapped, and takes the current drive and directory from the host's
// current directory (the drive with the longest matching host directory).
// False with a message naming the problem for a malformed TW_DRIVES, a
// mapped directory that does not exist, or a current directory outside every
// drive or too deep for a DOS path.
bool StartDos(std::string* error);
// Maps a drive letter to a host directory now (replacing any mapping); false
// with a message for a bad letter or a directory that does not exist.
bool MapDrive(char drive, std::string_view host_dir, std::string* error = nullptr);
// A mapping used only when TW_DRIVES leaves the drive unmapped: remembered for
// StartDos, applied at once when the DOS personality is already started.
bool MapDefaultDrive(char drive, std::string_view host_dir, std::string* error = nullptr);
bool DriveMapped(int drive);
// The host directory behind a drive, empty when it is not mapped.
std::string DriveHostDir(int drive);
// For tests: no drives, no defaults, no open files, environment re-read.
void ResetDos();

// --- Paths ------------------------------------------------------------------

// The host path of a DOS path. Every directory on the way must exist (else
// 3); the last name need not (a file to be created gets its upper-case name).
// Unmapped drive 15, ".." above the root 3, a name DOS does not allow 3.
uint16_t HostPath(std::string_view dos_path, std::string* host);
// The DOS path of a host path ("C:\DIR\NAME~1.TXT"); false when it lies
// outside every drive.
bool DosPathOf(std::string_view host_path, std::string* dos_path);
// The absolute DOS form of a path ("..\X" from C:\A\B gives C:\A\X) without
// looking at the disk beyond the current directories; 3 for ".." above a
// root, 15 for an unmapped drive.
uint16_t FullPath(std::string_view dos_path, PathText* full);

// --- Current drive and directory ----------------------------------------------

int GetCurrentDrive();
// 15 for an unmapped drive.
uint16_t SetCurrentDrive(int drive);
// The drive's current directory in full, as "C:\TW" or "C:\".
uint16_t GetCurrentDir(int drive, PathText* dir);
// Changes the current directory of the path's drive and, as the programs
// expect, makes that drive the current drive. "D:" alone selects drive D.
// A directory whose full path would pass 79 characters is 3, as DOS refuses
// a current directory longer than it can report.
uint16_t ChangeDir(std::string_view path);
uint16_t MakeDir(std::string_view path);
uint16_t RemoveDir(std::string_view path);

// --- Files --------------------------------------------------------------------

uint16_t Open(std::string_view path, uint8_t mode, uint16_t* handle);
// Creates or truncates a file for reading and writing; attributes as DOS
// takes them (read-only leaves the host file without write permission).
uint16_t Create(std::string_view path, uint8_t attributes, uint16_t* handle);
// Creates a file that must not exist yet (80 when it does), so two
// processes creating one file at once never truncate each other's writes.
uint16_t CreateNew(std::string_view path, uint8_t attributes, uint16_t* handle);
uint16_t Read(uint16_t handle, void* buffer, uint32_t count, uint32_t* done);
// A short write (done < count) means the disk is full.
uint16_t Write(uint16_t handle, const void* buffer, uint32_t count, uint32_t* done);
uint16_t Seek(uint16_t handle, int32_t offset, SeekOrigin origin, uint32_t* position);
uint16_t FileSize(uint16_t handle, uint32_t* size);
uint16_t Close(uint16_t handle);
// Locks (or unlocks) the whole file for writing, waiting while another
// process holds it; the handle must be open for writing.
uint16_t LockFile(uint16_t handle, bool lock);
uint16_t Delete(std::string_view path);
// Within one drive only (17 otherwise); 5 when the new name exists or the
// old one is a host device, FIFO or socket.
uint16_t Rename(std::string_view old_path, std::string_view new_path);
// Packed DOS date ((year-1980)<<9 | month<<5 | day) and time
// (hour<<11 | minute<<5 | second/2). A date set on a handle takes effect
// when it is closed, as on DOS.
uint16_t GetFileDateTime(uint16_t handle, uint16_t* date, uint16_t* time);
uint16_t SetFileDateTime(uint16_t handle, uint16_t date, uint16_t time);
uint16_t GetAttributes(std::string_view path, uint8_t* attributes);
// Only the read-only bit has a host meaning; the others are accepted.
uint16_t SetAttributes(std::string_view path, uint8_t attributes);
// The host's execute permission, for the programs the installer writes.
uint16_t SetExecutable(std::string_view path, bool executable);
// Free bytes on a drive, -1 when it is not mapped.
int64_t FreeSpace(int drive);

// The whole file in one go; the usual error numbers.
uint16_t ReadWholeFile(std::string_view path, std::string* bytes);
// Writes a new file beside the target and renames it into place, so a reader
// sees the old content or the new, never a part.
uint16_t WriteFileAtomically(std::string_view path, std::string_view bytes);

// --- Find first / find next -----------------------------------------------------

struct FoundEntry {
  Text<12> name;
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  bool executable = false;
};

// One search in progress. The matches are listed when the search starts, so
// a directory changed meanwhile cannot confuse it.
struct FindData {
  Text<12> name;  // 8.3, upper case, the alias where the host name needs one
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  // Not DOS: the host may run this file (a program without an extension).
  bool executable = false;
  std::vector<FoundEntry> pending;
  size_t next = 0;
};

// DOS rules: "*" and "?" per part of the 8.3 name ("*.*" also matches names
// without an extension); normal files always match, hidden, system and
// directory entries only when asked for. 18 when nothing (more) matches,
// 3 for a directory that does not exist.
uint16_t FindFirst(std::string_view pattern, uint8_t attributes, FindData* find);
uint16_t FindNext(FindData* find);

// --- Environment, version, date and time ---------------------------------------

// The DOS environment: TARNWELL, COMSPEC (default C:\COMMAND.COM), PROMPT
// (default $P$G) and PATH in DOS form; empty for a name not set.
std::string GetEnv(std::string_view name);
// Changes a variable for this process (an empty value removes it).
void SetEnv(std::string_view name, std::string_view value);

struct Version {
  uint8_t major = 6;
  uint8_t minor = 22;
};
Version DosVersion();

// The date and time through the one clock.
bios::DateTime GetDateTime();
uint16_t PackDate(int year, int month, int day);
uint16_t PackTime(int hour, int minute, int second);

// The DOS error number for a host errno value.
uint16_t ErrorFromErrno(int host_errno);

}  // namespace dos
