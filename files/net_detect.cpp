// Which network answers, and the message mode held while the shell runs.
#include <cstring>

#include "files/net_services.h"
#include "platform/dos/dos.h"
#include "platform/net/net.h"
#include "shell/shell_state.h"

NetworkState Network;

namespace {

constexpr uint8_t kGetBroadcastMode = 0x04;
constexpr uint8_t kHoldBroadcasts = 0x03;

uint8_t MessageMode() {
  return net::BroadcastModeCall(kGetBroadcastMode);
}

bool NetWareKind() {
  return Network.NetworkKind == kNetWareOnly || Network.NetworkKind == kNetWareNetBios;
}

// The file server call; the four numbers the server sends high byte first
// are kept in Intel order.
void ReadServerInfo() {
  const uint8_t request[3] = {1, 0, 0x11};
  uint8_t reply[2 + kServerInfoBytes] = {kServerInfoBytes, 0};
  net::NetWareCall(0xE3, request, reply);
  ServerInfoRecord& info = Network.ServerInfo;
  info.Length = static_cast<uint16_t>(reply[0] | reply[1] << 8);
  std::memcpy(info.Data.data(), reply + 2, kServerInfoBytes);
  for (int at : {kServerMaxConnections, kServerConnectionsInUse, kServerMaxVolumes,
                 kServerPeakConnections}) {
    std::swap(info.Data[at], info.Data[at + 1]);
  }
}

}  // namespace

void ResetNetworkState() {
  Network = NetworkState{};
}

void NetworkStartup() {
  net::IpxAnswer ipx = net::IpxInstallCheck();
  Network.IpxPresent = ipx.al == 0xFF;
  Network.IpxEntry = Network.IpxPresent ? ipx.entry : 0;
  Network.IpxHookAddress = IpxEventHook;
  bool logged_in = false;
  Network.ServerInfo = ServerInfoRecord{};
  if (NetWareAccess(logged_in)) ReadServerInfo();
}

void ReadDosVersion() {
  dos::Version version = dos::DosVersion();
  Network.DosMajor = version.major;
  Network.DosMinor = version.minor;
}

void InitNetworkState() {
  Network.NetworkKind = kNoNetwork;
  Network.LastMessage = "";
  Network.LastSender = "";
}

bool NetWareAccess(bool& logged_in) {
  const uint8_t request[3] = {1, 0, 0x46};
  uint8_t reply[7] = {5, 0};
  uint8_t al = net::NetWareCall(0xE3, request, reply);
  uint32_t id = static_cast<uint32_t>(reply[3]) << 24 | reply[4] << 16 | reply[5] << 8 | reply[6];
  bool present = al == 0 && id != 0;
  logged_in = present && id != 0xFFFFFFFFu;
  return present;
}

bool NetBiosPresent() {
  uint16_t segment = net::NetBiosVectorSegment();
  if (segment == 0 || segment == 0xF000) return false;
  uint8_t block[64] = {0x7F};
  net::NetBiosCall(block);
  return block[1] == 0x03;
}

bool RedirectorPresent() {
  return Network.DosMajor >= 3 && net::RedirectorCheck() != 0;
}

bool Int2APresent() {
  return net::Int2ACheck() != 0;
}

bool DetectNetwork() {
  // On the real network the user logged in before starting the shell; the
  // emulation does it here, under the shell's user name.
  net::Login(Shell.UserName.view());
  bool netbios = NetBiosPresent();
  bool logged_in = false;
  if (NetWareAccess(logged_in)) {
    Network.NetworkKind = !logged_in ? kNoNetwork : netbios ? kNetWareNetBios : kNetWareOnly;
  } else if (RedirectorPresent()) {
    Network.NetworkKind = Int2APresent() ? kRedirectorInt2A : kRedirectorOnly;
  } else {
    Network.NetworkKind = netbios ? kNetBiosOnly : kNoNetwork;
  }
  if (Shell.UserName.empty()) return false;
  if (NetWareKind()) {
    Network.SavedMessageMode = MessageMode();
    net::BroadcastModeCall(kHoldBroadcasts);
  } else if (Network.NetworkKind == kRedirectorInt2A) {
    Network.SavedMessageMode = net::GetMessageFlags();
    ClearPendingMessage();
  }
  return true;
}

// Without a user name the mode was never saved, so there is nothing to put
// back: writing the empty saved value would switch the network's own off.
void RestoreMessageMode() {
  if (!Shell.NetworkMode || Shell.UserName.empty()) return;
  if (NetWareKind()) {
    net::BroadcastModeCall(Network.SavedMessageMode);
  } else if (Network.NetworkKind == kRedirectorInt2A) {
    net::SetMessageFlags(Network.SavedMessageMode);
  }
}
