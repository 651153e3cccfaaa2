// The user's mail count and the five-second poll for mail and messages.
#include "files/net_services.h"
#include "platform/dos/dos.h"
#include "screen/draw_sound.h"
#include "screen/event_reader.h"
#include "shell/path_utils.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"

namespace {

constexpr std::string_view kDosNameMarks = "!#$%&'()-@^_`{}~";

// The user name comes from the command line and the network: only a plain
// DOS name may become a file name, so that it cannot reach past the mail
// directory ("..", "\", ":" and the like).
bool PlainDosName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && u < 0x80 && kDosNameMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

// The list boxes leave the process in whatever directory they show, so a
// mail directory named without its drive is taken from the home directory,
// where the shell started, and not from wherever the user last browsed.
PathText MailDirectory() {
  std::string_view dir = Settings.MailDir.view();
  std::string_view home = Shell.HomeDir.view();
  if (dir.size() >= 2 && dir[1] == ':') return dir;
  if (dir.empty() || dir[0] != '\\') return JoinPath(home, dir);
  PathText on_home_drive = home.substr(0, 2);
  on_home_drive += dir;
  return on_home_drive;
}

int16_t CountMail() {
  std::string_view user = Shell.UserName.view().substr(0, 8);
  if (!PlainDosName(user)) return 0;
  PathText list = JoinPath(MailDirectory().view(), std::string(user) + ".LST");
  uint16_t handle = 0;
  uint16_t rc = dos::Open(list.view(), dos::kSharedReadWrite, &handle);
  // Never a truncating create: another user may be writing the first
  // record of this list at the same moment.
  if (rc == dos::kFileNotFound) rc = dos::CreateNew(list.view(), 0, &handle);
  if (rc == dos::kFileExists) rc = dos::Open(list.view(), dos::kSharedReadWrite, &handle);
  if (rc != dos::kOk) return 0;
  uint32_t size = 0;
  rc = dos::FileSize(handle, &size);
  dos::Close(handle);
  if (rc != dos::kOk) return 0;
  uint32_t records = size / kMailRecordSize;
  return static_cast<int16_t>(records > 0x7FFF ? 0x7FFF : records);
}

void InitMailCount() {
  Network.MailCount = Shell.NetworkMode ? CountMail() : 0;
}

void PollMailAndMessages() {
  int16_t old = Network.MailCount;
  Text<80> previous = Network.LastMessage;
  Network.MailCount = CountMail();
  if (Network.MailCount != old && !Events.NoBlank && Hooks.DrawTitleBar != nullptr) {
    Hooks.DrawTitleBar();
  }
  // A message not yet shown is not overwritten before the user saw it: the
  // next one waits at the network (NetWare queues broadcasts, the message
  // functions keep the last message received) until this one was shown.
  bool shown = Network.LastMessage.empty();
  if (shown && (Network.NetworkKind == kNetWareOnly || Network.NetworkKind == kNetWareNetBios)) {
    Network.LastMessage = ReadBroadcast();
  } else if (shown && Network.NetworkKind == kRedirectorInt2A) {
    ReadLastMessage();
  }
  bool news = Network.MailCount > old || Network.LastMessage.view() != previous.view();
  if (Settings.Beep != 0 && news) {
    ErrorTone();
    ErrorTone();
  }
}
