#include "shell/startup_module.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/bios/clock.h"
#include "platform/dos/dos.h"
#include "platform/module/module.h"
#include "shell/item_store.h"
#include "shell/menu_file.h"
#include "shell/path_utils.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"

namespace {

FeatureOperations operations;
module::Handle* attached = nullptr;

int16_t ReadWhole(std::string_view path, std::string& contents) {
  return static_cast<int16_t>(dos::ReadWholeFile(path, &contents));
}

int16_t Replace(std::string_view path, std::string_view contents) {
  return static_cast<int16_t>(dos::WriteFileAtomically(path, contents));
}

int16_t Append(std::string_view path, std::string_view contents) {
  uint16_t handle = 0;
  uint16_t status = dos::Open(path, dos::kSharedReadWrite, &handle);
  if (status == dos::kFileNotFound) status = dos::Create(path, 0, &handle);
  if (status != 0) return static_cast<int16_t>(status);
  uint32_t position = 0;
  uint32_t done = 0;
  status = dos::Seek(handle, 0, dos::SeekOrigin::kEnd, &position);
  if (status == 0) status = dos::Write(handle, contents.data(), contents.size(), &done);
  if (status == 0 && done < contents.size()) status = dos::kDiskFull;
  uint16_t close_status = dos::Close(handle);
  return static_cast<int16_t>(status != 0 ? status : close_status);
}

void PrintConsoleLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ShowErrorService(int16_t code) {
  if (Hooks.ShowError) Hooks.ShowError(code);
}

void DateTimeService(Text<10>& date, Text<8>& time) {
  bios::DateTime now = bios::Now();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", now.year, now.month, now.day);
  date = buffer;
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  time = buffer;
}

void TakeMenuStamp(std::string_view menu_file) {
  if (Hooks.MenuPolling && Hooks.MenuPolling() && Hooks.StoreMenuStamp) {
    Hooks.StoreMenuStamp(FileStamp(menu_file));
  }
}

ShellServices MakeServices() {
  ShellServices s;
  s.shell = &Shell;
  s.settings = &Settings;
  s.page_table = &PageTable;
  s.items = &Items;
  s.MenuLoad = MenuLoad;
  s.NewItem = NewItem;
  s.AppendItem = AppendItem;
  s.UnlinkItem = UnlinkItem;
  s.DeleteItem = DeleteItem;
  s.FreeAllItems = FreeAllItems;
  s.BringToFront = BringToFront;
  s.MoveItemToPage = MoveItemToPage;
  s.CopyItem = CopyItem;
  s.FitToTitle = FitToTitle;
  s.SetPlaced = SetPlaced;
  s.ReadWholeFile = ReadWhole;
  s.ReplaceFile = Replace;
  s.AppendToFile = Append;
  s.JoinPath = JoinPath;
  s.ShowError = ShowErrorService;
  s.PrintLine = PrintConsoleLine;
  s.DateTimeText = DateTimeService;
  s.MenuWritten = TakeMenuStamp;
  return s;
}

// Calls a module operation, or gives the fallback when there is none.
template <typename R, typename... P, typename... A>
R Call(R (*FeatureOperations::*entry)(P...), R fallback, A&&... args) {
  auto function = operations.*entry;
  return function ? function(std::forward<A>(args)...) : fallback;
}

template <typename... P, typename... A>
void Run(void (*FeatureOperations::*entry)(P...), A&&... args) {
  auto function = operations.*entry;
  if (function) function(std::forward<A>(args)...);
}

}  // namespace

ShellServices& Services() {
  static ShellServices services = MakeServices();
  return services;
}

bool AttachFeatureModule(std::string_view dos_path) {
  std::string host_path;
  if (dos::HostPath(dos_path, &host_path) != 0) return false;
  module::Handle* handle = module::Open(host_path);
  if (handle == nullptr) return false;
  auto entry =
      reinterpret_cast<FeatureEntryFunction>(module::FindSymbol(handle, kFeatureEntryName));
  const FeatureOperations* answered = entry ? entry(&Services()) : nullptr;
  if (answered == nullptr) {
    module::Close(handle);
    return false;
  }
  DetachFeatureModule();
  attached = handle;
  operations = *answered;
  return true;
}

void UseFeatureOperations(const FeatureOperations* table) {
  operations = table ? *table : FeatureOperations{};
}

void DetachFeatureModule() {
  operations = FeatureOperations{};
  module::Close(attached);
  attached = nullptr;
}

bool AskPassword(std::string_view caption, uint8_t ask, std::string_view password,
                 uint8_t for_modify, uint8_t for_command) {
  return Call(&FeatureOperations::AskPassword, password.empty(), caption, ask, password, for_modify,
              for_command);
}

