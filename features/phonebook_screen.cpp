// The phone book (mode 9, Print and Done): the entries in a list over the
// menu area, one chosen; ENTER dials it through the modem dialer on the
// port of COMPORT, by tone or pulse as MODE says; INS adds an entry, F2
// edits the chosen one, DEL deletes it, a click or the arrows choose one,
// and a letter finds the next name that begins with it.
#include <algorithm>
#include <array>
#include <string>

#include "features/phonebook_entries.h"
#include "features/screens_frame.h"
#include "features/shell_api.h"
#include "features/utility.h"
#include "screen/colour_scheme.h"

namespace features {

namespace {

constexpr uint8_t kPhoneMode = 9;
enum : uint8_t {
  kPrint = 1,
  kDone = 2,
  kDial,
  kAdd,
  kEdit,
  kDelete,
  kUp,
  kDown,
  kPgUp,
  kPgDn,
  kFirst,
  kLast
};
constexpr std::array<ScreenKey, 13> kKeys = {{{153, kPrint},
                                              {160, kDone},
                                              {27, kDone},
                                              {13, kDial},
                                              {210, kAdd},
                                              {188, kEdit},
                                              {211, kDelete},
                                              {200, kUp},
                                              {208, kDown},
                                              {201, kPgUp},
                                              {209, kPgDn},
                                              {199, kFirst},
                                              {207, kLast}}};
constexpr int16_t kRowPx = 14, kHelpPx = 20, kNumberColumn = 46;

struct PhoneView {
  PhoneBook book;
  PathText file;
  int chosen = 0;
  int top = 0;
};

int Rows() {
  return (ScreenData().MenuArea.h + 1 - kHelpPx - 4) / kRowPx;
}

bool LoadBook(PhoneView& view) {
  std::string contents;
  view.file = DataFile(SettingsData().PhoneFile.view(), "TW.PHN");
  if (!ReadOptionalFile(view.file, contents)) return false;
  view.book = ParsePhoneBook(contents);
  return true;
}

void StoreBook(PhoneView& view) {
  if (!WriteUserFile(view.file, FormatPhoneBook(view.book))) LoadBook(view);
}

std::string RowText(const PhoneEntry& e) {
  std::string row = e.name.str();
  row.resize(kNumberColumn, ' ');
  return row + e.number.str();
}

void Paint(PhoneView& view) {
  if (!Svc().FillBox || !Svc().WriteText) return;
  const Rect& a = ScreenData().MenuArea;
  int count = static_cast<int>(view.book.entries.size());
  view.chosen = std::clamp(view.chosen, 0, std::max(count - 1, 0));
  view.top = std::clamp(view.top, std::max(view.chosen - Rows() + 1, 0), view.chosen);
  auto colour = [](Slot slot) { return SchemeSlot(static_cast<int>(slot)); };
  Svc().FillBox(a.x, a.y, static_cast<int16_t>(a.w + 1), static_cast<int16_t>(a.h + 1),
                colour(Slot::ListBoxInterior));
  for (int row = 0; row < Rows() && view.top + row < count; ++row) {
    int index = view.top + row;
    bool chosen = index == view.chosen;
    int16_t y = static_cast<int16_t>(a.y + 2 + row * kRowPx);
    if (chosen) {
      Svc().FillBox(a.x, y, static_cast<int16_t>(a.w + 1), kRowPx, colour(Slot::ListBoxTitleBar));
    }
    Svc().WriteText(static_cast<int16_t>(a.x + 8), static_cast<int16_t>(y + kRowPx / 2),
                    colour(chosen ? Slot::ListBoxTitleText : Slot::ListBoxText),
                    RowText(view.book.entries[static_cast<size_t>(index)]));
  }
  if (count == 0) {
    Svc().WriteText(static_cast<int16_t>(a.x + 8), static_cast<int16_t>(a.y + 2 + kRowPx / 2),
                    colour(Slot::ListBoxText), "The phone book is empty: INS adds an entry.");
  }
  Svc().WriteText(static_cast<int16_t>(a.x + 8), static_cast<int16_t>(a.y + a.h - kHelpPx / 2),
                  colour(Slot::ListBoxText),
                  "ENTER=Dial  INS=Add  F2=Edit  DEL=Delete  A-Z=Find  ESC=Done");
}

// Name and number in two boxes; false when either was cancelled or empty.
bool AskEntry(PhoneView& view, PhoneEntry& entry) {
  PathText name(entry.name.view()), number(entry.number.view());
  bool given = InputBox("Name:", name) && InputBox("Number to dial:", number);
  CloseDialog();
  if (!given) return false;
  PhoneEntry typed{name, number};
  bool fits = name.size() <= PhoneName::kCapacity && number.size() <= PhoneNumber::kCapacity;
  if (!fits || !IsPhoneEntry(typed)) {
    Paint(view);  // the boxes just closed leave their frames behind otherwise
    Tell(fits ? "An entry needs both a name and a number."
              : "A name or a number holds at most " + std::to_string(PhoneName::kCapacity) +
                    " characters.");
    return false;
  }
  entry = typed;
  return true;
}

void AddEntry(PhoneView& view) {
  PhoneEntry entry;
  if (!AskEntry(view, entry)) return;
  view.chosen = static_cast<int>(InsertPhoneEntry(view.book, entry));
  StoreBook(view);
}

void EditEntry(PhoneView& view) {
  if (view.book.entries.empty()) return;
  auto at = view.book.entries.begin() + view.chosen;
  PhoneEntry entry = *at;
  if (!AskEntry(view, entry)) return;
  view.book.entries.erase(at);
  view.chosen = static_cast<int>(InsertPhoneEntry(view.book, entry));
  StoreBook(view);
}

void DeleteEntry(PhoneView& view) {
  if (view.book.entries.empty()) return;
  auto at = view.book.entries.begin() + view.chosen;
  if (AskYesNo("Delete " + at->name.str() + " from the phone book?")) {
    view.book.entries.erase(at);
    StoreBook(view);
  }
  CloseDialog();
}

void DialEntry(const PhoneView& view) {
  if (view.book.entries.empty()) return;
  const PhoneEntry& e = view.book.entries[static_cast<size_t>(view.chosen)];
  uint8_t port = SettingsData().ComPort;
  if (!Svc().DialNumber) {
    MessageBox("There is no modem dialer in this shell.");
  } else if (port < 1 || port > 4) {
    MessageBox("The dialer's port must be COM1 to COM4 - check Setup!");
  } else {
    Svc().DialNumber(e.name.view(), e.number.view(), static_cast<uint8_t>(port - 1),
                     DialTone(SettingsData().Mode.view()));
  }
  CloseDialog();
}

void RunCommand(PhoneView& view, uint8_t command) {
  int page = std::max(Rows() - 1, 1);
  switch (command) {
    case kPrint:
      return PrintText(FormatPhoneBook(PhoneBook{view.book.entries, {}}));
    case kDial:
      return DialEntry(view);
    case kAdd:
      return AddEntry(view);
    case kEdit:
      return EditEntry(view);
    case kDelete:
      return DeleteEntry(view);
    case kUp:
    case kDown:
      view.chosen += command == kUp ? -1 : 1;
      return;
    case kPgUp:
    case kPgDn:
      view.chosen += command == kPgUp ? -page : page;
      return;
    case kFirst:
    case kLast:
      // Painting keeps the choice within the book.
      view.chosen = command == kFirst ? 0 : static_cast<int>(view.book.entries.size());
      return;
    default:
      return;
  }
}

// A click on a row chooses its entry.
void ChooseAtPointer(PhoneView& view) {
  const Rect& a = ScreenData().MenuArea;
  int row = (EventData().EventY - a.y - 2) / kRowPx;
  int index = view.top + row;
  bool inside = EventData().EventY >= a.y + 2 && row < Rows();
  if (inside && index < static_cast<int>(view.book.entries.size())) view.chosen = index;
}

void FindLetter(PhoneView& view) {
  uint8_t key = EventData().LastKey;
  bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
  int found = letter ? FindByLetter(view.book, static_cast<char>(key), view.chosen) : -1;
  if (found >= 0) view.chosen = found;
}

}  // namespace

void PhoneBookScreen() {
  if (!CommandUnlocked(CommandSlot::PhoneBook, "PhoneBook is Protected")) return;
  PhoneView view;
  if (!LoadBook(view)) return;
  bool blanking = HoldBlanking();
  ScreenFrame frame = OpenScreen(kPhoneMode, "Phone Book");
  uint8_t command = 0;
  while (command != kDone) {
    Paint(view);
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    command = ScreenCommand(kind, code, kKeys, kDone);
    if (kind == kEventKey && command == 0) FindLetter(view);
    if (kind == kEventLeftPress) ChooseAtPointer(view);
    RunCommand(view, command);
  }
  CloseScreen(frame);
  ReleaseBlanking(blanking);
}

}  // namespace features
