#include <string>

#include "features/module_api.h"
#include "files/net_services.h"
#include "platform/dos/dos.h"
#include "screen/event_reader.h"
#include "shell/dispatch.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"

namespace {

void UnitStartups() {
  NetworkStartup();
  ReadDosVersion();
  InitNetworkState();
}

int16_t MailCountNow() {
  return Network.MailCount;
}

bool MessageWaiting() {
  return !Network.LastMessage.empty();
}

// Opens a mail list for writing under its lock (creating it when absent).
uint16_t OpenLocked(std::string_view path, uint16_t& handle) {
  uint16_t rc = dos::Open(path, dos::kSharedReadWrite, &handle);
  if (rc == dos::kFileNotFound) rc = dos::CreateNew(path, 0, &handle);
  // Another writer created it meanwhile: theirs is the file to use.
  if (rc == dos::kFileExists) rc = dos::Open(path, dos::kSharedReadWrite, &handle);
  if (rc != dos::kOk) return rc;
  rc = dos::LockFile(handle, true);
  if (rc != dos::kOk) dos::Close(handle);
  return rc;
}

uint16_t WriteAll(uint16_t handle, std::string_view bytes) {
  uint32_t done = 0;
  uint16_t rc = dos::Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
  return rc != dos::kOk ? rc : done < bytes.size() ? dos::kDiskFull : dos::kOk;
}

uint16_t Finish(uint16_t handle, uint16_t rc) {
  uint16_t closed = dos::Close(handle);  // gives the lock back too
  return rc != dos::kOk ? rc : closed;
}

int16_t AppendRecord(std::string_view path, std::string_view record) {
  if (record.empty()) return static_cast<int16_t>(dos::kInvalidFunction);
  uint16_t handle = 0;
  uint16_t rc = OpenLocked(path, handle);
  if (rc != dos::kOk) return static_cast<int16_t>(rc);
  uint32_t end = 0;
  rc = dos::Seek(handle, 0, dos::SeekOrigin::kEnd, &end);
  // A record cut short by a full disk earlier is overwritten, so the list
  // stays whole records.
  if (rc == dos::kOk && end % record.size() != 0) {
    rc = dos::Seek(handle, static_cast<int32_t>(end - end % record.size()), dos::SeekOrigin::kStart,
                   &end);
  }
  if (rc == dos::kOk) rc = WriteAll(handle, record);
  return static_cast<int16_t>(Finish(handle, rc));
}

// Rewritten in place (not renamed into place), so the lock other writers
// wait on stays on the one file.
int16_t RemoveRecord(std::string_view path, std::string_view record) {
  uint16_t handle = 0;
  uint16_t rc = OpenLocked(path, handle);
  if (rc != dos::kOk) return static_cast<int16_t>(rc);
  uint32_t size = 0;
  rc = dos::FileSize(handle, &size);
  std::string all(size, '\0');
  uint32_t got = 0;
  if (rc == dos::kOk) rc = dos::Read(handle, all.data(), size, &got);
  size_t at = 0;
  while (at + record.size() <= got && std::string_view(all).substr(at, record.size()) != record) {
    at += record.size();
  }
  if (rc == dos::kOk && (record.empty() || at + record.size() > got)) rc = dos::kFileNotFound;
  uint32_t position = 0;
  if (rc == dos::kOk)
    rc = dos::Seek(handle, static_cast<int32_t>(at), dos::SeekOrigin::kStart, &position);
  if (rc == dos::kOk) rc = WriteAll(handle, std::string_view(all).substr(at + record.size()));
  if (rc == dos::kOk) rc = WriteAll(handle, "");  // cuts the file after the last record
  return static_cast<int16_t>(Finish(handle, rc));
}

}  // namespace

void LinkNetwork() {
  Hooks.NetworkStartup = UnitStartups;
  Hooks.DetectNetwork = DetectNetwork;
  Hooks.RestoreMessageMode = RestoreMessageMode;
  Hooks.MailCount = MailCountNow;
  Hooks.InitMailCount = InitMailCount;
  Loop.MailCount = MailCountNow;
  Loop.MessageWaiting = MessageWaiting;
  Events.Hooks.CheckMailAndMessages = PollMailAndMessages;
  Events.Hooks.MessageWaiting = MessageWaiting;
  Services().network = &Network;
  Services().SendMessage = SendMessage;
  Services().FindUserConnection = FindUserConnection;
  Services().SendBroadcast = SendBroadcast;
  Services().AppendRecord = AppendRecord;
  Services().RemoveRecord = RemoveRecord;
  Services().MailDirectory = MailDirectory;
}
