// The menu editor of modify mode: the lock that keeps a network menu to one
// editor, the marked button, moving and sizing buttons by dragging, and the
// commands of the modify menu bar. The buttons themselves stay in the
// shell's item store; the editor only remembers which one is marked.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/text.h"
#include "screen/screen_state.h"
#include "shell/menu_file.h"

namespace features {

struct EditorState {
  MenuItem* Selected = nullptr;  // on the current page, or null
  uint8_t SelectedPage = 0;
  bool LockHeld = false;
  PathText LockFile;
};

extern EditorState Editor;
void ResetEditorState();

// The lock file beside a menu: its name with the extension ".LCK".
PathText LockFileFor(std::string_view menu_file);

bool BeginModify(std::string_view menu_file, uint8_t flag);
void EndModify(std::string_view menu_file, uint8_t flag);

bool SelectItem(MenuItem* item, uint8_t flag);
bool ChangeItem(MenuItem* item, uint8_t a, uint8_t b);
void ResizeItem(MenuItem* item);

// The marked button when it is on the current page, else null.
MenuItem* SelectedItem();
// Draws the marked button plain again and forgets it.
void Unselect();
// Draws the marked button marked again in modify mode: a dialog or a screen
// closing repaints what it covered from the menu data, where no button is
// marked, and a user must see which button Delete or Edit would act on.
void ShowSelected();
// An operation of the module's table followed by ShowSelected.
template <void (*Operation)()>
void KeepingMark() {
  Operation();
  ShowSelected();
}
// The screen rectangle a button covers, edges included.
Rect ItemScreenRect(const MenuItem& item);
// A position or size on the 8-pixel grid when SNAP is on (to the nearest
// line), unchanged otherwise.
int16_t Snapped(int16_t value);

// The button dialog for the marked button; true when it was changed.
bool EditSelectedButton();

void ModifyAdd();
void ModifyEdit();
void ModifyCopy();
void ModifyMove();
void ModifySize();
void ModifyDelete();
void ModifyTitle();
void ModifyProtect();
void ModifySetup();

// The button dialog: every field of the button; true when confirmed, with
// the fields written into the item.
bool EditButton(MenuItem& item, std::string_view heading);
// A new button with the DEF... settings of the settings record.
MenuItem DefaultButton();

}  // namespace features
