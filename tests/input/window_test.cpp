// The window presenter on a real X server: the test starts itself again under
// xvfb-run, and the inner run opens the window, sends host keys and mouse
// actions with xdotool and reads the shown picture back with ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/video.h"

namespace {

bool Have(const char* tool) {
  std::string probe = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "tw_window_out.txt";
  if (std::system((command + " > " + file.string()).c_str()) != 0) return "";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  return text.str();
}

// Pumps the window's events until done() holds, for at most about 5 s, so a
// slow X server makes the test wait rather than fail.
template <typename Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 250 && !done(); ++i) video::Pump(20);
  return done();
}

// The colour of one screen pixel of the X display, as "r,g,b".
std::string RootPixel(int x, int y) {
  std::string shot = (std::filesystem::temp_directory_path() / "tw_window_root.png").string();
  std::string command = "import -window root " + shot + " && convert " + shot + " -crop 1x1+" +
                        std::to_string(x) + "+" + std::to_string(y) +
                        " -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:";
  std::string rgb = Output(command);
  std::filesystem::remove(shot);
  return rgb;
}

// The next key as its key word: a character's, or an extended key's scan
// code alone.
uint16_t NextKeyWord() {
  uint8_t first = keyboard::ReadKey();
  return first != 0 ? keyboard::KeyForChar(first) : static_cast<uint16_t>(keyboard::ReadKey() << 8);
}

TEST(Window, OpensShowsThePointerAndTakesHostInput) {
  if (std::getenv("TW_WINDOW_INNER") == nullptr) {
    if (!Have("xvfb-run") || !Have("xdotool") || !Have("import")) {
      GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick missing";
    }
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The window system's own libraries keep allocations to the end, which
    // the leak checker would count against us.
    std::string command =
        "TW_WINDOW_INNER=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
        "'-screen 0 1024x768x24' " +
        self + " --gtest_filter=Window.*";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return;
  }
  graph::Framebuffer& fb = graph::Screen();
  fb.width = 640;
  fb.height = 480;
  fb.pixels.assign(640 * 480, 1);
  fb.palette[0] = {0, 0, 0};
  fb.palette[1] = {0, 0, 170};
  fb.palette[15] = {255, 255, 255};
  ++fb.generation;
  keyboard::ResetKeyboard();
  mouse::ResetDriver();
  uint16_t buttons = 0;
  mouse::Reset(buttons);
  // The arrow: its tip row is black, the next row black, white, black.
  uint16_t masks[32] = {0x3fff, 0x1fff, 0x0fff, 0x07ff, 0x03ff, 0x01ff, 0x00ff, 0x007f,
                        0x003f, 0x003f, 0x01ff, 0x10ff, 0x30ff, 0xf87f, 0xf87f, 0xfc7f,
                        0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7c00, 0x7e00, 0x7f00,
                        0x7f80, 0x7c00, 0x6c00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
  mouse::SetGraphicsCursor(0, 0, masks);
  mouse::Show();
  unsetenv("TW_VIDEO");
  setenv("TW_SCALE", "1", 1);
  video::Start();
  ASSERT_FALSE(video::Headless());
  video::Pump(20);
  std::string id = Output("xdotool search --sync --name '^Tarnwell$' | head -1");
  ASSERT_FALSE(id.empty()) << "no window named Tarnwell";
  id.pop_back();
  std::system(("xdotool windowfocus --sync " + id).c_str());
  std::system(("xdotool mousemove --window " + id + " 200 150").c_str());
  PumpUntil([] { return mouse::State().x == 200 && mouse::State().y == 150; });
  EXPECT_EQ(mouse::State().x, 200);
  EXPECT_EQ(mouse::State().y, 150);

  std::string geometry = Output("xdotool getwindowgeometry --shell " + id);
  int left = 0, top = 0;
  std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d\nY=%d", &left, &top);
  EXPECT_EQ(RootPixel(left + 10, top + 10), "0,0,170");
  EXPECT_EQ(RootPixel(left + 200, top + 151), "0,0,0");        // outline
  EXPECT_EQ(RootPixel(left + 201, top + 152), "255,255,255");  // inside
  EXPECT_EQ(fb.pixels[152 * 640 + 201], 1) << "the pointer stays out of the framebuffer";

  // Without Num Lock the keypad's 7 and 3 are Home and PgDn.
  std::system("xdotool key F5 a shift+Tab alt+s ctrl+End KP_Home KP_Next && xdotool click 1");
  PumpUntil([] { return keyboard::State().count == 7 && mouse::State().releases[0].count == 1; });
  const uint16_t expected[] = {0x3F00, 0x1E61, 0x0F00, 0x1F00, 0x7500, 0x4700, 0x5100};
  for (uint16_t word : expected) {
    ASSERT_TRUE(keyboard::KeyPressed()) << std::hex << word;
    EXPECT_EQ(NextKeyWord(), word);
  }
  EXPECT_EQ(mouse::GetButtonPress(0).count, 1);
  EXPECT_EQ(mouse::GetButtonRelease(0).count, 1);

  // A German layout types "@" with AltGr and Q (key codes 108 and 24); the
  // left Alt with Q (64 and 24) is still Alt+Q.
  if (Have("setxkbmap") && std::system("setxkbmap -layout de") == 0) {
    std::system("xdotool keydown 108 key 24 keyup 108 keydown 64 key 24 keyup 64");
    PumpUntil([] { return keyboard::State().count == 2; });
    const uint16_t layout_keys[] = {0x0340, 0x1000};
    for (uint16_t word : layout_keys) {
      ASSERT_TRUE(keyboard::KeyPressed()) << std::hex << word;
      EXPECT_EQ(NextKeyWord(), word);
    }
  } else {
    std::printf("setxkbmap is missing: the German layout is not tried\n");
  }
  video::Stop();
}

}  // namespace
