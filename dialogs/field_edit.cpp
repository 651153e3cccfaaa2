#include "dialogs/field_edit.h"

#include "shell/path_utils.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kFileSigns = "@#$%&*()+{}[]:;<>?!/|\\\"^-_~.,=`'";

bool IsAlnum(uint8_t c) {
  return std::isalnum(c) != 0 && c < 128;
}

LongText Trimmed(std::string_view s) {
  LongText text = s;
  TrimBlanks(text);
  return text;
}

// 1-based position of the last space at or before position limit, 0 if none.
int LastSpaceUpTo(std::string_view s, int limit) {
  int end = std::min<int>(limit, static_cast<int>(s.size()));
  for (int p = end; p >= 1; --p) {
    if (s[p - 1] == ' ') return p;
  }
  return 0;
}

// Breaks line g, which holds a or more characters, at its last space within
// a, moving the rest to the start of the next line. A space keeps the moved
// text apart from what that line held, wherever the caret was: typing at the
// end of a full line must not glue its last word to the next line's first.
void BreakAt(WorkLines& w, int16_t g) {
  const int a = w.max_length;
  std::string text = w.lines[g].str();
  int p = LastSpaceUpTo(text, a);
  if (p == 0) {
    text.insert(static_cast<size_t>(a), 1, ' ');
    p = a + 1;
    if (g == w.line && w.column >= p) ++w.column;
  }
  std::string rest = text.substr(static_cast<size_t>(p));
  w.lines[g] = text.substr(0, static_cast<size_t>(p - 1));
  if (g + 1 > w.count) return;
  if (!w.lines[g + 1].empty()) rest += ' ';
  w.lines[g + 1].Insert(0, rest);
  if (w.column >= p && w.line < w.count && w.line == g) {
    ++w.line;
    w.column = static_cast<int16_t>(w.column - p);
  }
}

}  // namespace

int FilterChar(int16_t filter, uint8_t typed) {
  if (typed == 0 || typed == 255) return -1;
  switch (filter) {
    case 0:
      return typed;
    case 1:
      return std::isdigit(typed) || typed == ',' || typed == '-' || typed == '.' ? typed : -1;
    case 2:
    case 3:
      return typed == ' ' || IsAlnum(typed) ? std::toupper(typed) : -1;
    case 4:
      return IsAlnum(typed) || kFileSigns.find(static_cast<char>(typed)) != std::string_view::npos
                 ? typed
                 : -1;
    default:
      return -1;
  }
}

bool InsertWrapped(WorkLines& w, char ch) {
  WorkLines next = w;
  const int16_t ln = next.line;
  const bool was_full = next.lines[ln].size() >= next.max_length;
  next.lines[ln].Insert(next.column, std::string_view(&ch, 1));
  if (next.column <= next.max_length) ++next.column;
  if (was_full) {
    for (int16_t g = ln; g <= next.count - 1; ++g) {
      if (next.lines[g].size() >= next.max_length) BreakAt(next, g);
    }
  }
  if (next.lines[next.count].size() > next.max_length) return false;
  w = next;
  return true;
}

int16_t PullWordsUp(WorkLines& w) {
  int16_t last_changed = 0;
  if (w.count <= 1 || w.line > kMessageLines - 1) return 0;
  for (int16_t i = w.line; i <= kMessageLines - 1; ++i) {
    LongText& below = w.lines[i + 1];
    if (below.empty()) continue;
    int room = w.max_length - w.lines[i].size() + 1;
    int e = below.size() > room ? LastSpaceUpTo(below, room) : below.size();
    if (e <= 0) continue;
    LongText chunk = Trimmed(below.view().substr(0, static_cast<size_t>(e)));
    const LongText& here = w.lines[i];
    bool caret_at_end = i == w.line && w.column == here.size();
    bool joined = !here.empty() && here.view().back() != ' ' && !caret_at_end;
    if (joined) chunk.Insert(0, " ");
    if (here.size() + chunk.size() > w.max_length) continue;
    w.lines[i] += chunk;
    below.Delete(0, e);
    last_changed = static_cast<int16_t>(i + 1);
  }
  return last_changed;
}

bool BreakLine(WorkLines& w) {
  const int16_t ln = w.line;
  // The caret keeps its place in the words when the trim takes blanks away
  // before it.
  std::string_view caret_line = w.lines[ln].view();
  size_t blanks = std::min(caret_line.find_first_not_of(' '), caret_line.size());
  size_t column = static_cast<size_t>(std::max<int16_t>(w.column, 0));
  column -= std::min(blanks, column);
  if (!Trimmed(w.lines[w.count].view()).empty()) return false;
  for (int i = 1; i <= kMessageLines; ++i) TrimBlanks(w.lines[i]);
  std::string text = w.lines[ln].str();
  size_t cut = std::min(column, text.size());
  std::string rest = text.substr(cut);
  w.lines[ln] = Trimmed(text.substr(0, cut));
  for (int16_t i = w.count; i > ln + 1; --i) w.lines[i] = w.lines[i - 1];
  w.lines[ln + 1] = rest;
  w.line = static_cast<int16_t>(ln + 1);
  w.column = 0;
  return true;
}