uint8_t StepToPage(int16_t wanted, uint8_t current, uint8_t highest) {
  uint8_t limited = static_cast<uint8_t>(wanted < 1 ? 1 : (wanted > highest ? highest : wanted));
  return Call(&FeatureOperations::StepToPage, limited, wanted, current, highest);
}

bool PickMenuFile(std::string_view caption, PathText& name, std::string_view mask) {
  return Call(&FeatureOperations::PickMenuFile, false, caption, name, mask);
}

bool BeginModify(std::string_view menu_file, uint8_t flag) {
  return Call(&FeatureOperations::BeginModify, false, menu_file, flag);
}

void EndModify(std::string_view menu_file, uint8_t flag) {
  Run(&FeatureOperations::EndModify, menu_file, flag);
}

int16_t SaveMenu(std::string_view menu_file) {
  return Call(&FeatureOperations::SaveMenu, int16_t{dos::kAccessDenied}, menu_file);
}

bool ConvertOldMenu(std::string_view menu_file, int16_t& error) {
  error = 106;
  return Call(&FeatureOperations::ConvertOldMenu, false, menu_file, error);
}

void EmptyMenuHook(std::string_view menu_file) {
  Run(&FeatureOperations::EmptyMenuHook, menu_file);
}
void LoadSettings() {
  Run(&FeatureOperations::LoadSettings);
}
void SaveSettings() {
  Run(&FeatureOperations::SaveSettings);
}
void LoadBackdrop(std::string_view file_name) {
  Run(&FeatureOperations::LoadBackdrop, file_name);
}
void FreeBackdrop() {
  Run(&FeatureOperations::FreeBackdrop);
}
void TimeLogEntry(uint8_t kind, std::string_view title) {
  Run(&FeatureOperations::TimeLogEntry, kind, title);
}

bool FillPrompts(std::string_view directory, std::string_view command, LongText& result,
                 bool not_internal) {
  result = command;
  return Call(&FeatureOperations::FillPrompts, true, directory, command, result, not_internal);
}

void RunInternalCommand(std::string_view title, std::string_view command) {
  Run(&FeatureOperations::RunInternalCommand, title, command);
}
bool SelectItem(MenuItem* item, uint8_t flag) {
  return Call(&FeatureOperations::SelectItem, false, item, flag);
}
bool ChangeItem(MenuItem* item, uint8_t a, uint8_t b) {
  return Call(&FeatureOperations::ChangeItem, false, item, a, b);
}
void ResizeItem(MenuItem* item) {
  Run(&FeatureOperations::ResizeItem, item);
}

void ShowSelected() {
  Run(&FeatureOperations::ShowSelected);
}
void ModifyAdd() {
  Run(&FeatureOperations::ModifyAdd);
}
void ModifyEdit() {
  Run(&FeatureOperations::ModifyEdit);
}
void ModifyCopy() {
  Run(&FeatureOperations::ModifyCopy);
}
void ModifyMove() {
  Run(&FeatureOperations::ModifyMove);
}
void ModifySize() {
  Run(&FeatureOperations::ModifySize);
}
void ModifyDelete() {
  Run(&FeatureOperations::ModifyDelete);
}
void ModifyTitle() {
  Run(&FeatureOperations::ModifyTitle);
}
void ModifyProtect() {
  Run(&FeatureOperations::ModifyProtect);
}
void ModifySetup() {
  Run(&FeatureOperations::ModifySetup);
}
void BlankScreen() {
  Run(&FeatureOperations::BlankScreen);
}
void InfoScreen() {
  Run(&FeatureOperations::InfoScreen);
}
void PageScreen() {
  Run(&FeatureOperations::PageScreen);
}
void FileScreen() {
  Run(&FeatureOperations::FileScreen);
}
void UtilityScreen() {
  Run(&FeatureOperations::UtilityScreen);
}
void HelpScreen() {
  Run(&FeatureOperations::HelpScreen);
}
void MailScreen() {
  Run(&FeatureOperations::MailScreen);
}
void FeatureKeyF3() {
  Run(&FeatureOperations::FeatureKeyF3);
}
void FeatureKeyF6() {
  Run(&FeatureOperations::FeatureKeyF6);
}
void FeatureKeyF8() {
  Run(&FeatureOperations::FeatureKeyF8);
}
void MailWaitingNotice() {
  Run(&FeatureOperations::MailWaitingNotice);
}
void StartupOptionH() {
  Run(&FeatureOperations::StartupOptionH);
}
void FreshStartHook() {
  Run(&FeatureOperations::FreshStartHook);
}
void NetworkUserMissing() {
  Run(&FeatureOperations::NetworkUserMissing);
}
void ShowNetworkMessage() {
  Run(&FeatureOperations::ShowNetworkMessage);
}

bool PasswordMatches(std::string_view stored, std::string_view typed) {
  return Call(&FeatureOperations::PasswordMatches, stored == typed, stored, typed);
}
