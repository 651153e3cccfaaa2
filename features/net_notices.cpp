#include "features/net_notices.h"

#include <array>
#include <string>
#include <vector>

#include "features/services.h"
#include "features/shell_api.h"
#include "files/net_services.h"

namespace features {

namespace {

constexpr std::string_view kFrom = "From ";
constexpr std::string_view kFromEnd = ": ";
// What one NetWare broadcast carries, the sender's name included.
constexpr size_t kBroadcastBytes = 55;

// Each box is closed once answered, so that the menu under it is drawn
// again and the menu bar takes clicks.
bool Input(std::string_view prompt, PathText& value) {
  return Prompt(prompt, value) && !value.empty();
}

bool NetWare(uint8_t kind) {
  return kind == kNetWareOnly || kind == kNetWareNetBios;
}

// A broadcast carries no sender of its own: the text names it, so that it
// can be answered.
std::string Signed(std::string_view text) {
  const ShellState* shell = Svc().shell;
  if (shell == nullptr || shell->UserName.empty()) return std::string(text);
  return std::string(kFrom) + shell->UserName.str() + std::string(kFromEnd) + std::string(text);
}

// A text the broadcast would cut is not sent; the user is told how much fits.
bool FitsBroadcast(std::string_view text) {
  size_t room = kBroadcastBytes - (Signed(text).size() - text.size());
  if (text.size() <= room) return true;
  Tell("A message to a user holds at most " + std::to_string(room) + " characters.");
  return false;
}

// Every connection of the user numbered LOW to HIGH, in any order. The call
// names only the first one in a range, so each answer splits the rest.
void Connections(std::string_view user, uint8_t low, uint8_t high, std::vector<uint8_t>& found) {
  uint8_t n = Svc().FindUserConnection(low, high, user);
  if (n == 0 || n < low || n > high) return;
  found.push_back(n);
  if (n > low) Connections(user, low, static_cast<uint8_t>(n - 1), found);
  if (n < high) Connections(user, static_cast<uint8_t>(n + 1), high, found);
}

// A user keeps a connection at each machine used, and may sit at any of
// them: the broadcast goes to all. True when it reached one.
bool Broadcast(std::string_view user, std::string_view text) {
  const ShellServices& s = Svc();
  if (s.FindUserConnection == nullptr || s.SendBroadcast == nullptr) return false;
  std::vector<uint8_t> list = {0};
  Connections(user, 1, 255, list);
  list[0] = static_cast<uint8_t>(list.size() - 1);
  std::array<uint8_t, 256> results = s.SendBroadcast(Signed(text), list.data());
  for (size_t i = 1; i < list.size(); ++i) {
    if (results[i] == 0) return true;
  }
  return false;
}

uint8_t Kind() {
  const NetworkState* network = Svc().network;
  return network != nullptr ? network->NetworkKind : kNoNetwork;
}

// The sender a broadcast names at its start, cut off the text.
Text<16> SenderOf(Text<80>& message) {
  std::string_view text = message.view();
  size_t end = text.find(kFromEnd);
  if (!text.starts_with(kFrom) || end == std::string_view::npos || end == kFrom.size()) return "";
  Text<16> sender = text.substr(kFrom.size(), end - kFrom.size());
  message = text.substr(end + kFromEnd.size());
  return sender;
}

void OfferReply(std::string_view sender) {
  const ShellServices& s = Svc();
  if (s.SendMessage == nullptr) return;
  std::string to = "Reply to " + std::string(sender);
  if (!Confirm(to + "?")) return;
  PathText reply;
  if (!Input(to + ":", reply)) return;
  if (!NetWare(Kind())) {
    s.SendMessage(sender, reply.view());
  } else if (!FitsBroadcast(reply.view())) {
    return;
  } else if (!Broadcast(sender, reply.view())) {
    Tell("The message could not be delivered to " + std::string(sender) + ".");
  }
}

}  // namespace

void SendNetworkMessage() {
  const ShellServices& s = Svc();
  uint8_t kind = Kind();
  if (!NetWare(kind) && kind != kRedirectorInt2A) {
    Tell("Messages cannot be sent on this network.");
    return;
  }
  PathText to;
  if (!Input(NetWare(kind) ? "Send to user:" : "Send to machine:", to)) return;
  PathText text;
  if (!Input("Message:", text)) return;
  if (NetWare(kind)) {
    if (!FitsBroadcast(text.view())) return;
    if (!Broadcast(to.view(), text.view())) {
      Tell("The message could not be delivered to " + to.str() + ".");
      return;
    }
  } else if (s.SendMessage != nullptr) {
    s.SendMessage(to.view(), text.view());
  }
  Tell("Message sent to " + to.str() + ".");
}

void ShowNetworkMessage() {
  NetworkState* network = Svc().network;
  if (network == nullptr || network->LastMessage.empty()) return;
  Text<80> message = network->LastMessage;
  Text<16> sender = network->LastSender;
  if (NetWare(network->NetworkKind)) sender = SenderOf(message);
  // Emptied first: the poll goes on while the box is up, and what it brings
  // meanwhile is the next message, not this one again.
  network->LastMessage = "";
  if (sender.empty()) {
    Tell("Message: " + message.str());
    return;
  }
  Tell("Message from " + sender.str() + ": " + message.str());
  OfferReply(sender.view());
}

void MailWaitingNotice() {
  const NetworkState* network = Svc().network;
  if (network == nullptr || network->MailCount <= 0) return;
  int count = network->MailCount;
  Tell("You have " + std::to_string(count) + (count == 1 ? " mail message" : " mail messages") +
       " waiting.");
}

}  // namespace features
