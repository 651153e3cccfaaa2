// Writing a mail (command-bar mode 6): the addressee, a subject and eight
// lines of text in one dialog; Alt+S sends, ESC cancels. A mail that could
// not be sent stays in the dialog, so nothing typed is lost.
#include <string>

#include "features/mail_records.h"
#include "features/mail_screens.h"
#include "features/screens_frame.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr uint8_t kComposeMode = 6;
constexpr uint8_t kAltS = 159, kEsc = 27;
constexpr int16_t kWidth = 48, kHeight = 27;

struct Draft {
  PathText to;
  Text<40> subject;
  std::vector<std::string> lines;
};

// The control numbers, in the order they are added.
enum : uint8_t { kToField = 1, kSubjectField, kTextLines, kSendButton = 7 };

uint8_t RunComposeDialog(Draft& draft) {
  OpenDialog(draft.to.empty() ? kToField : kTextLines, kWidth, kHeight);
  AddControl(ControlKind::TextField, 16, 1, 0, 13, 2, 20, 2, draft.to.view());
  AddControl(ControlKind::TextField, 40, 1, 0, 13, 5, 33, 2, draft.subject.view());
  AddControl(ControlKind::MultiLine, 40, 1, 0, 2, 10, 44, 12, "");
  AddControl(ControlKind::Label, 0, 0, 0, 2, 2, 10, 2, "To user:");
  AddControl(ControlKind::Label, 0, 0, 0, 2, 5, 10, 2, "Subject:");
  AddControl(ControlKind::Label, 0, 0, 0, 2, 8, 10, 2, "Text:");
  AddControl(ControlKind::PushButton, 2, 15, 0, 12, 23, 11, 2, "Send", 0, kAltS, 'S');
  AddControl(ControlKind::PushButton, 1, 15, 0, 25, 23, 11, 2, "ESC=Cancel", 0, kEsc);
  DialogState& d = DialogData();
  for (size_t i = 0; i < draft.lines.size() && i < static_cast<size_t>(kMailLines); ++i) {
    d.MessageLines[i + 1] = draft.lines[i];
  }
  uint8_t pressed = RunDialog("Write the mail - Alt+S sends it", true);
  draft.to = ControlText(kToField);
  draft.subject = ControlText(kSubjectField);
  draft.lines.clear();
  for (int i = 1; i <= kMailLines; ++i) draft.lines.push_back(d.MessageLines[i].str());
  CloseDialog();
  return pressed;
}

}  // namespace

bool ComposeMail(std::string_view to, std::string_view subject,
                 const std::vector<std::string>& lines) {
  Draft draft{PathText(to), Text<40>(subject), lines};
  ScreenFrame frame = OpenScreen(kComposeMode, "Send Mail");
  bool sent = false;
  while (!sent && RunComposeDialog(draft) == kSendButton) {
    std::string trouble = SendMail(draft.to.view(), draft.subject.view(), draft.lines);
    sent = trouble.empty();
    Tell(sent ? "Mail sent to " + draft.to.str() + "." : trouble);
  }
  CloseScreen(frame);
  return sent;
}

}  // namespace features
