// Drawing the three bars and the command buttons.
#include <string>

#include "platform/graph/graph.h"
#include "platform/mouse/mouse.h"
#include "screen/draw.h"
#include "screen/event_reader.h"
#include "screen/screen_state.h"
#include "shell/menu_file.h"
#include "shell/screen_frame.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"

namespace {

// A bar filled in its colour with the black line below or above it.
void FillBar(Slot colour, int16_t top, int16_t bottom, int16_t line_y) {
  int16_t max_x = graph::GetMaxX();
  SetFillColour(SchemeColour(colour));
  ClippedBar(0, top, max_x, bottom);
  graph::SetColor(kBlack);
  graph::Line(0, line_y, max_x, line_y);
}

int16_t StatusBarTop() {
  return static_cast<int16_t>(Screen.MenuArea.y + Screen.MenuArea.h + 2);
}

void DrawPageTitle() {
  int16_t box_h = static_cast<int16_t>(Screen.TitleBarHeight - 2);
  if (!Frame.TitleText.empty()) {
    DrawCentredText(0, 0, graph::GetMaxX(), box_h, Frame.TitleText);
    return;
  }
  uint8_t page = Shell.CurrentPage >= 1 && Shell.CurrentPage <= kPageCount ? Shell.CurrentPage : 1;
  std::string title = PageTable.Titles[page - 1].str();
  if (Screen.CommandBarMode == 2) title = "MODIFY (" + title + ")";
  DrawCentredText(0, 0, graph::GetMaxX(), box_h, title);
  std::string number = std::to_string(Shell.CurrentPage).substr(0, 2);
  int16_t x = static_cast<int16_t>(graph::GetMaxX() - (number.size() + 1) * Screen.CellWidth);
  DrawCentredText(x, 0, graph::TextWidth(number), box_h, number);
}

// The count beside a small envelope at the left end of the title bar.
void DrawMailIndicator() {
  int16_t mail = Hooks.MailCount != nullptr ? Hooks.MailCount() : 0;
  if (!Shell.NetworkMode || mail <= 0 || Screen.CommandBarMode == 6 || Screen.CommandBarMode == 7)
    return;
  int16_t cw = Screen.CellWidth, tb = Screen.TitleBarHeight;
  graph::SetTextJustify(graph::LEFT_TEXT, graph::CENTER_TEXT);
  graph::OutTextXY(static_cast<int16_t>(4 * cw + 3), static_cast<int16_t>(tb / 2),
                   std::to_string(mail).substr(0, 2));
  graph::SetColor(kBlack);
  graph::Rectangle(static_cast<int16_t>(cw - 2), 3, static_cast<int16_t>(4 * cw - 2),
                   static_cast<int16_t>(tb - 5));
  graph::SetFillStyle(graph::SOLID_FILL, kWhite);
  graph::Bar(static_cast<int16_t>(cw - 1), 4, static_cast<int16_t>(4 * cw - 3),
             static_cast<int16_t>(tb - 6));
  int16_t tip_x = static_cast<int16_t>(cw + (3 * cw) / 2 - 2);
  graph::Line(static_cast<int16_t>(cw - 2), 3, tip_x, 9);
  graph::Line(static_cast<int16_t>(4 * cw - 2), 3, tip_x, 9);
}

void DrawButton(uint8_t number, bool pressed) {
  const CommandButton& b = Frame.Buttons[number];
  DrawCommandButton(b.X, b.Y, b.Width, b.Height, b.Label, static_cast<char>(b.HotKey), pressed);
}

}  // namespace

void DrawTitleBar() {
  mouse::Hide();
  int16_t tb = Screen.TitleBarHeight;
  FillBar(Slot::TitleBar, 0, static_cast<int16_t>(tb - 3), static_cast<int16_t>(tb - 2));
  graph::SetColor(SchemeColour(Slot::TitleText));
  DrawPageTitle();
  DrawMailIndicator();
  mouse::Show();
}

void DrawMenuBar() {
  mouse::Hide();
  int16_t tb = Screen.TitleBarHeight, bh = Screen.BarHeight;
  FillBar(Slot::MenuBar, static_cast<int16_t>(tb - 1), static_cast<int16_t>(tb + bh - 2),
          static_cast<int16_t>(tb + bh - 1));
  Frame.MenuPromptShown = !Frame.MenuPrompt.empty();
  if (Frame.MenuPromptShown) {
    graph::SetColor(SchemeColour(Slot::MenuText));
    graph::SetTextJustify(graph::LEFT_TEXT, graph::CENTER_TEXT);
    graph::OutTextXY(Screen.CellWidth, static_cast<int16_t>(bh / 2 + tb - 1), Frame.MenuPrompt);
  } else {
    for (uint8_t i = 1; i <= Frame.Count; ++i)
      if (Frame.Buttons[i].Shown) DrawButton(i, false);
  }
  Frame.CommandButtonDown = false;
  mouse::Show();
}

void DrawStatusBar() {
  mouse::Hide();
  int16_t top = StatusBarTop();
  FillBar(Slot::StatusBar, top, graph::GetMaxY(), static_cast<int16_t>(top - 1));
  Frame.StatusPromptShown = !Frame.StatusPrompt.empty();
  Frame.ClockAllowed = !Frame.StatusPromptShown;
  if (Frame.StatusPromptShown) {
    graph::SetColor(SchemeColour(Slot::StatusText));
    DrawCentredText(0, top, graph::GetMaxX(), static_cast<int16_t>(Screen.TitleBarHeight - 1),
                    Frame.StatusPrompt);
  } else {
    // The next idle tick draws date and time at once.
    Events.LastClockTime = kIdleNothingYet;
    Events.BlankAt = kBlankNotArmed;
    Events.LastPollSecond = kPollNothingYet;
  }
  mouse::Show();
}

void RepaintBars() {
  DrawTitleBar();
  DrawMenuBar();
  DrawStatusBar();
}

void PressCommandButton(uint8_t number, bool pressed) {
  if (number < 1 || number > Frame.Count || !Frame.Buttons[number].Shown) return;
  mouse::Hide();
  DrawButton(number, pressed);
  mouse::Show();
  Frame.CommandButtonDown = pressed;
}

void ShowPrompt(std::string_view text, bool status_bar) {
  if (status_bar) {
    Frame.StatusPrompt = text;
    DrawStatusBar();
  } else {
    Frame.MenuPrompt = text;
    DrawMenuBar();
  }
}

void ClearBarPrompts() {
  Frame.MenuPrompt = "";
  Frame.StatusPrompt = "";
  if (Frame.MenuPromptShown) DrawMenuBar();
  if (Frame.StatusPromptShown) DrawStatusBar();
}

void SetTitleText(std::string_view text) {
  Frame.TitleText = text;
}
