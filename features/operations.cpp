#include "features/operations.h"

#include <algorithm>

#include "features/editor.h"
#include "features/mail_screens.h"
#include "features/menu_writer.h"
#include "features/net_notices.h"
#include "features/passwords.h"
#include "features/prompts.h"
#include "features/screen_saver.h"
#include "features/screens.h"
#include "features/services.h"
#include "features/settings_file.h"
#include "features/utility.h"

namespace features {

namespace {

constexpr int16_t kInvalidFormat = 106;

uint8_t StepToPageOp(int16_t wanted, uint8_t, uint8_t highest) {
  if (highest < 1) highest = 1;
  if (wanted < 1) return 1;
  return wanted > highest ? highest : static_cast<uint8_t>(wanted);
}

// No older menu format is known: such a file is not a menu.
bool ConvertOldMenuOp(std::string_view, int16_t& error) {
  error = kInvalidFormat;
  return false;
}

void EmptyMenuHookOp(std::string_view) {}
void Nothing() {}

PathText LogFileName() {
  const SettingsRecord& s = SettingsData();
  return s.LogFile.empty() ? Join(ShellData().DataDir, "TW.LOG") : s.LogFile;
}

// One line per event: date, time, user, kind (1 a task chosen, 2 back from
// it) and the task's title, which comes last because it may hold blanks.
// The title is logged as its button shows it: its line breaks as blanks.
void TimeLogEntryOp(uint8_t kind, std::string_view title) {
  if (!SettingsData().KeepLog || !Svc().AppendToFile) return;
  Text<10> date;
  Text<8> time;
  if (Svc().DateTimeText) Svc().DateTimeText(date, time);
  std::string user(ShellData().UserName.empty() ? "-" : ShellData().UserName.view());
  std::string shown(title);
  std::replace(shown.begin(), shown.end(), '~', ' ');
  std::string line = date.str() + " " + time.str() + " " + user + " " + std::to_string(kind) + " " +
                     shown + "\r\n";
  ReportError(Svc().AppendToFile(LogFileName(), line));
}

// Called in text mode; the start-up ends the shell once it returns.
void NetworkUserMissingOp() {
  if (Svc().PrintLine) {
    Svc().PrintLine("A user name is needed on the network: start Tarnwell as TNET <user name>.");
  }
  ShellData().QuitRequested = true;
}

int16_t SaveMenuOp(std::string_view menu_file) {
  return SaveMenu(menu_file);
}

FeatureOperations MakeOperations() {
  FeatureOperations o;
  o.AskPassword = AskPassword;
  o.StepToPage = StepToPageOp;
  o.PickMenuFile = PickMenuFile;
  o.BeginModify = BeginModify;
  o.EndModify = EndModify;
  o.SaveMenu = SaveMenuOp;
  o.ConvertOldMenu = ConvertOldMenuOp;
  o.EmptyMenuHook = EmptyMenuHookOp;
  o.LoadSettings = LoadSettings;
  o.SaveSettings = SaveSettings;
  o.LoadBackdrop = LoadBackdropOp;
  o.FreeBackdrop = FreeBackdropOp;
  o.TimeLogEntry = TimeLogEntryOp;
  o.FillPrompts = FillPrompts;
  o.RunInternalCommand = RunInternalCommand;
  o.SelectItem = SelectItem;
  o.ChangeItem = ChangeItem;
  o.ResizeItem = ResizeItem;
  o.ShowSelected = ShowSelected;
  o.ModifyAdd = KeepingMark<ModifyAdd>;
  o.ModifyEdit = KeepingMark<ModifyEdit>;
  o.ModifyCopy = KeepingMark<ModifyCopy>;
  o.ModifyMove = KeepingMark<ModifyMove>;
  o.ModifySize = KeepingMark<ModifySize>;
  o.ModifyDelete = KeepingMark<ModifyDelete>;
  o.ModifyTitle = KeepingMark<ModifyTitle>;
  o.ModifyProtect = KeepingMark<ModifyProtect>;
  o.ModifySetup = KeepingMark<ModifySetup>;
  for (void (**op)() :
       {&o.InfoScreen, &o.PageScreen, &o.FileScreen, &o.UtilityScreen, &o.HelpScreen, &o.MailScreen,
        &o.FeatureKeyF3, &o.FeatureKeyF6, &o.FeatureKeyF8, &o.StartupOptionH, &o.FreshStartHook}) {
    *op = Nothing;
  }
  UseFeatureScreens(o);
  UseUtilityScreens(o);
  UseMailScreens(o);
  o.MailWaitingNotice = MailWaitingNotice;
  o.ShowNetworkMessage = ShowNetworkMessage;
  o.BlankScreen = BlankScreenOp;
  o.NetworkUserMissing = NetworkUserMissingOp;
  o.PasswordMatches = PasswordMatches;
  return o;
}

}  // namespace

const FeatureOperations& Operations() {
  static const FeatureOperations operations = MakeOperations();
  return operations;
}

}  // namespace features
