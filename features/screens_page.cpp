// The page list: the 40 pages in two columns with their numbers and titles,
// a "*" on a page with a password, pages without buttons dimmed. Enter or a
// click goes to the page through the shell's page change, which asks for
// the page's password.
#include <algorithm>
#include <string>

#include "features/screens.h"
#include "features/screens_frame.h"
#include "features/shell_api.h"
#include "screen/colour_scheme.h"

namespace features {

namespace {

constexpr int kRowsPerColumn = kPageCount / 2;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kHome = 199, kUp = 200, kLeft = 203, kRight = 205, kEnd = 207, kDown = 208;
constexpr uint8_t kDimmed = 8, kDimmedOnGrey = 7;
constexpr uint8_t kModifyMode = 2;

struct PageLayout {
  Rect area;
  int16_t row_height;
  int16_t column_width;
};

PageLayout MakeLayout() {
  const Rect& area = ScreenData().MenuArea;
  int16_t row_height = static_cast<int16_t>(ScreenData().CellHeight + 4);
  return {area, row_height, static_cast<int16_t>(area.w / 2)};
}

int16_t RowX(const PageLayout& l, int page) {
  return static_cast<int16_t>(l.area.x + ((page - 1) / kRowsPerColumn) * l.column_width + 4);
}
int16_t RowY(const PageLayout& l, int page) {
  return static_cast<int16_t>(l.area.y + 8 + ((page - 1) % kRowsPerColumn) * l.row_height);
}

void PaintRow(const PageLayout& l, int page, bool current) {
  uint8_t back =
      SchemeSlot(static_cast<int>(current ? Slot::ListBoxTitleBar : Slot::ListBoxInterior));
  uint8_t ink = SchemeSlot(static_cast<int>(current ? Slot::ListBoxTitleText : Slot::ListBoxText));
  bool empty = Store().ItemList[static_cast<size_t>(page - 1)] == nullptr;
  if (empty && !current) ink = back == kDimmed ? kDimmedOnGrey : kDimmed;
  int16_t x = RowX(l, page);
  int16_t y = RowY(l, page);
  Svc().FillBox(static_cast<int16_t>(x - 2), y, static_cast<int16_t>(l.column_width - 6),
                l.row_height, back);
  Svc().WriteText(x, static_cast<int16_t>(y + l.row_height / 2), ink, PageRowText(page));
}

void PaintAll(const PageLayout& l, int current) {
  if (!Svc().FillBox || !Svc().WriteText) return;
  Svc().FillBox(l.area.x, l.area.y, static_cast<int16_t>(l.area.w + 1),
                static_cast<int16_t>(l.area.h + 1),
                SchemeSlot(static_cast<int>(Slot::ListBoxInterior)));
  for (int page = 1; page <= kPageCount; ++page) PaintRow(l, page, page == current);
}

// The page under the pointer, 0 for none.
int PageAtPointer(const PageLayout& l) {
  int16_t x = EventData().EventX, y = EventData().EventY;
  for (int page = 1; page <= kPageCount; ++page) {
    bool in_x = x >= RowX(l, page) - 2 && x < RowX(l, page) + l.column_width - 8;
    bool in_y = y >= RowY(l, page) && y < RowY(l, page) + l.row_height;
    if (in_x && in_y) return page;
  }
  return 0;
}

int MovedPage(int page, uint8_t key) {
  switch (key) {
    case kUp:
      return page > 1 ? page - 1 : kPageCount;
    case kDown:
      return page < kPageCount ? page + 1 : 1;
    case kLeft:
      return page > kRowsPerColumn ? page - kRowsPerColumn : page;
    case kRight:
      return page <= kRowsPerColumn ? page + kRowsPerColumn : page;
    case kHome:
      return 1;
    case kEnd:
      return kPageCount;
    default:
      return page;
  }
}

std::string PageListText() {
  std::string text;
  for (int page = 1; page <= kPageCount; ++page) text += PageRowText(page) + "\r\n";
  return text;
}

// The page to go to, 0 when the user left without one.
int ChoosePage(const PageLayout& l) {
  int current = std::clamp<int>(ShellData().CurrentPage, 1, kPageCount);
  PaintAll(l, current);
  for (;;) {
    uint8_t code = 0;
    uint8_t kind = ReadEvent(code);
    if (kind == 0) return 0;  // no input will come
    ScreenAction action = ScreenAction::None;
    if (kind == kEventCommand) action = CommandAction(kPrintDoneMode, code);
    if (kind == kEventLeftPress && PageAtPointer(l) != 0) return PageAtPointer(l);
    if (kind == kEventKey) {
      uint8_t key = EventData().LastKey;
      if (key == kEnter && !EventData().LastKeyExtended) return current;
      action = KeyAction(kPrintDoneMode, key, true);
      int moved = EventData().LastKeyExtended ? MovedPage(current, key) : current;
      if (moved != current && Svc().FillBox) {
        PaintRow(l, current, false);
        PaintRow(l, moved, true);
        current = moved;
      }
    }
    if (action == ScreenAction::Print) PrintText(PageListText());
    if (action == ScreenAction::Done) return 0;
  }
}

}  // namespace

std::string PageRowText(int page) {
  std::string number = std::to_string(page);
  if (number.size() < 2) number = " " + number;
  bool locked = !Pages().Passwords[static_cast<size_t>(page - 1)].empty();
  return number + (locked ? " * " : "   ") + Pages().Titles[static_cast<size_t>(page - 1)].str();
}

void PageScreen() {
  ScreenFrame frame = OpenScreen(kPrintDoneMode, "Pages");
  int page = ChoosePage(MakeLayout());
  CloseScreen(frame);
  // Modify mode, behind its own password, reaches every page as its page
  // keys do; elsewhere the jump asks for the page's password.
  if (page != 0) GoToPage(static_cast<int16_t>(page), ScreenData().CommandBarMode == kModifyMode);
}

}  // namespace features
