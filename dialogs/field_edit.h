// The editing rules of text fields, apart from their drawing: which typed
// characters a filter accepts, and how a multi-line text wraps words onto the
// following lines, pulls them back up and splits at Enter. The lines are a
// work copy; the text-field code compares it with what is shown and redraws
// what changed.
#pragma once

#include <array>
#include <cstdint>

#include "dialogs/dialog_state.h"
#include "platform/base/text.h"

struct WorkLines {
  std::array<LongText, kMessageLines + 1> lines{};  // 1..count; 0 unused
  int16_t max_length = 0;                           // a: characters a line may hold
  int16_t count = 1;                                // L: lines of the text
  int16_t column = 0;                               // characters before the caret
  int16_t line = 1;                                 // caret line
};

// The character stored for a typed one under the filter type, or -1 when the
// filter rejects it.
int FilterChar(int16_t filter, uint8_t typed);

// Inserts at the caret of a line before the last and wraps words that no
// longer fit onto the following lines; the caret follows a moved word. False,
// and w unchanged, when the last line would overflow.
bool InsertWrapped(WorkLines& w, char ch);
// Pulls words from the following lines up into lines that have room, from the
// caret line on. Returns the last line changed, or 0.
int16_t PullWordsUp(WorkLines& w);
// Enter in a multi-line text: the rest of the caret line becomes a new line
// below it. False, and w unchanged, when the last line is not empty.
bool BreakLine(WorkLines& w);
