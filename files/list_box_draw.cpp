// Drawing a list box: its double sunken frame, the areas, the rows with
// their icons, the dotted cursor and the thumb's place on the track.
#include <algorithm>
#include <cmath>

#include "files/list_box.h"
#include "files/list_box_util.h"
#include "platform/graph/graph.h"
#include "platform/mouse/mouse.h"
#include "screen/draw.h"
#include "shell/settings.h"

namespace {

bool ThreeD() {
  return Settings.ThreeD != 0;
}

// The text that fits the room: its last characters when it is longer, so a
// deep path keeps its file name in sight.
std::string_view Fitting(const ListEntry& entry, int room) {
  std::string_view text = entry.Text.view();
  room = std::max(room, 0);
  return static_cast<int>(text.size()) > room ? text.substr(text.size() - room) : text;
}

void Box(int x, int y, int x1, int y1, int x2, int y2) {
  graph::Rectangle(x + x1, y + y1, x + x2, y + y2);
}
void Fill(int x, int y, int x1, int y1, int x2, int y2) {
  graph::Bar(x + x1, y + y1, x + x2, y + y2);
}
void Line(int x, int y, int x1, int y1, int x2, int y2) {
  graph::Line(x + x1, y + y1, x + x2, y + y2);
}

void DriveIcon(int x, int y, int h) {
  graph::SetFillStyle(graph::SOLID_FILL, kLightGrey);
  Box(x, y, 2, 1, 15, h - 1);
  Fill(x, y, 3, 2, 14, h - 2);
  int m = h / 2;
  Line(x, y, 4, m, 13, m);
  Line(x, y, 7, m - 1, 10, m - 1);
  Line(x, y, 7, m + 1, 10, m + 1);
  if (!Screen.ColourDisplay) return;
  Line(x, y, 4, h - 2, 14, h - 2);
  Line(x, y, 14, 3, 14, h - 2);
  graph::SetColor(kWhite);
  Line(x, y, 3, 2, 13, 2);
  Line(x, y, 3, 2, 3, h - 3);
}

void DirectoryIcon(int x, int y, int h, std::string_view text) {
  graph::SetFillStyle(graph::SOLID_FILL, 14);
  Box(x, y, 2, 2, 15, h - 1);
  Fill(x, y, 3, 3, 14, h - 2);
  Line(x, y, 3, 1, 9, 1);
  graph::SetColor(14);
  Line(x, y, 3, 2, 9, 2);
  graph::SetColor(kBlack);
  if (text == "\\") {
    for (int i = 0; i < 3; ++i) Line(x, y, 8 - i, 3 + i, 8 + i, 3 + i);
    Line(x, y, 8, 3, 8, h - 3);
  } else if (text == "..") {
    for (int i = 0; i < 3; ++i) Line(x, y, 5 + i, 5 - i, 5 + i, 5 + i);
    Line(x, y, 5, 5, 11, 5);
  }
}

void ProgramIcon(int x, int y, int h) {
  graph::SetFillStyle(graph::SOLID_FILL, 12);
  Box(x, y, 2, 1, 15, h - 1);
  Fill(x, y, 3, 2, 14, h - 2);
  Line(x, y, 3, 2, 14, 2);
  Line(x, y, 3, 3, 14, 3);
}

void FileIcon(int x, int y, int h) {
  graph::SetFillStyle(graph::SOLID_FILL, kWhite);
  auto at = [&](int dx, int dy) { return graph::PointType{int16_t(x + dx), int16_t(y + dy)}; };
  const graph::PointType page[] = {at(12, 1),    at(15, 4), at(15, h - 1),
                                   at(2, h - 1), at(2, 1),  at(12, 1)};
  graph::FillPoly(page);
  Line(x, y, 12, 1, 12, 4);
  Line(x, y, 12, 4, 15, 4);
  if (Screen.ColourDisplay) graph::SetColor(kLightGrey);
  Line(x, y, 4, 3, 10, 3);
  Line(x, y, 4, 5, 10, 5);
  Line(x, y, 4, 7, 13, 7);
}

void DrawIconFor(const ListEntry& entry, int x, int y, int h) {
  graph::SetColor(kBlack);
  if (entry.Attr == kDriveEntry) {
    DriveIcon(x, y, h);
  } else if (entry.Attr == dos::kDirectory) {
    DirectoryIcon(x, y, h, entry.Text.view());
  } else if (IsProgramName(entry.Text.view())) {
    ProgramIcon(x, y, h);
  } else {
    FileIcon(x, y, h);
  }
}

void DrawTitle(const ListBox& box, const ListArea& a) {
  FramedBar(a.X, a.Y, a.X + a.W, a.Y + a.H, box.TitleBarColour, kBlack);
  graph::SetColor(box.TitleTextColour);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::CENTER_TEXT);
  graph::OutTextXY(a.X + a.W / 2, a.Y + a.H / 2 + 2, a.Label);
  graph::SetTextJustify(graph::LEFT_TEXT, graph::CENTER_TEXT);
}

void DrawTextRows(uint8_t slot, const ListBox& box, const ListArea& a) {
  ReadTextWindow(slot, box.Top + 1);
  SetFillColour(box.InteriorColour);
  graph::SetColor(box.TextColour);
  graph::Bar(a.X + 1, a.Y + 1, a.X + a.W - 1, a.Y + a.H - 1);
  for (int i = 0; i < box.Rows && i < kTextViewRows; ++i) {
    graph::OutTextXY(a.X + 4, a.Y + 8 + i * box.RowHeight, FileLists.TextViewLines[i]);
  }
}

}  // namespace

