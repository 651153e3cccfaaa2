// The button dialog of Add and Edit: every field of a button in one dialog.
// The colour buttons open the swatch picker and come back to the dialog with
// what was typed so far, so the dialog is built again from a draft each time.
#include <array>
#include <string>

#include "features/colour_picker.h"
#include "features/dialog_parts.h"
#include "features/editor.h"
#include "features/prompts.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr int16_t kWidth = 66;
constexpr int16_t kHeight = 37;
constexpr int kShapeCount = 5;

// Control numbers, in the order BuildDialog adds them.
enum : uint8_t {
  kProgram = 2,
  kPageJump = 3,
  kTitle = 5,
  kHotKey = 7,
  kPassword = 9,
  kAskPassword = 10,
  kDirectory = 12,
  kCommands = 14,
  kPause = 15,
  kTarget = 17,
  kFirstShape = 19,
  kFontName = 25,
  kFontSize = 27,
  kAlign = 29,
  kFillButton = 30,
  kLineButton = 32,
  kTextButton = 34,
  kBrowse = 36,
  kOk = 37,
  kCancel = 38,
};

std::string Number(int value) {
  return std::to_string(value);
}

int NumberOr(std::string_view text, int fallback) {
  int value = fallback;
  return ParseNumber(text, value) ? value : fallback;
}

void Label(int16_t x, int16_t y, std::string_view text) {
  AddControl(ControlKind::Label, 0, 0, 0, x, y, 0, 2, text);
}

void Field(int16_t x, int16_t y, int16_t w, int16_t length, int16_t filter, std::string_view text) {
  AddControl(ControlKind::TextField, length, 1, filter, x, y, w, 2, text);
}

void ColourButton(int16_t x, std::string_view caption, uint8_t key, uint8_t colour) {
  AddControl(ControlKind::PushButton, 0, 0, 0, x, 27, 14, 2, caption, 0, key,
             static_cast<uint8_t>(caption[0]));
  AddControl(ControlKind::FilledBar, 1, colour, 0, static_cast<int16_t>(x + 15), 27, 3, 2, "");
}

void BuildDialog(const MenuItem& m) {
  bool jump = m.Kind == static_cast<uint8_t>(ItemKind::PageJump);
  OpenDialog(kTitle, kWidth, kHeight);
  Label(2, 2, "Kind:");
  AddControl(ControlKind::Option1, 0, 0, 0, 14, 2, 12, 2, "Program", !jump, AltKey('R'), 'r');
  AddControl(ControlKind::Option1, 0, 0, 0, 28, 2, 12, 2, "Page Jump", jump, AltKey('J'), 'J');
  Label(2, 5, "Title:");
  Field(14, 5, 50, 70, 0, m.Title);
  Label(2, 8, "Hot Key:");
  Field(14, 8, 5, 1, 0, m.HotKey ? std::string(1, static_cast<char>(m.HotKey)) : "");
  Label(22, 8, "Password:");
  Field(33, 8, 16, 12, 2, m.Password);
  AddControl(ControlKind::CheckBox, 0, 0, 0, 51, 8, 12, 2, "Ask it", m.AskItemPassword, AltKey('A'),
             'A');
  Label(2, 11, "Directory:");
  Field(14, 11, 40, 70, 0, m.Directory);
  Label(2, 14, "Commands:");
  Field(14, 14, 50, 70, 0, m.Commands);
  AddControl(ControlKind::CheckBox, 0, 0, 0, 2, 17, 24, 2, "Pause after it", !jump && m.Param == 1,
             AltKey('U'), 'u');
  Label(30, 17, "Target Page (-1 = back):");
  Field(56, 17, 6, 2, 1, jump ? Number(m.Param) : "");
  Label(2, 20, "Shape:");
  // Numbered as DEFBTNSHAPE and Setup's new-button shape number them.
  for (int i = 0; i < kShapeCount; ++i) {
    AddControl(ControlKind::Option2, 0, 0, 0, static_cast<int16_t>(14 + 6 * i), 20, 4, 2, Number(i),
               m.Shape == i);
  }
  Label(2, 23, "Font:");
  Field(14, 23, 8, 4, 4, m.FontName);
  Label(24, 23, "Size:");
  Field(30, 23, 5, 2, 1, Number(m.FontSize));
  Label(37, 23, "Align (0-2):");
  Field(50, 23, 4, 1, 1, Number(m.TextAlign));
  ColourButton(2, "Fill Colour", AltKey('F'), m.FillColour);
  ColourButton(22, "Line Colour", AltKey('L'), m.LineColour);
  ColourButton(42, "Text Colour", AltKey('T'), m.TextColour);
  AddControl(ControlKind::PushButton, 0, 0, 0, 55, 11, 9, 2, "Browse", 0, AltKey('B'), 'B');
  AddOkCancel(kWidth, 33);
}

