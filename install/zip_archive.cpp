#include "install/zip_archive.h"

#include <cstring>
#include <new>

#include "platform/dos/dos.h"

ZipExtractorState Zip;

namespace {

constexpr uint8_t kEndSignature[4] = {0x50, 0x4B, 0x05, 0x06};
constexpr uint8_t kCentralSignature[4] = {0x50, 0x4B, 0x01, 0x02};
constexpr uint32_t kEndBuffer = 512;
constexpr uint32_t kEndStep = 508;  // a read plus the 4 bytes carried over

int FindSignature(const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i + 4 <= count; ++i)
    if (std::memcmp(bytes + i, kEndSignature, 4) == 0) return int(i);
  return -1;
}

bool ReadAt(uint32_t position, uint8_t* buffer, uint32_t count) {
  return SeekArchive(int32_t(position), false) && ReadArchive(buffer, count);
}

// Searches the archive backwards in 508-byte steps; the first 4 bytes of each
// read are carried behind the next, earlier one, so a signature that straddles
// two reads is still found.
bool FindEndRecord() {
  uint32_t size = 0;
  if (uint16_t error = dos::FileSize(Zip.archive, &size)) {
    StatusCode = error;
    return false;
  }
  uint8_t buffer[kEndBuffer];
  uint32_t start = size > kEndBuffer ? size - kEndBuffer : 0;
  uint32_t count = size - start;
  if (!ReadAt(start, buffer, count)) return false;
  int found = FindSignature(buffer, count);
  while (found < 0 && start > 0) {
    std::memcpy(buffer + kEndStep, buffer, 4);
    // Never read again what the last read took, or the carried bytes would
    // no longer follow on directly.
    uint32_t step = start > kEndStep ? kEndStep : start;
    start -= step;
    if (!ReadAt(start, buffer, step)) return false;
    if (step < kEndStep) std::memmove(buffer + step, buffer + kEndStep, 4);
    found = FindSignature(buffer, step + 4);
  }
  if (found < 0) {
    StatusCode = kStatusNotZip;
    return false;
  }
  Zip.end_position = start + uint32_t(found) + 4;
  Zip.end_known = true;
  return true;
}

bool AppendMember(MemberList& list, const CentralRecord& record, const PathText& name) {
  if (list.count == UINT16_MAX) {
    StatusCode = kStatusBadRecord;
    return false;
  }
  MemberNode* node = new (std::nothrow) MemberNode;
  if (node == nullptr) {
    StatusCode = kStatusNoMemory;
    return false;
  }
  node->record = record;
  node->name = name;
  if (list.last != nullptr)
    list.last->next = node;
  else
    list.first = node;
  list.last = node;
  ++list.count;
  return true;
}

// Reads one central file header after its signature and appends its node.
bool ReadCentralHeader(MemberList& list) {
  uint8_t bytes[42];
  if (!ReadArchive(bytes, sizeof bytes)) return false;
  CentralRecord record = ParseCentralRecord(bytes);
  char name[PathText::kCapacity];
  uint32_t kept = record.name_length < sizeof name ? record.name_length : sizeof name;
  if (!ReadArchive(name, kept)) return false;
  int32_t skip = int32_t(record.name_length - kept) + record.extra_length + record.comment_length;
  if (!SeekArchive(skip, true)) return false;
  return AppendMember(list, record, std::string_view(name, kept));
}

}  // namespace

uint16_t Get16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
  return Get16(p) | uint32_t(Get16(p + 2)) << 16;
}

CentralRecord ParseCentralRecord(const uint8_t* b) {
  CentralRecord r;
  r.version_made_by = Get16(b);
  r.version_needed = Get16(b + 2);
  r.flags = Get16(b + 4);
  r.method = Get16(b + 6);
  r.mod_time = Get16(b + 8);
  r.mod_date = Get16(b + 10);
  r.crc32 = Get32(b + 12);
  r.compressed_size = Get32(b + 16);
  r.uncompressed_size = Get32(b + 20);
  r.name_length = Get16(b + 24);
  r.extra_length = Get16(b + 26);
  r.comment_length = Get16(b + 28);
  r.disk_start = Get16(b + 30);
  r.internal_attributes = Get16(b + 32);
  r.external_attributes = Get32(b + 34);
  r.local_header_offset = Get32(b + 38);
  return r;
}

bool ReadArchive(void* buffer, uint32_t count) {
  uint32_t done = 0;
  if (uint16_t error = dos::Read(Zip.archive, buffer, count, &done)) {
    StatusCode = error;
    return false;
  }
  if (done < count) {
    StatusCode = kStatusReadPastEnd;
    return false;
  }
  return true;
}

bool SeekArchive(int32_t offset, bool relative) {
  uint32_t position = 0;
  auto origin = relative ? dos::SeekOrigin::kCurrent : dos::SeekOrigin::kStart;
  if (uint16_t error = dos::Seek(Zip.archive, offset, origin, &position)) {
    StatusCode = error;
    return false;
  }
  return true;
}

void OpenArchive(std::string_view path) {
  CloseArchive();
  StatusCode = 0;
  // Read access only: the diskette may be write-protected or the share
  // read-only, and the extractor never writes to the archive.
  uint16_t handle = 0;
  if (uint16_t error = dos::Open(path, dos::kReadAccess | dos::kDenyNone, &handle)) {
    StatusCode = error;
    return;
  }
  Zip.archive = handle;
  Zip.open = true;
  Zip.end_known = false;
  if (!FindEndRecord()) {
    uint16_t status = StatusCode;
    CloseArchive();
    StatusCode = status;
  }
}

void CloseArchive() {
  if (!Zip.open) return;
  uint16_t error = dos::Close(Zip.archive);
  Zip.open = false;
  Zip.end_known = false;
  if (error != 0) StatusCode = error;
}

void ReadMemberList(MemberList& list) {
  StatusCode = 0;
  if (!Zip.open) {
    StatusCode = dos::kInvalidHandle;
    return;
  }
  if (!Zip.end_known && !FindEndRecord()) return;
  uint8_t body[18];
  if (!ReadAt(Zip.end_position, body, sizeof body)) return;
  if (!SeekArchive(int32_t(Get32(body + 12)), false)) return;
  for (;;) {
    uint8_t signature[4];
    if (!ReadArchive(signature, 4)) return;
    if (std::memcmp(signature, kEndSignature, 4) == 0) break;
    if (std::memcmp(signature, kCentralSignature, 4) != 0) {
      StatusCode = kStatusBadRecord;
      return;
    }
    if (!ReadCentralHeader(list)) return;
  }
  if (list.count == 0) StatusCode = kStatusNoMembers;
}

void ReleaseMemberList(MemberList& list) {
  for (MemberNode* node = list.first; node != nullptr;) {
    MemberNode* next = node->next;
    delete node;
    node = next;
  }
  list = {};
}

int32_t TotalUncompressedSize(const MemberList& list) {
  int64_t total = 0;
  for (const MemberNode* node = list.first; node != nullptr; node = node->next)
    total += node->record.uncompressed_size;
  return total > INT32_MAX ? INT32_MAX : int32_t(total);
}

void SetShowNameHandler(ShowNameHandler handler) {
  Zip.show_name = handler;
}
void SetAfterMemberHandler(AfterMemberHandler handler) {
  Zip.after_member = handler;
}
void SetProgressHandler(ProgressHandler handler) {
  Zip.progress = handler;
}
void SetKeepHandler(KeepHandler handler) {
  Zip.keep = handler;
}

void ResetZipExtractor() {
  CloseArchive();
  Zip = {};
  StatusCode = 0;
}
