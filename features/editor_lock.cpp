// One editor at a time for a menu on the network: entering modify mode
// creates a lock file beside the menu that names the user; a second user is
// told who edits it, and may take over a lock left by a shell that stopped.
#include <string>

#include "features/editor.h"
#include "features/menu_writer.h"
#include "features/prompts.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr int16_t kFileExists = 80;

std::string LockText() {
  return ShellData().UserName.str() + "\r\n";
}

// The user a lock names: its first line.
std::string LockOwner(std::string_view lock_file) {
  std::string contents;
  if (!Svc().ReadWholeFile || Svc().ReadWholeFile(lock_file, contents) != 0) return "";
  std::string owner = contents.substr(0, contents.find_first_of("\r\n"));
  while (!owner.empty() && owner.back() == ' ') owner.pop_back();
  return owner;
}

bool TakeLock(std::string_view lock_file) {
  int16_t status = Svc().ReplaceFile ? Svc().ReplaceFile(lock_file, LockText()) : 0;
  ReportError(status);
  Editor.LockHeld = status == 0;
  return Editor.LockHeld;
}

// The lock is someone's: tell who, and offer to take it over.
bool LockedByOther(std::string_view lock_file) {
  std::string owner = LockOwner(lock_file);
  if (owner.empty()) owner = "another user";
  if (Upper(owner).view() == Upper(ShellData().UserName).view()) return TakeLock(lock_file);
  MessageBox("This menu is being edited by " + owner + ".");
  bool take = Confirm("Has that user's shell stopped? Take the menu over?");
  return take && TakeLock(lock_file);
}

}  // namespace

PathText LockFileFor(std::string_view menu_file) {
  std::string name(menu_file);
  size_t slash = name.find_last_of("\\:");
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
  return PathText(name + ".LCK");
}

bool BeginModify(std::string_view menu_file, uint8_t) {
  Editor.Selected = nullptr;
  Editor.LockHeld = false;
  if (!ShellData().NetworkMode || !Svc().CreateNewFile) return true;
  Editor.LockFile = LockFileFor(menu_file);
  int16_t status = Svc().CreateNewFile(Editor.LockFile, LockText());
  if (status == kFileExists) return LockedByOther(Editor.LockFile);
  ReportError(status);
  Editor.LockHeld = status == 0;
  return Editor.LockHeld;
}

// A locked menu is written while the lock is still held, so the next
// editor reads the finished file (the shell's own save after Done then has
// nothing left to write); a lock taken over by someone else stays theirs.
void EndModify(std::string_view menu_file, uint8_t) {
  Unselect();
  if (!Editor.LockHeld) return;
  if (ShellData().MenuModified) SaveMenu(menu_file);
  Editor.LockHeld = false;
  if (Upper(LockOwner(Editor.LockFile)).view() != Upper(ShellData().UserName).view()) return;
  if (Svc().DeleteFile) Svc().DeleteFile(Editor.LockFile);
}

}  // namespace features
