#include "features/screen_saver.h"

#include "features/services.h"

namespace features {

namespace {
constexpr uint8_t kBlankerKinds = 3;
constexpr int16_t kFileNotFound = 2;
}  // namespace

BlankChoice Blanking;

int16_t LoadBackdropFile(std::string_view file_name) {
  if (!Svc().LoadPicture || file_name.empty()) return kFileNotFound;
  bool bare = file_name.find_first_of(":\\") == std::string_view::npos;
  return Svc().LoadPicture(bare ? Join(ShellData().HomeDir, file_name).view() : file_name);
}

// A missing or damaged picture leaves the plain background; start-up has
// no screen yet to tell it on, and the menu works without it.
void LoadBackdropOp(std::string_view file_name) {
  LoadBackdropFile(file_name);
}

void FreeBackdropOp() {
  if (Svc().FreePicture) Svc().FreePicture();
}

uint8_t ChooseBlanker() {
  const SettingsRecord& s = SettingsData();
  uint8_t kind = s.ScreenBlankType < kBlankerKinds ? s.ScreenBlankType : 0;
  if (s.ScreenShuffle == 0) return kind;
  kind = static_cast<uint8_t>((kind + Blanking.Step) % kBlankerKinds);
  Blanking.Step = static_cast<uint8_t>((Blanking.Step + 1) % kBlankerKinds);
  return kind;
}

void BlankScreenOp() {
  uint8_t kind = ChooseBlanker();
  if (Svc().ShowBlanker) Svc().ShowBlanker(kind);
}

}  // namespace features
