// The extractor's process-wide state and the archive-level steps shared by
// the member list and the extraction of members.
#pragma once

#include <cstdint>

#include "install/zip_extract.h"

struct ZipExtractorState {
  bool open = false;
  uint16_t archive = 0;  // DOS handle of the open archive
  bool end_known = false;
  uint32_t end_position = 0;  // just after the end record's signature
  ShowNameHandler show_name = nullptr;
  AfterMemberHandler after_member = nullptr;
  ProgressHandler progress = nullptr;
  KeepHandler keep = nullptr;
};

extern ZipExtractorState Zip;

// Reads exactly count bytes of the archive; a short read gives status 100.
bool ReadArchive(void* buffer, uint32_t count);
bool SeekArchive(int32_t offset, bool relative);
// Decodes the 42 bytes after a central header signature.
CentralRecord ParseCentralRecord(const uint8_t* bytes);
uint16_t Get16(const uint8_t* p);
uint32_t Get32(const uint8_t* p);
