// Setup: the settings in a few dialogs reached from one menu of buttons. The
// settings file is written when Setup ends, and the screen is drawn again in
// the colours and with the switches chosen.
#include <array>
#include <string>
#include <vector>

#include "features/colour_picker.h"
#include "features/dialog_parts.h"
#include "features/editor.h"
#include "features/passwords.h"
#include "features/prompts.h"
#include "features/screen_saver.h"
#include "features/setting_rows.h"
#include "features/settings_file.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr uint8_t kPgUp = 201;
constexpr uint8_t kPgDn = 209;
constexpr int16_t kNotEnoughMemory = -100;
// Shown for a command password that is set: it cannot be typed in an
// upper-case field, so the field still holding a star keeps the password.
constexpr std::string_view kSetMark = "************";

std::string_view SlotName(int slot) {
  return Svc().ColourSlotName ? Svc().ColourSlotName(slot) : std::string_view{};
}

// One slot at a time: its name, the swatches and a sample of the colour in
// effect; PgDn and PgUp step through the 31 slots.
void ColourSchemeDialog() {
  std::array<uint8_t, kColourSlots> colours = SettingsData().Colours;
  int slot = 0;
  for (;;) {
    OpenDialog(0, 40, 20);
    AddControl(ControlKind::Label, 0, 0, 1, 0, 2, 0, 1,
               "Slot " + std::to_string(slot + 1) + " of 31: " + std::string(SlotName(slot)));
    uint8_t first =
        AddSwatches(static_cast<uint8_t>(ControlKind::Swatch1), 4, 4, colours[slot] & 15);
    AddControl(ControlKind::FilledBar, 1, colours[slot], 0, 4, 11, 31, 2, "");
    uint8_t next =
        AddControl(ControlKind::PushButton, 0, 0, 0, 3, 14, 16, 2, "PgDn=Next Slot", 0, kPgDn);
    uint8_t back =
        AddControl(ControlKind::PushButton, 0, 0, 0, 21, 14, 16, 2, "PgUp=Last Slot", 0, kPgUp);
    uint8_t ok = AddOkCancel(40, 17);
    uint8_t result = RunDialog("Pick a colour for each slot; ENTER keeps them all", true);
    if (result != ok && result != next && result != back) return;
    colours[slot] = SwatchColour(static_cast<uint8_t>(ControlKind::Swatch1), first, colours[slot]);
    if (result == ok) break;
    slot = (slot + (result == next ? 1 : kColourSlots - 1)) % kColourSlots;
  }
  SettingsData().Colours = colours;
}

void PaletteDialog() {
  std::vector<SettingRow> rows;
  for (int i = 0; i < kPaletteEntries; ++i) {
    rows.push_back(
        NumberRow("Colour " + std::to_string(i) + " (0-63)", SettingsData().Palette[i], 0, 63));
  }
  if (RunSettingRows("The EGA colour behind each of the 16 colours", rows)) ApplyPalette();
}

void SwitchesDialog() {
  SettingsRecord& s = SettingsData();
  std::vector<SettingRow> rows = {SwitchRow("3-D look", s.ThreeD, 'l'),
                                  SwitchRow("Sound", s.Sound, 'S'),
                                  SwitchRow("Confirm tasks", s.Confirm, 'C'),
                                  SwitchRow("Show hot keys", s.SpeedKeys, 'h'),
                                  SwitchRow("Grid", s.Grid, 'G'),
                                  SwitchRow("Snap to grid", s.Snap, 'n'),
                                  SwitchRow("24-hour clock", s.MilitaryTime, 'u'),
                                  SwitchRow("European date", s.EuropeanDate, 'E'),
                                  SwitchRow("Keep time log", s.KeepLog, 'K'),
                                  SwitchRow("Backdrop", s.Backdrop, 'B'),
                                  SwitchRow("Centre backdrop", s.CenterImage, 'r'),
                                  SwitchRow("Beep", s.Beep, 'p'),
                                  SwitchRow("Pause printing", s.PrintPause, 'i')};
  RunSettingRows("Tick the switches to turn on", rows);
}

bool GuardedBySetting(CommandSlot slot) {
  switch (slot) {
    case CommandSlot::Load:
    case CommandSlot::Dos:
    case CommandSlot::File:
    case CommandSlot::Launch:
    case CommandSlot::Utility:
    case CommandSlot::Log:
    case CommandSlot::PhoneBook:
    case CommandSlot::Mail:
    case CommandSlot::Exit:
      return true;
    default:
      return false;
  }
}

// A typed password is stored as its hash; an emptied field removes it.
void StorePassword(SecretText& stored, std::string_view typed) {
  if (typed.find('*') != std::string_view::npos) return;
  if (typed.empty()) {
    stored = "";
    return;
  }
  SecretText hash;
  if (!HashPassword(Upper(typed), hash)) return ReportError(kNotEnoughMemory);
  stored = hash;
}

