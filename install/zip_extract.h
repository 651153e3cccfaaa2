// The archive extractor: reads a ZIP archive of the early methods (stored,
// shrunk, reduced 1-4, imploded) and writes its members into the current
// directory through the DOS personality; a member takes its name only once it
// is whole, so an earlier file of that name survives a member that fails. One
// archive is open at a time; the module's state lives in `Zip` and every
// operation leaves its outcome in the global `StatusCode` (status_text.h),
// which the caller tests after each call.
#pragma once

#include <cstdint>
#include <string_view>

#include "install/status_text.h"
#include "platform/base/text.h"

// The 42 bytes after a central file header signature, decoded little-endian.
struct CentralRecord {
  uint16_t version_made_by = 0;
  uint16_t version_needed = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t mod_time = 0;  // DOS packed time
  uint16_t mod_date = 0;  // DOS packed date
  uint32_t crc32 = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
  uint16_t comment_length = 0;
  uint16_t disk_start = 0;
  uint16_t internal_attributes = 0;
  uint32_t external_attributes = 0;
  uint32_t local_header_offset = 0;
};

struct MemberNode {
  MemberNode* next = nullptr;
  CentralRecord record;
  PathText name;  // the stored name, cut at 79 characters
};

// Members in central-directory order; the nodes are owned by the list.
struct MemberList {
  MemberNode* first = nullptr;
  MemberNode* last = nullptr;
  uint16_t count = 0;
};

// The name a member is written under: no directories, at most 64 characters.
using OutputName = Text<64>;

using ShowNameHandler = void (*)(uint8_t method, const OutputName& output_name);
// Answers true to go on with the next member.
using AfterMemberHandler = bool (*)(const CentralRecord& record, const OutputName& output_name,
                                    uint16_t status);
// Answers false to stop the member (status 2926).
using ProgressHandler = bool (*)(int32_t bytes_written, int32_t member_size);
// Asked only when a file of the member's name already exists; true keeps that
// file and passes over the member, which then counts as extracted.
using KeepHandler = bool (*)(const CentralRecord& record, const OutputName& output_name);

// Opens the archive for reading and finds its end record.
void OpenArchive(std::string_view path);
void CloseArchive();
// Reads the central directory into an empty list.
void ReadMemberList(MemberList& list);
void ReleaseMemberList(MemberList& list);
// Extracts every member in directory order into the current directory.
void ExtractAll();

void SetShowNameHandler(ShowNameHandler handler);
void SetAfterMemberHandler(AfterMemberHandler handler);
void SetProgressHandler(ProgressHandler handler);
// Without a keep handler every existing file is replaced.
void SetKeepHandler(KeepHandler handler);

// The name a stored member is written under: the part after the last "/",
// "\" or ":", at most 64 characters.
OutputName MemberOutputName(const PathText& stored);

// Sum of the uncompressed sizes of a list's members.
int32_t TotalUncompressedSize(const MemberList& list);

// Closes any open archive, drops the handlers and clears the status.
void ResetZipExtractor();
