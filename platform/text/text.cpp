#include "platform/text/text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/text/key_decoder.h"

namespace text {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key.
constexpr int kSequencePauseMs = 40;
// How long reports sent before mouse reporting was turned off may take.
constexpr int kMouseSettleMs = 50;
constexpr uint8_t kEsc = 27;
constexpr int kMiddleButton = 1;

struct TextState {
  std::unique_ptr<Console> console;
  Options options;
  ScreenBuffer screen;
  KeyDecoder decoder;
  std::deque<InputEvent> keys;
  int held_scan = -1;  // the scan code half of an extended key, read next
  bool clicked = false;
  bool mono = false;
};
TextState state;

int RowOffset() {
  if (!state.options.anchor_bottom) return 0;
  return std::max(0, state.console->Rows() - kRows);
}

void TakeEvents() {
  while (state.decoder.HasEvent()) {
    InputEvent event = state.decoder.Take();
    if (event.kind == InputEvent::Kind::kKey) {
      state.keys.push_back(event);
    } else if (event.mouse.pressed && event.mouse.button != kMiddleButton && state.options.mouse) {
      state.clicked = true;  // the left or the right button, as a DOS handler's mask 0Ah
    }
  }
}

// Reads what the console has, waiting up to timeout_ms for the first bytes.
void Pump(int timeout_ms) {
  std::string bytes = state.console->Input(timeout_ms);
  if (!bytes.empty()) state.decoder.Feed(bytes);
  while (state.decoder.Incomplete()) {
    bytes = state.console->Input(kSequencePauseMs);
    if (bytes.empty()) {
      state.decoder.Timeout();
      break;
    }
    state.decoder.Feed(bytes);
  }
  TakeEvents();
}

bool IsMono() {
  const char* mono = std::getenv("TW_MONO");
  if (mono != nullptr && std::strcmp(mono, "1") == 0) return true;
  return state.console->Caps().colours < 8;
}

}  // namespace

void Start(const Options& options, std::unique_ptr<Console> console) {
  state = TextState{};
  state.console = console ? std::move(console) : OpenTerminal();
  state.options = options;
  state.mono = IsMono();
  if (options.mouse) state.console->SetMouseReporting(true);
}

void Stop(bool give_back_keys) {
  if (!state.console) return;
  Flush();
  if (state.options.mouse) {
    state.console->SetMouseReporting(false);
    // A release already on its way must not reach the next program as text.
    Pump(kMouseSettleMs);
  }
  if (give_back_keys) {
    for (const InputEvent& key : state.keys) state.console->GiveBack(key.raw);
  }
  state.console->Restore();
  state.console.reset();
}

uint8_t VideoMode() {
  return state.mono ? 7 : 3;
}

void Window(int x1, int y1, int x2, int y2) {
  state.screen.SetWindow(x1, y1, x2, y2);
}
void ClrScr() {
  state.screen.ClrScr();
}
void ClrEol() {
  state.screen.ClrEol();
}
void GotoXY(int x, int y) {
  state.screen.GotoXY(x, y);
}
int WhereX() {
  return state.screen.WhereX();
}
int WhereY() {
  return state.screen.WhereY();
}
void SetAttr(uint8_t attr) {
  state.screen.SetAttr(attr);
}
uint8_t Attr() {
  return state.screen.Attr();
}
void Write(std::string_view cp437) {
  state.screen.Write(cp437);
}
void WriteLn(std::string_view cp437) {
  state.screen.Write(cp437);
  state.screen.Write("\r\n");
}
ScreenBuffer& Screen() {
  return state.screen;
}

void Flush() {
  if (!state.console) return;
  state.console->Output(RenderMarked(state.screen, state.console->Caps(), state.mono, RowOffset()));
}

bool KeyPressed() {
  if (state.held_scan >= 0 || !state.keys.empty()) return true;
  Flush();
  Pump(0);
  return !state.keys.empty();
}

uint8_t ReadKey() {
  if (state.held_scan >= 0) {
    uint8_t scan = static_cast<uint8_t>(state.held_scan);
    state.held_scan = -1;
    return scan;
  }
  Flush();
  while (state.keys.empty()) {
    if (state.console->InputEnded()) return kEsc;
    Pump(-1);
  }
  Key key = state.keys.front().key;
  state.keys.pop_front();
  if (key.ch == 0) state.held_scan = key.scan;
  return key.ch;
}

void FlushKeyboard() {
  state.console->DiscardInput();
  do {
    state.keys.clear();
    Pump(0);
  } while (!state.keys.empty());
  state.held_scan = -1;
}

bool MousePresent() {
  return state.options.mouse && state.console->HasMouse();
}

bool MouseClicked() {
  bool clicked = state.clicked;
  state.clicked = false;
  return clicked;
}

void WaitForKeyOrClick() {
  Flush();
  while (state.keys.empty() && !state.clicked && !state.console->InputEnded()) Pump(-1);
}

}  // namespace text
