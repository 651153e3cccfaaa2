// The window presenter: the framebuffer through the palette into a streaming
// texture, the pointer composed on top, host input turned into the mouse
// driver's events and PC key words.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bios/bios.h"
#include "platform/dos/cp437.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/presenter.h"
#include "platform/video/video.h"

namespace video {
namespace {

struct HostKey {
  SDL_Keycode sym;
  const char* name;
};

constexpr std::array<HostKey, 24> kHostKeys = {{
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Esc"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_DELETE, "Del"},
    {SDLK_INSERT, "Ins"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
}};

// The keypad without Num Lock moves as the grey keys do, as on a PC; with
// Num Lock it types digits, which come as text.
constexpr std::array<HostKey, 10> kKeypadKeys = {{
    {SDLK_KP_7, "Home"},
    {SDLK_KP_8, "Up"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Ins"},
    {SDLK_KP_PERIOD, "Del"},
}};

uint8_t ShiftFlagsOf(Uint16 mod) {
  uint8_t flags = keyboard::ShiftFlags() & 0xF0;  // the lock bits stay
  if (mod & KMOD_RSHIFT) flags |= bios::kRightShift;
  if (mod & KMOD_LSHIFT) flags |= bios::kLeftShift;
  if (mod & KMOD_CTRL) flags |= bios::kCtrl;
  if (mod & KMOD_ALT) flags |= bios::kAlt;
  return flags;
}

// The key word of a key that is not plain text, 0 when text input brings it.
uint16_t KeyWordOf(const SDL_Keysym& key) {
  uint16_t word = 0;
  bool shift = key.mod & KMOD_SHIFT;
  bool ctrl = key.mod & KMOD_CTRL;
  bool alt = key.mod & KMOD_ALT;
  if (key.sym == SDLK_TAB && shift) return keyboard::KeyByName("Shift+Tab", word) ? word : 0;
  if (key.sym == SDLK_END && ctrl) return keyboard::KeyByName("Ctrl+End", word) ? word : 0;
  if (key.sym == SDLK_F10) return keyboard::KeyByName("F10", word) ? word : 0;
  for (const HostKey& host : kHostKeys) {
    if (host.sym == key.sym) return keyboard::KeyByName(host.name, word) ? word : 0;
  }
  for (const HostKey& host : kKeypadKeys) {
    if (host.sym == key.sym && (key.mod & KMOD_NUM) == 0)
      return keyboard::KeyByName(host.name, word) ? word : 0;
  }
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    char letter = static_cast<char>('A' + (key.sym - SDLK_a));
    uint16_t plain = keyboard::KeyForChar(static_cast<uint8_t>(letter));
    if (alt) return static_cast<uint16_t>(plain & 0xFF00);
    if (ctrl) return static_cast<uint16_t>((plain & 0xFF00) | (letter - 'A' + 1));
  }
  return 0;
}

class SdlWindow : public Presenter {
 public:
  ~SdlWindow() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(int scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    scale_ = scale > 0 ? scale : DefaultScale();
    const graph::Framebuffer& fb = graph::Screen();
    int w = fb.width > 0 ? fb.width : 640;
    int h = fb.height > 0 ? fb.height : 480;
    window_ = SDL_CreateWindow("Tarnwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w * scale_, h * scale_, 0);
    if (window_ == nullptr) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return false;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
  }

  bool Headless() const override { return false; }

  void Pump(int wait_ms) override {
    SDL_Event event;
    bool have =
        wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) != 0 : SDL_PollEvent(&event) != 0;
    while (have) {
      Handle(event);
      // One button change per poll: a quick click delivers its press and its
      // release in one batch, and the program, which polls the driver's last
      // condition, would see only the release. The rest waits in the queue.
      if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) break;
      have = SDL_PollEvent(&event) != 0;
    }
    PushChord();
    Show();
  }

 private:
  static int DefaultScale() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h >= 2 * 480 + 100) return 2;
    return 1;
  }

