// The shell's side of the feature module: attaching TW_PROG.OVR from the home
// directory, the services table the shell hands it, and the module's
// operations under their own names. Until a module is attached (or when it
// leaves an operation out) each call gives the neutral answer noted, so no
// caller has to test for the module.
#pragma once

#include <cstdint>
#include <string_view>

#include "features/module_api.h"
#include "platform/base/text.h"

struct MenuItem;

// The table of shell services, filled with every service the shell has.
ShellServices& Services();

// Loads the module file (a DOS path), hands it the services and keeps its
// operations; false when the file cannot be loaded or lacks the entry point.
bool AttachFeatureModule(std::string_view dos_path);
// For tests that link the module's code directly: use these operations.
void UseFeatureOperations(const FeatureOperations* operations);
void DetachFeatureModule();

// False when no module answers (a protected command stays closed).
bool AskPassword(std::string_view caption, uint8_t ask, std::string_view password,
                 uint8_t for_modify, uint8_t for_command);
// Without a module: the wanted page within 1..highest.
uint8_t StepToPage(int16_t wanted, uint8_t current, uint8_t highest);
bool PickMenuFile(std::string_view caption, PathText& name, std::string_view mask);
bool BeginModify(std::string_view menu_file, uint8_t flag);
void EndModify(std::string_view menu_file, uint8_t flag);
// A status code; 5 (access denied) when nothing can write the file.
int16_t SaveMenu(std::string_view menu_file);
// Without a module: 106, no older format is known.
bool ConvertOldMenu(std::string_view menu_file, int16_t& error);
void EmptyMenuHook(std::string_view menu_file);
void LoadSettings();
void SaveSettings();
void LoadBackdrop(std::string_view file_name);
void FreeBackdrop();
void TimeLogEntry(uint8_t kind, std::string_view title);
// Without a module: the command unchanged.
bool FillPrompts(std::string_view directory, std::string_view command, LongText& result,
                 bool not_internal);
void RunInternalCommand(std::string_view title, std::string_view command);
bool SelectItem(MenuItem* item, uint8_t flag);
bool ChangeItem(MenuItem* item, uint8_t a, uint8_t b);
void ResizeItem(MenuItem* item);
void ShowSelected();
void ModifyAdd();
void ModifyEdit();
void ModifyCopy();
void ModifyMove();
void ModifySize();
void ModifyDelete();
void ModifyTitle();
void ModifyProtect();
void ModifySetup();
void BlankScreen();
void InfoScreen();
void PageScreen();
void FileScreen();
void UtilityScreen();
void HelpScreen();
void MailScreen();
void FeatureKeyF3();
void FeatureKeyF6();
void FeatureKeyF8();
void MailWaitingNotice();
void StartupOptionH();
void FreshStartHook();
void NetworkUserMissing();
void ShowNetworkMessage();
// Whether a typed password opens a stored one (plain or hashed).
bool PasswordMatches(std::string_view stored, std::string_view typed);
