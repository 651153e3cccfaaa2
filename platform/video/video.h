// The presenter: shows graph::Screen() and turns host input into the mouse
// driver's and the keyboard's terms. Chosen in one place (Start) from the
// host variable TW_VIDEO: "headless" shows nothing and takes input only from
// scripts; anything else opens an SDL2 window "Tarnwell" scaled by TW_SCALE.
// The pointer is composed from the mouse driver's masks into the shown
// picture only, never into the framebuffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/framebuffer.h"

namespace video {

// Reads TW_VIDEO and TW_SCALE and opens the presenter. A window that cannot
// open falls back to headless with a message on stderr.
void Start();
void Stop();
bool Headless();

// What closing the window does (Ctrl-C in the terminal it was started from
// counts as closing it): the handler ends the program, or returns to let the
// program go on. Without one the program ends at once.
void SetCloseHandler(void (*handler)());
void Close();

// Shows the framebuffer when it or the pointer changed, and feeds pending
// host mouse and key events to the drivers. Every wait point calls it. In a
// window it waits up to wait_ms for a host event first.
void Pump(int wait_ms = 0);

// The screen (without the pointer) as an indexed PNG: the 16-colour palette
// and one byte per pixel's index. False when the file cannot be written.
bool Screenshot(const std::string& path);
bool WritePng(const graph::Framebuffer& screen, const std::string& path);

// The shown picture: the framebuffer's indices with the pointer put over them
// the way a mouse driver draws it: (pixel AND screen) XOR cursor, each mask
// bit covering all four colour bits, placed at position minus hot spot.
void ComposePointer(const graph::Framebuffer& screen, std::vector<uint8_t>& shown);

}  // namespace video