  int16_t ScreenX(int x) const { return static_cast<int16_t>(x / scale_); }
  int16_t ScreenY(int y) const { return static_cast<int16_t>(y / scale_); }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Close();
        break;
      case SDL_MOUSEMOTION:
        mouse::FeedPosition(ScreenX(event.motion.x), ScreenY(event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key.keysym);
        break;
      case SDL_KEYUP:
        keyboard::SetShiftFlags(ShiftFlagsOf(event.key.keysym.mod));
        break;
      case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        // A window that was covered or moved may have lost its picture; the
        // host asks for it again even though nothing changed.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) repaint_ = true;
        break;
      default:
        break;
    }
  }

  void HandleButton(const SDL_MouseButtonEvent& button) {
    int index = button.button == SDL_BUTTON_LEFT ? 0 : button.button == SDL_BUTTON_RIGHT ? 1 : -1;
    if (index < 0) return;
    mouse::FeedButton(index, button.type == SDL_MOUSEBUTTONDOWN, ScreenX(button.x),
                      ScreenY(button.y));
  }

  void HandleKey(const SDL_Keysym& key) {
    PushChord();
    keyboard::SetShiftFlags(ShiftFlagsOf(key.mod));
    uint16_t word = KeyWordOf(key);
    bool chord = word != 0 && (key.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
    // An Alt or Ctrl letter waits for the text event that may follow: the
    // letter itself confirms the chord, another character is one the layout
    // types with AltGr (the "@" of a German keyboard) and is typed instead.
    if (chord && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      chord_ = word;
      chord_letter_ = static_cast<char>('a' + (key.sym - SDLK_a));
      return;
    }
    if (word != 0) keyboard::PushKey(word);
    // The text event that follows an Alt or Ctrl key was taken as its key
    // word; the modifier may be up by the time the text event is read.
    skip_text_ = chord;
  }

  void PushChord() {
    if (chord_ != 0) keyboard::PushKey(chord_);
    chord_ = 0;
  }

  // True when the text is the waiting chord's own letter.
  bool ChordLetter(const char* utf8) const {
    return utf8[0] != 0 && utf8[1] == 0 &&
           (utf8[0] == chord_letter_ || utf8[0] == chord_letter_ - 'a' + 'A');
  }

  void HandleText(const char* utf8) {
    if (chord_ != 0) {
      if (ChordLetter(utf8)) {
        PushChord();
        return;
      }
      chord_ = 0;
    } else if (skip_text_) {
      skip_text_ = false;
      return;
    }
    // Characters of code page 437 come as the PC gives them when typed with
    // Alt and the keypad: the code alone, without a scan code. A text event
    // holds one typed character; one that the PC cannot type is dropped.
    std::string cp437;
    if (!dos::Utf8ToCp437(utf8, &cp437)) return;
    for (char c : cp437) {
      uint8_t ch = static_cast<uint8_t>(c);
      if (ch < 0x20 || ch == 0x7F) continue;
      uint16_t word = keyboard::KeyForChar(ch);
      keyboard::PushKey(word != 0 ? word : ch);
    }
  }

  void Show() {
    const graph::Framebuffer& fb = graph::Screen();
    if (fb.width <= 0 || fb.height <= 0) return;
    const mouse::Driver& m = mouse::State();
    Shown now{fb.generation, m.x, m.y, mouse::PointerShown(), m.cursor};
    if (now == last_ && texture_ != nullptr && !repaint_) return;
    last_ = now;
    repaint_ = false;
    if (!FitTexture(fb)) return;
    ComposePointer(fb, indices_);
    rgb_.resize(indices_.size());
    for (size_t i = 0; i < indices_.size(); ++i) {
      const graph::Rgb& c = fb.palette[indices_[i] & 0x0F];
      rgb_[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), fb.width * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool FitTexture(const graph::Framebuffer& fb) {
    if (texture_ != nullptr && tex_w_ == fb.width && tex_h_ == fb.height) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 fb.width, fb.height);
    tex_w_ = fb.width;
    tex_h_ = fb.height;
    SDL_SetWindowSize(window_, fb.width * scale_, fb.height * scale_);
    return texture_ != nullptr;
  }

  // What the last frame showed, so an idle pump draws nothing.
  struct Shown {
    uint32_t generation = 0;
    int16_t x = -1, y = -1;
    bool pointer = false;
    mouse::CursorShape cursor;
    bool operator==(const Shown&) const = default;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  int scale_ = 1;
  bool skip_text_ = false;
  uint16_t chord_ = 0;  // an Alt or Ctrl letter waiting for its text event
  char chord_letter_ = 0;
  bool repaint_ = false;
  Shown last_;
  std::vector<uint8_t> indices_;
  std::vector<uint32_t> rgb_;
};

}  // namespace

std::unique_ptr<Presenter> OpenWindow(int scale) {
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(scale)) {
    std::fprintf(stderr, "Tarnwell: no window (%s); running headless\n", SDL_GetError());
    return nullptr;
  }
  return window;
}

}  // namespace video
