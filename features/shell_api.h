// The shell's screen, input and dialog operations as the module calls them:
// one-line forwards to the services table under the shell's own names, so
// the module's screens read like the shell's code. A service the shell did
// not hand over gives the answer of a cancelled dialog.
#pragma once

#include <cstdint>
#include <string_view>

#include "dialogs/dialog_state.h"
#include "features/services.h"
#include "screen/event_reader.h"
#include "screen/screen_state.h"

namespace features {

inline ScreenState& ScreenData() {
  return *Svc().screen;
}
inline EventState& EventData() {
  return *Svc().events;
}
inline DialogState& DialogData() {
  return *Svc().dialog;
}

inline uint8_t ReadEvent(uint8_t& code) {
  code = 0;
  return Svc().ReadEvent ? Svc().ReadEvent(code) : 0;
}
inline void WaitForInput() {
  if (Svc().WaitForInput) Svc().WaitForInput();
}
inline void OpenDialog(uint8_t focus, int16_t width_cells, int16_t height_cells) {
  if (Svc().OpenDialog) Svc().OpenDialog(focus, width_cells, height_cells);
}
inline uint8_t AddControl(ControlKind kind, int16_t a, int16_t b, int16_t c, int16_t x, int16_t y,
                          int16_t w, int16_t h, std::string_view text, uint8_t state = 0,
                          uint8_t key = 0, uint8_t letter = 0) {
  return Svc().AddControl ? Svc().AddControl(static_cast<uint8_t>(kind), a, b, c, x, y, w, h, text,
                                             state, key, letter)
                          : 0;
}
inline uint8_t RunDialog(std::string_view prompt, bool full) {
  return Svc().RunDialog ? Svc().RunDialog(prompt, full) : 0;
}
inline void CloseDialog() {
  if (Svc().CloseDialog) Svc().CloseDialog();
}
inline void MessageBox(std::string_view text) {
  if (Svc().MessageBox) Svc().MessageBox(text);
}
inline bool AskYesNo(std::string_view text) {
  return Svc().AskYesNo && Svc().AskYesNo(text);
}
inline bool InputBox(std::string_view prompt, PathText& value) {
  return Svc().InputBox && Svc().InputBox(prompt, value);
}
// A message, a question and a prompt whose box goes once it is answered, so
// that what lies under it is drawn again.
inline void Tell(std::string_view text) {
  MessageBox(text);
  CloseDialog();
}
inline bool Confirm(std::string_view question) {
  bool yes = AskYesNo(question);
  CloseDialog();
  return yes;
}
inline bool Prompt(std::string_view prompt, PathText& value) {
  bool given = InputBox(prompt, value);
  CloseDialog();
  return given;
}
inline void Beep() {
  if (Svc().Beep) Svc().Beep();
}
inline void RedrawMenuArea(const Rect& r, bool full) {
  if (Svc().RedrawMenuArea) Svc().RedrawMenuArea(r.x, r.y, r.w, r.h, full);
}
inline void DrawItem(const MenuItem& item, bool highlighted) {
  if (Svc().DrawItem) Svc().DrawItem(item, highlighted);
}
inline void RepaintScreen() {
  if (Svc().RepaintScreen) Svc().RepaintScreen();
}
inline void Dispatch(uint8_t command) {
  if (Svc().Dispatch) Svc().Dispatch(command);
}
inline void GoToPage(int16_t page, bool stepping) {
  if (Svc().GoToPage) Svc().GoToPage(page, stepping);
}

// The text of a control of the open dialog.
inline std::string_view ControlText(uint8_t number) {
  return DialogData().Controls[number].text.view();
}
inline bool ControlState(uint8_t number) {
  return DialogData().Controls[number].state != 0;
}

}  // namespace features
