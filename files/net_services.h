// Network mode: which kind of network the PC is on, the network's message
// delivery held for the shell while it runs, the poll for messages and for
// the user's mail, and the calls the feature module's mail and message
// screens make. Everything goes through the network layer's interrupt
// functions with the buffers they take; a failed call reads as no message,
// no connection or a zero server record, because every buffer is zeroed
// first.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/text.h"

// NetworkKind values.
constexpr uint8_t kNetWareOnly = 0;
constexpr uint8_t kNetWareNetBios = 1;
constexpr uint8_t kNetBiosOnly = 2;
constexpr uint8_t kRedirectorOnly = 3;
constexpr uint8_t kNoNetwork = 4;
constexpr uint8_t kRedirectorInt2A = 5;

constexpr int kMailRecordSize = 151;
constexpr int kServerInfoBytes = 139;

// The file server's description as the server sends it, except that the
// four 16-bit numbers are turned into Intel byte order.
struct ServerInfoRecord {
  uint16_t Length = 0;
  std::array<uint8_t, kServerInfoBytes> Data{};
};

// Offsets of the fields in ServerInfoRecord::Data.
constexpr int kServerName = 0;  // 48 bytes, zero-terminated
constexpr int kServerVersion = 48;
constexpr int kServerSubversion = 49;
constexpr int kServerMaxConnections = 50;
constexpr int kServerConnectionsInUse = 52;
constexpr int kServerMaxVolumes = 54;
constexpr int kServerRevision = 56;
constexpr int kServerSftLevel = 57;
constexpr int kServerTtsLevel = 58;
constexpr int kServerPeakConnections = 59;

// An IPX event control block as the hook reads it; see IpxEventHook.
using IpxEventBlock = uint8_t;
// A user callback: owner record, completion code, value byte, byte 31 of
// the first fragment, the far address of the second fragment.
using IpxCallback = void (*)(uint8_t* owner, uint8_t completion, uint8_t value,
                             uint8_t fragment_byte, uint32_t second_fragment);

struct NetworkState {
  uint8_t NetworkKind = kNoNetwork;
  uint8_t SavedMessageMode = 0;
  Text<80> LastMessage;
  Text<16> LastSender;
  int16_t MailCount = 0;
  uint8_t DosMajor = 0;
  uint8_t DosMinor = 0;
  bool IpxPresent = false;
  uint32_t IpxEntry = 0;
  void (*IpxHookAddress)(IpxEventBlock* block) = nullptr;
  uint32_t IpxCallbackAddress = 0;  // the last user callback the hook called
  ServerInfoRecord ServerInfo;
};

extern NetworkState Network;

// Back to the values before the unit start-ups.
void ResetNetworkState();

// Unit start-ups, in this order, before the switches are read.
void NetworkStartup();
void ReadDosVersion();
void InitNetworkState();

// With "/N": true when UserName is not empty.
bool DetectNetwork();
void RestoreMessageMode();

bool NetWareAccess(bool& logged_in);
bool NetBiosPresent();
bool RedirectorPresent();
bool Int2APresent();

void SendMessage(std::string_view destination, std::string_view text);
// Leaves LastMessage and LastSender unchanged when nothing is waiting.
void ReadLastMessage();
void ClearPendingMessage();
bool GetMachineName(Text<16>& name, uint8_t& number);
uint8_t FindUserConnection(uint8_t low, uint8_t high, std::string_view name);
// The connection list is a length byte n and n connection numbers.
std::array<uint8_t, 256> SendBroadcast(std::string_view text, const uint8_t* connections);
Text<80> ReadBroadcast();

// Records in the user's list file in the mail directory; creates an empty
// list for a user who has none. 0 for a user name that is not a plain DOS
// name (it never picks a file outside the mail directory).
int16_t CountMail();
// The directory of the mail lists and texts: MAILDIR, taken from the home
// directory when it is given without a drive (or not at all).
PathText MailDirectory();
void InitMailCount();
void PollMailAndMessages();

// Queues the block's value byte for its owner and calls its callback.
void IpxEventHook(IpxEventBlock* block);

// The far addresses inside IPX blocks: data and code registered here get a
// 32-bit segment:offset that the hook turns back into the object. 0 is null.
uint32_t FarAddress(void* data);
void* FarData(uint32_t address);
uint32_t FarCode(IpxCallback callback);
IpxCallback FarCallback(uint32_t address);

// Puts the network services where start-up, the event reader and the main
// loop call them.
void LinkNetwork();