uint8_t Byte(uint8_t control, int low, int high, uint8_t fallback) {
  int value = NumberOr(ControlText(control), fallback);
  return static_cast<uint8_t>(value < low || value > high ? fallback : value);
}

// What the dialog shows, back into the draft. The target page is checked
// by the caller.
void ReadDialog(MenuItem& m) {
  bool jump = ControlState(kPageJump);
  m.Kind = static_cast<uint8_t>(jump ? ItemKind::PageJump : ItemKind::Program);
  m.Title = ControlText(kTitle);
  std::string_view key = ControlText(kHotKey);
  m.HotKey = key.empty() || key[0] == ' ' ? 0 : static_cast<uint8_t>(Upper(key)[0]);
  m.Password = ControlText(kPassword);
  m.AskItemPassword = ControlState(kAskPassword);
  m.Directory = ControlText(kDirectory);
  m.Commands = ControlText(kCommands);
  m.Param = static_cast<int16_t>(jump ? NumberOr(ControlText(kTarget), 0)
                                      : (ControlState(kPause) ? 1 : 0));
  for (int i = 0; i < kShapeCount; ++i) {
    if (ControlState(static_cast<uint8_t>(kFirstShape + i))) m.Shape = static_cast<uint8_t>(i);
  }
  if (!ControlText(kFontName).empty()) m.FontName = Upper(ControlText(kFontName));
  m.FontSize = Byte(kFontSize, 1, 10, m.FontSize);
  m.TextAlign = Byte(kAlign, 0, 2, m.TextAlign);
}

// The program is chosen in the file dialog: its directory becomes the
// button's and its name the command.
void BrowseProgram(MenuItem& m) {
  if (!Svc().BrowseDialog) return;
  PathText mask = "*.*";
  PathText path;
  PathText name;
  if (Svc().BrowseDialog("Choose the program", mask, path, name, false, false) && !name.empty()) {
    m.Directory = path;
    m.Commands = name;
  }
  // The file dialog is larger than this one: both go before this one is
  // shown again, or the rim of the file dialog would stay on the screen.
  CloseDialog();
}

bool TargetValid(const MenuItem& m) {
  return m.Kind != static_cast<uint8_t>(ItemKind::PageJump) || m.Param == -1 ||
         (m.Param >= 1 && m.Param <= kPageCount);
}

bool FieldInRange(uint8_t control, int low, int high) {
  int value = 0;
  return ParseNumber(ControlText(control), value) && value >= low && value <= high;
}

// Why the dialog's values cannot be kept, or null when they can: a value
// the button cannot take is named, not silently replaced.
const char* Refusal(const MenuItem& m) {
  if (!TargetValid(m)) return "The target page must be 1 to 40, or -1 for the page before.";
  if (!FieldInRange(kFontSize, 1, 10)) return "The font size must be 1 to 10.";
  if (!FieldInRange(kAlign, 0, 2))
    return "The alignment must be 0 (left), 1 (centre) or 2 (right).";
  return nullptr;
}

}  // namespace

MenuItem DefaultButton() {
  const SettingsRecord& s = SettingsData();
  MenuItem m;
  m.Kind = static_cast<uint8_t>(ItemKind::Program);
  m.Shape = s.DefBtnShape < kShapeCount ? s.DefBtnShape : 0;
  m.FillColour = s.DefFillCol;
  m.LineColour = s.DefLineCol;
  m.TextColour = s.DefTextCol;
  m.FontName = s.DefFontName.empty() ? Text<8>("LITT") : s.DefFontName;
  m.FontSize = s.DefFontSize;
  m.TextAlign = s.DefBtnAlign;
  return m;
}

bool EditButton(MenuItem& item, std::string_view heading) {
  MenuItem draft = item;
  for (;;) {
    BuildDialog(draft);
    uint8_t result = RunDialog(std::string(heading) + ": ENTER to keep it, ESC to cancel", true);
    if (result == 0 || result == kCancel) return false;
    ReadDialog(draft);
    if (result == kFillButton) PickColour("Fill colour of the button", draft.FillColour);
    if (result == kLineButton) PickColour("Line colour of the button", draft.LineColour);
    if (result == kTextButton) PickColour("Text colour of the button", draft.TextColour);
    if (result == kBrowse) BrowseProgram(draft);
    if (result != kOk) continue;
    const char* refusal = Refusal(draft);
    if (refusal == nullptr) break;
    MessageBox(refusal);
  }
  item = draft;
  return true;
}

}  // namespace features
