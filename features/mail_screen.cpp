// The mail screen (command-bar mode 7): the user's mail listed over the top
// of the menu area, oldest first, and the chosen one's text below it. The
// arrows or a click choose; INS writes a new mail. The list is read again
// after every change, so mail that arrived meanwhile shows up and a mail
// another shell of the same user deleted goes away.
#include <algorithm>
#include <array>
#include <string>

#include "features/mail_records.h"
#include "features/mail_screens.h"
#include "features/screens_frame.h"
#include "features/shell_api.h"
#include "features/utility.h"
#include "files/net_services.h"
#include "screen/colour_scheme.h"

namespace features {

namespace {

constexpr uint8_t kMailMode = 7;
constexpr int16_t kFileExists = 80;
enum : uint8_t { kReply = 1, kForward, kCopy, kPrint, kDelete, kDone, kNew, kUp, kDown };
constexpr std::array<ScreenKey, 11> kKeys = {{{147, kReply},
                                              {161, kForward},
                                              {174, kCopy},
                                              {153, kPrint},
                                              {166, kDelete},
                                              {160, kDone},
                                              {27, kDone},
                                              {210, kNew},
                                              {211, kDelete},
                                              {200, kUp},
                                              {208, kDown}}};
constexpr int16_t kRowPx = 14, kListRows = 12, kTextTop = kRowPx * (kListRows + 1) + 6;

struct MailView {
  PathText user;
  std::vector<MailRecord> mail;
  int chosen = 0;
  int top = 0;
  int16_t trouble = 0;  // the last failure to read the list, already shown
};

const MailRecord* Chosen(const MailView& view) {
  if (view.mail.empty()) return nullptr;
  return &view.mail[static_cast<size_t>(view.chosen)];
}

std::vector<std::string> TextOf(const MailRecord& mail) {
  std::string contents;
  PathText path = MailTextPath(mail.TextFile.view());
  if (!path.empty() && Svc().ReadWholeFile) Svc().ReadWholeFile(path, contents);
  return SplitMailLines(contents);
}

// The mail as a document, for a file or the printer.
std::string Document(const MailRecord& mail) {
  std::string text = "From: " + mail.From.str() + "\r\nDate: " + mail.Date.str() + " " +
                     mail.Time.str() + "\r\nSubject: " + mail.Subject.str() + "\r\n\r\n";
  for (const std::string& line : TextOf(mail)) text += line + "\r\n";
  return text;
}

void Reload(MailView& view) {
  // The list is read at every key; a failure is told once, not each time.
  int16_t status = ReadMailList(view.user.view(), view.mail);
  if (status != view.trouble) ReportError(status);
  view.trouble = status;
  int count = static_cast<int>(view.mail.size());
  view.chosen = std::clamp(view.chosen, 0, std::max(count - 1, 0));
  view.top = std::clamp(view.top, std::max(view.chosen - kListRows + 1, 0), view.chosen);
  // The title bar's count follows what the screen shows, not the last poll.
  if (Svc().network != nullptr) Svc().network->MailCount = static_cast<int16_t>(count);
}

std::string RowText(const MailRecord& m) {
  std::string row = m.From.str();
  row.resize(17, ' ');
  row += m.Date.str() + " " + m.Time.str().substr(0, 5);
  row.resize(35, ' ');
  return row + m.Subject.str();
}

void Write(int16_t y, uint8_t colour, std::string_view text) {
  const Rect& a = ScreenData().MenuArea;
  Svc().WriteText(static_cast<int16_t>(a.x + 8), y, colour, text);
}

void PaintText(const MailRecord& m) {
  const Rect& a = ScreenData().MenuArea;
  uint8_t colour = SchemeSlot(static_cast<int>(Slot::ListBoxText));
  int16_t y = static_cast<int16_t>(a.y + kTextTop);
  Write(y, colour, "From: " + m.From.str() + "   " + m.Date.str() + " " + m.Time.str());
  Write(static_cast<int16_t>(y + kRowPx), colour, "Subject: " + m.Subject.str());
  y = static_cast<int16_t>(y + 3 * kRowPx);
  for (const std::string& line : TextOf(m)) {
    Write(y, colour, line);
    y = static_cast<int16_t>(y + kRowPx);
  }
}

void Paint(const MailView& view) {
  if (!Svc().FillBox || !Svc().WriteText) return;
  const Rect& a = ScreenData().MenuArea;
  auto colour = [](Slot slot) { return SchemeSlot(static_cast<int>(slot)); };
  Svc().FillBox(a.x, a.y, static_cast<int16_t>(a.w + 1), static_cast<int16_t>(a.h + 1),
                colour(Slot::ListBoxInterior));
  int count = static_cast<int>(view.mail.size());
  for (int row = 0; row < kListRows && view.top + row < count; ++row) {
    int index = view.top + row;
    bool chosen = index == view.chosen;
    int16_t y = static_cast<int16_t>(a.y + 2 + row * kRowPx);
    if (chosen) {
      Svc().FillBox(a.x, y, static_cast<int16_t>(a.w + 1), kRowPx, colour(Slot::ListBoxTitleBar));
    }
    Write(static_cast<int16_t>(y + kRowPx / 2),
          colour(chosen ? Slot::ListBoxTitleText : Slot::ListBoxText),
          RowText(view.mail[static_cast<size_t>(index)]));
  }
  if (count == 0)
    Write(static_cast<int16_t>(a.y + 2 + kRowPx / 2), colour(Slot::ListBoxText), "No mail.");
  if (const MailRecord* m = Chosen(view)) PaintText(*m);
  Write(static_cast<int16_t>(a.y + a.h - 10), colour(Slot::ListBoxText),
        "UP/DOWN=Choose  INS=New Mail  DEL=Delete  ESC=Done");
}

void CopyToFile(const MailRecord& m) {
  PathText name;
  bool given = Prompt("Copy the mail to the file:", name) && !name.empty();
  if (!given || !Svc().CreateNewFile) return;
  int16_t status = Svc().CreateNewFile(name, Document(m));
  if (status == kFileExists) {
    bool replace = Confirm(name.str() + " exists. Replace it?");
    if (!replace) return;
    status = Svc().ReplaceFile ? Svc().ReplaceFile(name, Document(m)) : 5;
  }
  ReportError(status);
}

void Forward(const MailRecord& m) {
  PathText to;
  bool given = Prompt("Forward the mail to user:", to) && !to.empty();
  if (given) ComposeMail(to.view(), ("Fw: " + m.Subject.str()).substr(0, 40), TextOf(m));
}

void Delete(MailView& view, const MailRecord& m) {
  bool sure = Confirm("Delete the mail from " + m.From.str() + "?");
  if (!sure) return;
  int16_t status = DeleteMail(view.user.view(), m);
  // Gone already (another shell of the same user deleted it): nothing lost.
  if (status != 2) ReportError(status);
}

void RunCommand(MailView& view, uint8_t command) {
  const MailRecord* chosen = Chosen(view);
  MailRecord m = chosen != nullptr ? *chosen : MailRecord{};
  bool any = chosen != nullptr;
  if (command == kUp || command == kDown) view.chosen += command == kUp ? -1 : 1;
  if (command == kNew) ComposeMail("", "", {});
  if (!any) return;
  if (command == kReply) ComposeMail(m.From.view(), ("Re: " + m.Subject.str()).substr(0, 40), {});
  if (command == kForward) Forward(m);
  if (command == kCopy) CopyToFile(m);
  if (command == kPrint) PrintText(Document(m));
  if (command == kDelete) Delete(view, m);
}

void ChooseAtPointer(MailView& view) {
  const Rect& a = ScreenData().MenuArea;
  int row = (EventData().EventY - a.y - 2) / kRowPx;
  int index = view.top + row;
  bool inside = EventData().EventY >= a.y + 2 && row < kListRows;
  if (inside && index < static_cast<int>(view.mail.size())) view.chosen = index;
}

}  // namespace

void MailScreen() {
  if (!ShellData().NetworkMode || ShellData().UserName.empty()) {
    Tell("Mail is there in network mode, for the user named with /N.");
    return;
  }
  MailView view;
  view.user = ShellData().UserName;
  bool blanking = HoldBlanking();
  ScreenFrame frame = OpenScreen(kMailMode, "Mail for " + view.user.str());
  uint8_t command = 0;
  while (command != kDone) {
    Reload(view);
    Paint(view);
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    command = ScreenCommand(kind, code, kKeys, kDone);
    if (kind == kEventLeftPress) ChooseAtPointer(view);
    RunCommand(view, command);
    if (command != 0 && command != kUp && command != kDown && command != kDone) {
      OpenScreen(kMailMode, "Mail for " + view.user.str());
    }
  }
  Reload(view);
  CloseScreen(frame);
  ReleaseBlanking(blanking);
}

void MailEntry() {
  if (CommandUnlocked(CommandSlot::Mail, "Mail is Protected")) MailScreen();
}

void UseMailScreens(FeatureOperations& o) {
  o.MailScreen = MailScreen;
}

}  // namespace features
