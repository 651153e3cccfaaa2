#include "install/zip_extract.h"

#include <cstring>
#include <memory>
#include <new>

#include "install/zip_archive.h"
#include "install/zip_decode.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint8_t kLocalSignature[4] = {0x50, 0x4B, 0x03, 0x04};

constexpr uint32_t kOutputBlock = 131072;

// What the source and sink of a member's stream need besides the stream.
// Output is gathered into large blocks, since the window flushes every 8193
// bytes and each flush would otherwise be a write of its own.
struct MemberContext {
  uint16_t output = 0;
  uint32_t pending = 0;
  uint8_t block[kOutputBlock];
};

uint32_t ReadSource(ZipStream&, uint8_t* buffer, uint32_t count) {
  uint32_t done = 0;
  dos::Read(Zip.archive, buffer, count, &done);
  return done;
}

uint16_t WriteOutput(uint16_t output, const uint8_t* data, uint32_t count) {
  uint32_t done = 0;
  if (uint16_t error = dos::Write(output, data, count, &done)) return error;
  return done < count ? uint16_t(dos::kDiskFull) : uint16_t(0);
}

uint16_t FlushPending(MemberContext& member) {
  uint16_t error = WriteOutput(member.output, member.block, member.pending);
  member.pending = 0;
  return error;
}

uint16_t Gather(MemberContext& member, const uint8_t* data, uint32_t count) {
  if (member.pending + count > kOutputBlock)
    if (uint16_t error = FlushPending(member)) return error;
  if (count >= kOutputBlock) return WriteOutput(member.output, data, count);
  std::memcpy(member.block + member.pending, data, count);
  member.pending += count;
  return 0;
}

