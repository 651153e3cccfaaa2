// The module's backdrop and blanker operations. The shell reads and draws
// the picture and draws the blankers; the module decides which file, which
// blanker, and how SCREENSHUFFLE varies them.
#pragma once

#include <cstdint>
#include <string_view>

namespace features {

// With SCREENSHUFFLE on, each blanking shows the blanker after the one
// before, starting from SCREENBLANKTYPE.
struct BlankChoice {
  uint8_t Step = 0;  // 0..2: how far the shuffle has moved from SCREENBLANKTYPE
};

extern BlankChoice Blanking;

// A name without a drive or a directory is the home directory's.
void LoadBackdropOp(std::string_view file_name);
// The same, with the status of the load (0 when the picture is shown).
int16_t LoadBackdropFile(std::string_view file_name);
void FreeBackdropOp();
// The blanker for this blanking: 0 black, 1 clock, 2 stars.
uint8_t ChooseBlanker();
void BlankScreenOp();

}  // namespace features
