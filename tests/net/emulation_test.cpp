// What each kind of network answers, and the NetWare packets byte for byte.
#include <cstring>
#include <vector>

#include "tests/net/net_fixture.h"

namespace {

using NetDetection = NetFixture;

TEST_F(NetDetection, EveryNetworkChoiceGivesItsKind) {
  struct Case {
    const char* network;
    uint8_t kind;
    bool ipx;
    bool server;
    bool netbios;
  } cases[] = {
      {"none", kNoNetwork, false, false, false},
      {"netbios", kNetBiosOnly, false, false, true},
      {"netware", kNetWareOnly, true, true, false},
      {"netware+netbios", kNetWareNetBios, true, true, true},
      {"netware-nologin", kNoNetwork, true, true, false},
      {"redirector", kRedirectorOnly, false, false, false},
      {"redirector+int2a", kRedirectorInt2A, false, false, false},
      {"no such kind", kNoNetwork, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    EXPECT_TRUE(StartAs(c.network, "ANNE-PC", "anne"));
    EXPECT_EQ(Network.NetworkKind, c.kind);
    EXPECT_EQ(Network.IpxPresent, c.ipx);
    EXPECT_EQ(Network.IpxEntry != 0, c.ipx);
    EXPECT_EQ(Network.IpxHookAddress, &IpxEventHook);
    EXPECT_EQ(Network.ServerInfo.Length != 0, c.server);
    EXPECT_EQ(NetBiosPresent(), c.netbios);
  }
}

TEST_F(NetDetection, WithoutAUserNameTheMessageModeIsLeftAlone) {
  // Started without a name, the shell ends at once; its shutdown must not
  // put back a mode it never saved.
  struct Case {
    const char* network;
    uint8_t kind;
  } cases[] = {{"netware", kNoNetwork}, {"redirector+int2a", kRedirectorInt2A}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    Use(c.network, "ANNE-PC");
    net::BroadcastModeCall(1);
    net::SetMessageFlags(1);
    Shell.NetworkMode = true;
    EXPECT_FALSE(DetectNetwork());
    EXPECT_EQ(Network.NetworkKind, c.kind);
    RestoreMessageMode();
    uint8_t mode = c.kind == kNoNetwork ? net::BroadcastModeCall(4) : net::GetMessageFlags();
    EXPECT_EQ(mode, 1);
  }
}

TEST_F(NetDetection, TheBroadcastModeIsHeldWhileTheShellRunsAndThenRestored) {
  struct Case {
    const char* network;
    uint8_t during;
  } cases[] = {{"netware", 3}, {"netware-nologin", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    Use(c.network, "ANNE-PC");
    net::BroadcastModeCall(1);
    ASSERT_TRUE(StartAs(c.network, "ANNE-PC", "anne"));
    EXPECT_EQ(net::BroadcastModeCall(4), c.during);
    RestoreMessageMode();
    EXPECT_EQ(net::BroadcastModeCall(4), 1);
  }
}

TEST_F(NetDetection, TheMessageFlagsAreHeldWhileTheShellRunsAndThenRestored) {
  struct Case {
    uint8_t found;
    uint8_t during;  // bit 1 set, bit 0 taken over
  } cases[] = {{0x00, 0x02}, {0x01, 0x03}, {0xFD, 0x03}, {0xFC, 0x02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.found});
    Use("redirector+int2a", "ANNE-PC");
    net::SetMessageFlags(c.found);
    ASSERT_TRUE(StartAs("redirector+int2a", "ANNE-PC", "anne"));
    EXPECT_EQ(Network.SavedMessageMode, c.found);
    EXPECT_EQ(net::GetMessageFlags(), c.during);
    RestoreMessageMode();
    EXPECT_EQ(net::GetMessageFlags(), c.found);
  }
}

TEST_F(NetDetection, NoRedirectorBeforeDosThree) {
  Use("redirector+int2a", "ANNE-PC");
  Network.DosMajor = 2;
  EXPECT_FALSE(RedirectorPresent());
  Network.DosMajor = 3;
  EXPECT_TRUE(RedirectorPresent());
  EXPECT_TRUE(Int2APresent());
}

TEST_F(NetDetection, TheMachineNameComesFromTheHostVariable) {
  struct Case {
    const char* network;
    const char* machine;
    bool ok;
    const char* name;
    uint8_t number;
  } cases[] = {
      {"redirector", "anne-pc", true, "ANNE-PC", 1},
      {"netbios", "a-very-long-machine-name", true, "A-VERY-LONG-MAC", 1},
      {"none", "anne-pc", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    Use(c.network, c.machine);
    Text<16> name = "old";
    uint8_t number = 9;
    EXPECT_EQ(GetMachineName(name, number), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(name.view(), c.name);
    EXPECT_EQ(number, c.number);
  }
}

using NetWarePackets = NetFixture;

std::vector<uint8_t> Call(uint8_t ah, std::vector<uint8_t> request, uint16_t reply_length) {
  std::vector<uint8_t> reply(2 + reply_length + 8, 0xEE);  // 0xEE: beyond the announced room
  std::fill(reply.begin(), reply.begin() + 2 + reply_length, 0);
  reply[0] = static_cast<uint8_t>(reply_length);
  reply[1] = static_cast<uint8_t>(reply_length >> 8);
  net::NetWareCall(ah, request.data(), reply.data());
  return reply;
}

TEST_F(NetWarePackets, AccessLevelTellsTheShellAndTheLogin) {
  Use("netware-nologin", "ANNE-PC");
  std::vector<uint8_t> nobody = Call(0xE3, {1, 0, 0x46}, 5);
  EXPECT_EQ(std::vector<uint8_t>(nobody.begin(), nobody.begin() + 7),
            (std::vector<uint8_t>{5, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(nobody[7], 0xEE);
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "anne"));
  std::vector<uint8_t> anne = Call(0xE3, {1, 0, 0x46}, 5);
  uint32_t id = anne[3] << 24 | anne[4] << 16 | anne[5] << 8 | anne[6];
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, 0xFFFFFFFFu);
  Use("none", "ANNE-PC");
  std::vector<uint8_t> untouched = Call(0xE3, {1, 0, 0x46}, 5);
  EXPECT_EQ(std::vector<uint8_t>(untouched.begin(), untouched.begin() + 7),
            (std::vector<uint8_t>{5, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NetWarePackets, ConnectionNumbersOfAUser) {
  WriteSpool("CONNECT.TAB", "7 ANNE M1\n2 BOB M2\n150 ANNE M3\n");
  Use("netware", "ANNE-PC");
  std::vector<uint8_t> request = {51, 0, 0x15, 0x00, 0x01, 4, 'A', 'N', 'N', 'E'};
  request.resize(2 + 51, 0);
  std::vector<uint8_t> reply = Call(0xE3, request, 101);
  EXPECT_EQ(std::vector<uint8_t>(reply.begin(), reply.begin() + 6),
            (std::vector<uint8_t>{101, 0, 2, 7, 150, 0}));
  struct Case {
    uint8_t low, high;
    const char* name;
    uint8_t found;
  } cases[] = {
      {1, 100, "anne", 7}, {8, 200, "Anne", 150}, {1, 6, "anne", 0},
      {1, 255, "bob", 2},  {1, 255, "carol", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindUserConnection(c.low, c.high, c.name), c.found);
  }
}

TEST_F(NetWarePackets, ServerInformationArrivesHighByteFirstAndIsKeptInIntelOrder) {
  WriteSpool("CONNECT.TAB", "7 ANNE M1\n2 BOB M2\n");
  Use("netware", "ANNE-PC");
  std::vector<uint8_t> reply = Call(0xE3, {1, 0, 0x11}, 139);
  std::string name = spool_.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 2)), name);
  const uint8_t numbers[] = {3, 12, 0, 250, 0, 2, 0, 1, 0, 2, 1, 0, 2};
  EXPECT_EQ(std::memcmp(reply.data() + 2 + 48, numbers, sizeof numbers), 0);
  EXPECT_EQ(reply[2 + 139], 0xEE);
  const ServerInfoRecord& info = Network.ServerInfo;
  EXPECT_EQ(info.Length, 139);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.Data.data())), name);
  const uint8_t intel[] = {3, 12, 250, 0, 2, 0, 1, 0, 0, 2, 1, 2, 0};
  EXPECT_EQ(std::memcmp(info.Data.data() + kServerVersion, intel, sizeof intel), 0);
}

TEST_F(NetWarePackets, BroadcastToConnectionsAndBack) {
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "anne"));
  uint8_t mine = FindUserConnection(1, 255, "anne");
  ASSERT_NE(mine, 0);
  uint8_t absent = mine == 9 ? 10 : 9;
  std::string sixty(60, 'x');
  for (int i = 0; i < 60; ++i) sixty[i] = static_cast<char>('A' + i % 26);
  const uint8_t list[] = {2, mine, absent};
  std::array<uint8_t, 256> result = SendBroadcast(sixty, list);
  EXPECT_EQ(result[0], 2);
  EXPECT_EQ(result[1], 0x00);
  EXPECT_EQ(result[2], 0xFD) << "nobody has that connection";
  EXPECT_EQ(ReadBroadcast().view(), sixty.substr(0, 55));
  EXPECT_EQ(ReadBroadcast().view(), "") << "read once";
}