// One row per command: whether its button is shown (the menu-bar commands)
// and its password (those the settings file guards; Modify's is the menu's).
void CommandsDialog() {
  SettingsRecord& s = SettingsData();
  OpenDialog(0, 52, 35);
  std::array<uint8_t, kCommandRecords> shown{};
  std::array<uint8_t, kCommandRecords> password{};
  for (int i = 0; i < kCommandRecords; ++i) {
    const CommandRecord& record = s.Commands[i];
    int16_t y = static_cast<int16_t>(2 + 2 * i);
    AddControl(ControlKind::Label, 0, 0, 0, 2, y, 0, 2, kCommandLabels[i]);
    if (record.Label[0] != ' ') {
      shown[i] = AddControl(ControlKind::CheckBox, 0, 0, 0, 16, y, 10, 2, "Shown", record.Shown);
    }
    if (GuardedBySetting(static_cast<CommandSlot>(i))) {
      password[i] = AddControl(ControlKind::TextField, PasswordText::kCapacity, 1, 2, 30, y, 16, 2,
                               record.Password.empty() ? std::string_view{} : kSetMark);
    }
  }
  uint8_t ok = AddOkCancel(52, 31);
  DialogData().FocusControl = password[static_cast<int>(CommandSlot::Load)];
  if (RunDialog("Passwords: empty for none, stars keep the one set", true) != ok) return;
  for (int i = 0; i < kCommandRecords; ++i) {
    if (shown[i]) s.Commands[i].Shown = ControlState(shown[i]);
    if (password[i]) StorePassword(s.Commands[i].Password, ControlText(password[i]));
  }
}

void MouseScreenDialog() {
  SettingsRecord& s = SettingsData();
  LongText picture = s.BackdropFile;
  std::vector<SettingRow> rows = {NumberRow("Mouse speed (0-2)", s.MouseSpeed, 0, 2),
                                  NumberRow("Blank after minutes", s.Interval, 0, 60),
                                  NumberRow("Blanking kind (0-2)", s.ScreenBlankType, 0, 2),
                                  SwitchRow("Shuffle while blank", s.ScreenShuffle, 'h'),
                                  WordsRow("Backdrop", picture, PathText::kCapacity)};
  if (RunSettingRows("Mouse speed, screen blanking (0 minutes: never), the backdrop picture",
                     rows)) {
    s.BackdropFile = picture;
  }
}

void NewButtonsDialog() {
  SettingsRecord& s = SettingsData();
  LongText font = s.DefFontName;
  std::vector<SettingRow> rows = {NumberRow("Fill colour", s.DefFillCol, 0, 15),
                                  NumberRow("Text colour", s.DefTextCol, 0, 15),
                                  NumberRow("Line colour", s.DefLineCol, 0, 15),
                                  WordsRow("Font name", font, 4),
                                  NumberRow("Font size (1-10)", s.DefFontSize, 1, 10),
                                  NumberRow("Shape (0-4)", s.DefBtnShape, 0, 4),
                                  NumberRow("Alignment (0-2)", s.DefBtnAlign, 0, 2)};
  if (RunSettingRows("What a new button starts with", rows) && !font.empty()) {
    s.DefFontName = Upper(font);
  }
}

void NetworkDialog() {
  SettingsRecord& s = SettingsData();
  LongText mode = s.Mode;
  std::vector<SettingRow> rows = {SwitchRow("Watch the menu file", s.PollMenu, 'W'),
                                  SwitchRow("Check for mail", s.CheckMail, 'C'),
                                  NumberRow("Dialer port COM (1-4)", s.ComPort, 1, 4),
                                  WordsRow("Dial (0=tone)", mode, 40),
                                  NumberRow("Printer port LPT (1-3)", s.PrinterPort, 1, 3)};
  if (RunSettingRows("Menu polling, the dialer and the printer", rows)) s.Mode = mode;
}

struct SetupEntry {
  const char* caption;
  char letter;  // underlined, and Alt with it opens the dialog
  void (*open)();
};

constexpr std::array<SetupEntry, 7> kSetupEntries = {{{"Colours", 'C', ColourSchemeDialog},
                                                      {"Palette", 'P', PaletteDialog},
                                                      {"Switches", 'S', SwitchesDialog},
                                                      {"Commands", 'm', CommandsDialog},
                                                      {"Mouse and Screen", 'o', MouseScreenDialog},
                                                      {"New Buttons", 'N', NewButtonsDialog},
                                                      {"Network and Ports", 'w', NetworkDialog}}};

// The picture is read at start-up only when the backdrop is on: one turned
// on, renamed or to be matched to a new palette here is read again now, and
// a picture that cannot be shown is reported while the user is here.
void ShowBackdropChange(const SettingsRecord& before) {
  const SettingsRecord& s = SettingsData();
  bool changed = before.Backdrop != s.Backdrop ||
                 before.BackdropFile.view() != s.BackdropFile.view() || before.Palette != s.Palette;
  if (!changed || !s.Backdrop) return;
  FreeBackdropOp();
  ReportError(LoadBackdropFile(s.BackdropFile.view()));
  CloseDialog();
}

}  // namespace

void ModifySetup() {
  const SettingsRecord before = SettingsData();
  for (;;) {
    OpenDialog(0, 30, 28);
    for (size_t i = 0; i < kSetupEntries.size(); ++i) {
      const SetupEntry& e = kSetupEntries[i];
      AddControl(ControlKind::PushButton, 0, 0, 0, 4, static_cast<int16_t>(2 + 3 * i), 22, 2,
                 e.caption, 0, AltKey(e.letter), static_cast<uint8_t>(e.letter));
    }
    uint8_t done =
        AddControl(ControlKind::PushButton, 1, 15, 0, 9, 23, 12, 2, "ESC=Done", 0, kEscKey);
    uint8_t result = RunDialog("Choose the settings to change", true);
    if (result == 0 || result == done) break;
    kSetupEntries[result - 1].open();
    // The chosen dialog and this menu beneath it go before the menu is
    // shown again, or what lay outside the menu would stay on the screen.
    CloseDialog();
  }
  CloseDialog();
  ShowBackdropChange(before);
  SaveSettings();
  RepaintScreen();
}

}  // namespace features
