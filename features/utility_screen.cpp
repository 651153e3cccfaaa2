// Utility: a choice of the utilities, the setup and, in network mode, a
// message to another user; the function keys of the utilities; the
// reminder at a fresh start; and what the utility screens share.
#include <array>
#include <string>

#include "features/editor.h"
#include "features/mail_screens.h"
#include "features/net_notices.h"
#include "features/prompts.h"
#include "features/shell_api.h"
#include "features/utility.h"

namespace features {

namespace {

constexpr uint8_t kEsc = 27;
constexpr int16_t kFileNotFound = 2;

struct UtilityEntry {
  const char* caption;
  uint8_t key;     // Alt+letter
  uint8_t letter;  // underlined
  void (*open)();
  bool network_only;
};

// Sent the network's way: a NetWare broadcast to the user's connection, or
// the redirector's message to a machine.
void SendMessageScreen() {
  SendNetworkMessage();
  CloseDialog();
}

void SetupScreen() {
  ModifySetup();
}

constexpr std::array<UtilityEntry, 6> kEntries = {{
    {"Time Log", 148, 'T', TimeLogScreen, false},
    {"Calendar", 174, 'C', CalendarScreen, false},
    {"Phone Book", 153, 'P', PhoneBookScreen, false},
    {"Setup", 159, 'S', SetupScreen, false},
    {"Send Message", 177, 'n', SendMessageScreen, true},
    {"Mail", 178, 'M', MailEntry, true},
}};

bool Offered(const UtilityEntry& entry) {
  return !entry.network_only || (ShellData().NetworkMode && Svc().SendMessage);
}

// The entry the user chose; nullptr for Done.
const UtilityEntry* ChooseUtility() {
  std::array<const UtilityEntry*, kEntries.size() + 1> by_control{};
  int16_t offered = 0;
  for (const UtilityEntry& e : kEntries) offered = static_cast<int16_t>(offered + Offered(e));
  OpenDialog(0, 30, static_cast<int16_t>(3 * offered + 7));
  int16_t y = 2;
  for (const UtilityEntry& e : kEntries) {
    if (!Offered(e)) continue;
    uint8_t number =
        AddControl(ControlKind::PushButton, 0, 0, 0, 4, y, 22, 2, e.caption, 0, e.key, e.letter);
    if (number < by_control.size()) by_control[number] = &e;
    y = static_cast<int16_t>(y + 3);
  }
  AddControl(ControlKind::PushButton, 1, 15, 0, 9, static_cast<int16_t>(y + 1), 12, 2, "ESC=Done",
             0, kEsc);
  uint8_t chosen = RunDialog("Choose a utility", true);
  CloseDialog();
  return chosen < by_control.size() ? by_control[chosen] : nullptr;
}

}  // namespace

void UtilityScreen() {
  for (;;) {
    const UtilityEntry* entry = ChooseUtility();
    if (entry == nullptr) break;
    entry->open();
  }
  RepaintScreen();
}

uint8_t ScreenCommand(uint8_t kind, uint8_t code, std::span<const ScreenKey> keys,
                      uint8_t last_command) {
  if (kind == 0) return last_command;
  if (kind == kEventCommand) return code;
  if (kind != kEventKey) return 0;
  uint8_t key = EventData().LastKey;
  if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 32);
  for (const ScreenKey& entry : keys) {
    if (entry.key == key) return entry.command;
  }
  return 0;
}

PathText DataFile(std::string_view setting, std::string_view default_name) {
  return setting.empty() ? Join(ShellData().DataDir, default_name) : PathText(setting);
}

bool ReadOptionalFile(std::string_view dos_path, std::string& contents) {
  contents.clear();
  int16_t status = Svc().ReadWholeFile ? Svc().ReadWholeFile(dos_path, contents) : kFileNotFound;
  if (status == kFileNotFound) {
    contents.clear();
    return true;
  }
  ReportError(status);
  return status == 0;
}

bool WriteUserFile(std::string_view dos_path, std::string_view contents) {
  int16_t status = Svc().ReplaceFile ? Svc().ReplaceFile(dos_path, contents) : 5;
  ReportError(status);
  return status == 0;
}

bool CommandUnlocked(CommandSlot slot, std::string_view caption) {
  return AskPassword(caption, 1, CommandOf(SettingsData(), slot).Password.view(), 0, 1);
}

bool HoldBlanking() {
  bool saved = EventData().NoBlank;
  EventData().NoBlank = true;
  return saved;
}

void ReleaseBlanking(bool saved) {
  EventData().NoBlank = saved;
}

void UseUtilityScreens(FeatureOperations& o) {
  o.UtilityScreen = KeepingMark<UtilityScreen>;
  o.FeatureKeyF3 = KeepingMark<CalendarScreen>;
  o.FeatureKeyF6 = KeepingMark<PhoneBookScreen>;
  o.FeatureKeyF8 = KeepingMark<TimeLogScreen>;
  o.FreshStartHook = FreshStartHook;
}

}  // namespace features