TEST_F(NetWarePackets, ABroadcastRequestIsTakenByItsLengths) {
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "anne"));
  uint8_t mine = FindUserConnection(1, 255, "anne");
  std::vector<uint8_t> request = {6, 0, 0x00, 1, mine, 2, 'H', 'i'};
  std::vector<uint8_t> reply = Call(0xE1, request, 382);
  EXPECT_EQ(std::vector<uint8_t>(reply.begin(), reply.begin() + 5),
            (std::vector<uint8_t>{0x7E, 0x01, 1, 0, 0}));
  std::vector<uint8_t> got = Call(0xE1, {1, 0, 0x01}, 56);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 6),
            (std::vector<uint8_t>{56, 0, 2, 'H', 'i', 0}));
  // A message length past the request's end is refused as a whole.
  std::vector<uint8_t> short_request = {6, 0, 0x00, 1, mine, 200, 'H', 'i'};
  std::vector<uint8_t> refused = Call(0xE1, short_request, 382);
  EXPECT_EQ(refused[2], 0);
  EXPECT_EQ(ReadBroadcast().view(), "");
}

TEST_F(NetWarePackets, AFullStationRefusesFurtherBroadcasts) {
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "anne"));
  uint8_t mine = FindUserConnection(1, 255, "anne");
  const uint8_t list[] = {1, mine};
  int accepted = 0;
  for (int i = 0; i < 101; ++i) accepted += SendBroadcast("note", list)[1] == 0 ? 1 : 0;
  EXPECT_EQ(accepted, 100);
  EXPECT_EQ(SendBroadcast("note", list)[1], 0xFC);
  EXPECT_EQ(ReadBroadcast().view(), "note");
  EXPECT_EQ(SendBroadcast("again", list)[1], 0x00);
}

TEST_F(NetWarePackets, AUserKeepsOneConnectionAtAMachineBetweenRuns) {
  WriteSpool("CONNECT.TAB", "1 BOB BOB-PC\n");
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "anne"));
  uint8_t first = FindUserConnection(1, 255, "anne");
  EXPECT_EQ(first, 2);
  // A broadcast while the shell is away running a task waits for its return.
  const uint8_t list[] = {1, first};
  EXPECT_EQ(SendBroadcast("while you were out", list)[1], 0x00);
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "ANNE"));
  EXPECT_EQ(FindUserConnection(1, 255, "anne"), first);
  EXPECT_EQ(ReadBroadcast().view(), "while you were out");
  ASSERT_TRUE(StartAs("netware", "OTHER-PC", "anne"));
  EXPECT_EQ(SpoolFile("CONNECT.TAB"), "1 BOB BOB-PC\n2 ANNE ANNE-PC\n3 ANNE OTHER-PC\n");
  EXPECT_EQ(FindUserConnection(1, 255, "anne"), 2) << "the first of her connections";
  EXPECT_EQ(FindUserConnection(3, 255, "anne"), 3);
  Use("netware", "ANNE-PC");
  EXPECT_FALSE(net::Login("two words"));
}

}  // namespace