bool IsProgramName(std::string_view text) {
  for (std::string_view ext : {".EXE", ".COM", ".BAT"}) {
    if (text.find(ext) != std::string_view::npos) return true;
  }
  return false;
}

bool HasIcons(ListKind kind) {
  return kind == ListKind::DirectoryList || kind == ListKind::FileList ||
         kind == ListKind::ProgramSearch || kind == ListKind::ProgramList;
}

bool HasCursor(ListKind kind) {
  return kind != ListKind::TextView && kind != ListKind::PanelOnly;
}

void DrawList(uint8_t slot, bool full) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  mouse::Hide();
  if (box->X > 0) {
    DrawPanel(box->X - 2, box->Y - 2, box->Width + 4, box->Height + 4, -1, ThreeD(), true, false);
    DrawPanel(box->X - 1, box->Y - 1, box->Width + 2, box->Height + 2, -1, ThreeD(), true, false);
  }
  for (int area = kSortButton; area <= kScrollDown; ++area) DrawArea(slot, area, false);
  if (full) DrawArea(slot, kItemArea, true);
  if (full && HasCursor(box->Kind)) ToggleCursor(slot);
  mouse::Show();
}

void DrawArea(uint8_t slot, int area, bool flag) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr || area < kSortButton || area > kItemArea) return;
  const ListArea& a = box->Areas[area];
  if (a.AreaKind == 0) return;
  mouse::Hide();
  if (area == kTitleArea) {
    DrawTitle(*box, a);
  } else if (area == kItemArea) {
    if (flag) FramedBar(a.X, a.Y, a.X + a.W, a.Y + a.H, box->InteriorColour, kBlack);
    DrawRows(slot);
  } else if (area == kScrollTrack) {
    FramedBar(a.X, a.Y, a.X + a.W, a.Y + a.H, box->ScrollBarColour, kBlack);
  } else {
    DrawCommandButton(a.X, a.Y, a.W, a.H, a.Label, 0, flag);
  }
  mouse::Show();
}

void DrawRows(uint8_t slot) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  const ListArea& a = box->Areas[kItemArea];
  mouse::Hide();
  if (box->Kind == ListKind::PanelOnly) {
    SetFillColour(box->InteriorColour);
    graph::Bar(a.X + 1, a.Y + 1, a.X + a.W - 1, a.Y + a.H - 1);
  } else if (box->Kind == ListKind::TextView) {
    DrawTextRows(slot, *box, a);
  } else {
    for (int i = 0; i < box->Rows; ++i) {
      const ListEntry* entry = EntryAt(slot, box->Top + i);
      if (entry == nullptr) break;
      DrawEntry(slot, a.X + 3, a.Y + 2 + i * box->RowHeight, a.W - 6, box->RowHeight, *entry);
    }
  }
  mouse::Show();
}

void DrawRow(uint8_t slot, const ListEntry& entry, int32_t row) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  const ListArea& a = box->Areas[kItemArea];
  DrawEntry(slot, a.X + 3, static_cast<int16_t>(a.Y + 2 + row * box->RowHeight), a.W - 6,
            box->RowHeight, entry);
}

void DrawEntry(uint8_t slot, int16_t x, int16_t y, int16_t w, int16_t h, const ListEntry& entry) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  mouse::Hide();
  if (entry.Selected) {
    graph::SetFillStyle(graph::SOLID_FILL, kBlack);
    graph::SetColor(kWhite);
  } else {
    SetFillColour(box->InteriorColour);
    graph::SetColor(box->TextColour);
  }
  graph::Bar(x, y, x + w, y + h);
  if (!HasIcons(box->Kind)) {
    graph::OutTextXY(x + 5, y + 6, Fitting(entry, (w - 8) / Screen.CellWidth));
  } else {
    graph::OutTextXY(x + 19, y + 6, Fitting(entry, (w - 19) / Screen.CellWidth));
    DrawIconFor(entry, x, y, h);
  }
  mouse::Show();
}

void ToggleCursor(uint8_t slot) {
  const ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  const ListArea& a = box->Areas[kItemArea];
  int r = a.Y + 2 + box->RowHeight * (box->Current - box->Top);
  mouse::Hide();
  graph::SetColor(kWhite);
  graph::SetWriteMode(graph::XOR_PUT);
  graph::SetLineStyle(graph::USERBIT_LINE, 0xAAAA, graph::NORM_WIDTH);
  graph::Rectangle(a.X + 3, r, a.X + a.W - 3, r + Screen.CellHeight + 2);
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::NORM_WIDTH);
  graph::SetWriteMode(graph::COPY_PUT);
  mouse::Show();
}

void UpdateThumb(uint8_t slot, bool redraw) {
  ListBox* box = ListSlot(slot);
  if (box == nullptr) return;
  const ListArea& track = box->Areas[kScrollTrack];
  // Not cut to 16 bits: a text view may hold more lines than a 16-bit
  // range, and the thumb has to reach the bottom of its track there too.
  int32_t range = box->Count - box->Rows;
  // A list refilled shorter may leave Top past the range for a moment; the
  // thumb stays on its track.
  double f = range > 0 && box->Top > 0 ? std::min(1.0, double(box->Top) / range) : 0.0;
  box->Areas[kScrollThumb].Y =
      static_cast<int16_t>(track.Y + std::lround(f * (track.H - FileLists.ScrollButtonHeight)) + 3);
  if (!redraw) return;
  DrawArea(slot, kScrollTrack, false);
  DrawArea(slot, kScrollThumb, false);
}