bool WriteSink(ZipStream& s, const uint8_t* data, uint32_t count) {
  auto* member = static_cast<MemberContext*>(s.context);
  if (uint16_t error = Gather(*member, data, count)) {
    s.status = error;
  } else if (Zip.progress != nullptr && !Zip.progress(int32_t(s.bytes_written), int32_t(s.size))) {
    s.status = kStatusUserAborted;
  }
  if (s.status != 0) s.remaining = 0;
  return s.status == 0;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EndsWith(const OutputName& name, std::string_view tail) {
  if (name.size() < int(tail.size())) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (Upper(name[name.size() - int(tail.size()) + int(i)]) != tail[i]) return false;
  return true;
}

// The launchers are shell scripts and the programs host binaries: they need
// the host's execute permission to run once installed.
bool NeedsExecute(const OutputName& name) {
  return EndsWith(name, ".EXE") || EndsWith(name, ".COM") || EndsWith(name, ".BAT") ||
         (name.size() == 2 && EndsWith(name, "TW")) || (name.size() == 4 && EndsWith(name, "TNET"));
}

// Finds the member data through the local header's own lengths: the central
// directory may carry an extra field the local header lacks.
bool SeekMemberData(const CentralRecord& record) {
  uint8_t local[30];
  if (!SeekArchive(int32_t(record.local_header_offset), false) || !ReadArchive(local, sizeof local))
    return false;
  if (std::memcmp(local, kLocalSignature, 4) != 0) {
    StatusCode = kStatusBadRecord;
    return false;
  }
  return SeekArchive(int32_t(Get16(local + 26)) + Get16(local + 28), true);
}

uint16_t CreateStatus(uint16_t error) {
  bool kept = error == dos::kPathNotFound || error == dos::kInvalidDrive ||
              error == dos::kDiskFull || error == dos::kDriveNotReady;
  return kept ? error : uint16_t(kStatusCannotCreate);
}

// Decodes into the created output file `written`; the file is dated, closed,
// and removed again unless every byte arrived intact.
void WriteMember(ZipStream& s, MemberContext& member, const CentralRecord& record,
                 const OutputName& name, std::string_view written) {
  s.source = ReadSource;
  s.sink = WriteSink;
  s.context = &member;
  StartStream(s, record.compressed_size, record.uncompressed_size);
  DecodeMember(s, record.method, record.flags);
  uint16_t status = s.status;
  if (status == 0) status = FlushPending(member);
  uint16_t output = member.output;
  if (status == 0 && ~s.crc != record.crc32) status = kStatusBadCrc;
  if (status == 0 && s.bytes_written != record.uncompressed_size) status = kStatusBadCrc;
  dos::SetFileDateTime(output, record.mod_date, record.mod_time);
  uint16_t closed = dos::Close(output);
  if (status == 0) status = closed;
  if (status != 0)
    dos::Delete(written);
  else if (NeedsExecute(name))
    dos::SetExecutable(written, true);
  StatusCode = status;
}

// Every member is written under this name and renamed once it is whole, so
// that neither a member that fails (a full disk, damaged data) nor an
// installer stopped midway leaves a cut-off file under a member's name, and
// an earlier file of that name stays until its replacement is complete.
constexpr std::string_view kScratchName = "TWPART$$.$$$";

bool IsScratchName(const OutputName& name) {
  return name.size() == int(kScratchName.size()) && EndsWith(name, kScratchName);
}

// A name taken by a directory or a read-only file cannot be replaced.
uint16_t CheckReplaceable(const OutputName& name) {
  uint8_t attributes = 0;
  if (dos::GetAttributes(name.view(), &attributes) != 0) return 0;
  return attributes & (dos::kDirectory | dos::kReadOnly) ? uint16_t(dos::kAccessDenied) : 0;
}

bool KeepsExisting(const CentralRecord& record, const OutputName& name) {
  uint8_t attributes = 0;
  if (Zip.keep == nullptr || dos::GetAttributes(name.view(), &attributes) != 0) return false;
  return (attributes & dos::kDirectory) == 0 && Zip.keep(record, name);
}

uint16_t PutInPlace(const OutputName& name) {
  uint16_t error = dos::Delete(name.view());
  if (error == dos::kFileNotFound) error = 0;
  if (error == 0) error = dos::Rename(kScratchName, name.view());
  if (error != 0) dos::Delete(kScratchName);
  return error == 0 ? 0 : CreateStatus(error);
}

void ExtractMember(const CentralRecord& record, const OutputName& name) {
  StatusCode = 0;
  if ((record.version_needed & 0xFF) > 10 || record.method > 6) {
    StatusCode = kStatusUnknownMethod;
    return;
  }
  if (record.flags & 1) {
    StatusCode = kStatusEncrypted;
    return;
  }
  // A directory entry has nothing to write into the current directory.
  if (name.empty() || KeepsExisting(record, name)) return;
  std::unique_ptr<ZipStream> stream(new (std::nothrow) ZipStream);
  std::unique_ptr<MemberContext> member(new (std::nothrow) MemberContext);
  if (!stream || !member) {
    StatusCode = kStatusNoMemory;
    return;
  }
  if (!SeekMemberData(record)) return;
  // A member of the scratch file's own name can only be written directly.
  bool direct = IsScratchName(name);
  std::string_view written = direct ? name.view() : kScratchName;
  uint16_t error = CheckReplaceable(name);
  if (error == 0) error = dos::Create(written, 0, &member->output);
  if (error != 0) {
    StatusCode = CreateStatus(error);
    return;
  }
  WriteMember(*stream, *member, record, name, written);
  if (!direct && StatusCode == 0) StatusCode = PutInPlace(name);
}

}  // namespace

OutputName MemberOutputName(const PathText& stored) {
  int from = 0;
  for (int i = 0; i < stored.size(); ++i)
    if (stored[i] == '/' || stored[i] == '\\' || stored[i] == ':') from = i + 1;
  return OutputName(stored.view().substr(from));
}

void ExtractAll() {
  StatusCode = 0;
  MemberList list;
  ReadMemberList(list);
  for (MemberNode* node = list.first; node != nullptr && StatusCode == 0; node = node->next) {
    OutputName name = MemberOutputName(node->name);
    if (Zip.show_name != nullptr) Zip.show_name(uint8_t(node->record.method), name);
    ExtractMember(node->record, name);
    if (Zip.after_member == nullptr) continue;
    if (Zip.after_member(node->record, name, StatusCode))
      StatusCode = 0;
    else
      break;
  }
  ReleaseMemberList(list);
}
