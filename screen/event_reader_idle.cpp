// The idle work of the event reader: the status-bar clock, the network poll
// schedule and the screen blanker, all in the minute.second form.
#include "dialogs/dialog_state.h"
#include "platform/bios/clock.h"
#include "platform/graph/graph.h"
#include "platform/keyboard/keyboard.h"
#include "screen/draw.h"
#include "screen/event_reader.h"
#include "screen/page_view.h"
#include "screen/pointer_shapes.h"
#include "screen/screen_state.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

constexpr int32_t kHour = 6000;  // 60.00
constexpr size_t kPathShown = 35;
constexpr size_t kPathTail = 33;

int16_t StatusTop() {
  return static_cast<int16_t>(Screen.MenuArea.y + Screen.MenuArea.h + 1);
}

int16_t Len(std::string_view text) {
  return static_cast<int16_t>(text.size());
}

void DrawDateAndPath(const bios::DateTime& now, int16_t time_len) {
  const int16_t cw = Screen.CellWidth;
  const int16_t max_x = graph::GetMaxX();
  graph::Bar(cw, StatusTop() + 1, max_x - 9 * cw - 1, graph::GetMaxY());
  if (Events.Hooks.FormatDate == nullptr) return;
  Text<40> date =
      Events.Hooks.FormatDate(static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.month),
                              static_cast<uint16_t>(now.year));
  const int16_t date_len = Len(date.view());
  DrawCentredText(cw, StatusTop(), date_len * cw, Screen.BarHeight, date.view());
  if (!Shell.ShowWorkingPath) return;
  int16_t width = Screen.MenuArea.w - cw * (date_len + 4 + time_len);
  DrawCentredText((date_len + 2) * cw, StatusTop(), width, Screen.BarHeight,
                  WorkingPathText(Shell.WorkingPath.view()));
}

void DrawClock(const bios::DateTime& now) {
  const int16_t cw = Screen.CellWidth;
  const int16_t max_x = graph::GetMaxX();
  HidePointer();
  SetFillColour(SchemeColour(Slot::StatusBar));
  graph::SetColor(SchemeColour(Slot::StatusText));
  graph::Bar(max_x - 9 * cw, StatusTop() + 1, max_x - cw, graph::GetMaxY());
  int16_t time_len = 0;
  if (Events.Hooks.FormatTime != nullptr) {
    Text<20> time = Events.Hooks.FormatTime(static_cast<uint8_t>(now.hour),
                                            static_cast<uint8_t>(now.minute), true);
    time_len = Len(time.view());
    DrawCentredText(max_x - (time_len + 1) * cw, StatusTop(), time_len * cw, Screen.BarHeight,
                    time.view());
  }
  if ((now.hour == 0 && now.minute == 0) || Events.LastClockTime == kIdleNothingYet) {
    DrawDateAndPath(now, time_len);
  }
  ShowPointer();
}

void Poll(uint16_t second) {
  if (!Dialog.DialogOpen && Events.Hooks.CheckMenuChanged != nullptr) {
    Events.Hooks.CheckMenuChanged(true);
  }
  if (Settings.CheckMail != 0 && Events.Hooks.CheckMailAndMessages != nullptr) {
    Events.Hooks.CheckMailAndMessages();
  }
  if (Events.Hooks.MessageWaiting != nullptr && Events.Hooks.MessageWaiting()) {
    Events.HandlerCondition = kWakeMessage;
  }
  Events.LastPollSecond = second;
}

// Every five seconds; the sums are 16-bit words, so a start value of 57 or
// more wraps and the next tick polls at once.
void SchedulePoll(uint16_t second) {
  uint16_t& last = Events.LastPollSecond;
  if (static_cast<uint16_t>(last + 5) <= second) {
    Poll(second);
  } else if (last == kPollNothingYet || second < last) {
    last = second;
    if (last + 5 > 59) last = static_cast<uint16_t>(last - 59);
  }
}

// The clock form holds minutes and seconds only, so a blanking time an hour
// or more ahead is brought back into the hour each time the clock passes the
// hour, never earlier: an interval of 60 minutes or more still waits that long.
bool HourTurned(int32_t previous) {
  return previous != kIdleNothingYet && Events.LastClockTime < previous;
}

void CheckBlanking(int32_t previous) {
  int32_t& blank_at = Events.BlankAt;
  // A repaint disarms blanking, also one made by this tick's poll (which
  // leaves the clock unread too): nothing is blanked until it is armed again.
  if (blank_at == kBlankNotArmed) return;
  if (Events.LastClockTime >= blank_at && Settings.Interval > 0 && !Events.NoBlank) {
    BlankAndRestore(true);
    if (Dialog.DialogOpen && Events.Hooks.RedrawDialog != nullptr) Events.Hooks.RedrawDialog();
    Events.HandlerCondition = kWakeRepainted;
  } else if (blank_at >= kHour && HourTurned(previous)) {
    blank_at -= kHour;
  }
}

}  // namespace

Text<40> WorkingPathText(std::string_view path) {
  Text<40> shown = path.size() <= kPathShown ? "[" : "[..";
  shown += path.size() <= kPathShown ? path : path.substr(path.size() - kPathTail);
  shown += ']';
  return shown;
}

void IdleTick() {
  bios::DateTime now = bios::Now();
  bool prompt = Events.Hooks.StatusPromptShown != nullptr && Events.Hooks.StatusPromptShown();
  if (Events.LastClockTime / 100 != now.minute && !prompt && Shell.ClockEnabled) {
    DrawClock(now);
  }
  int32_t previous = Events.LastClockTime;
  Events.LastClockTime = now.minute * 100 + now.second;
  if (Shell.NetworkMode) SchedulePoll(static_cast<uint16_t>(now.second));
  CheckBlanking(previous);
}

void ResetBlankTimer() {
  IdleTick();
  Events.BlankAt = Events.LastClockTime + Settings.Interval * 100;
}

void RepaintScreen() {
  keyboard::Flush();
  Events.BlankAt = kBlankNotArmed;
  Events.LastPollSecond = kPollNothingYet;
  if (Events.Hooks.RepaintBars != nullptr) Events.Hooks.RepaintBars();
  RedrawMenuArea(Screen.MenuArea, true);
  if (Events.Hooks.AfterRepaint != nullptr) Events.Hooks.AfterRepaint();
}

void BlankAndRestore(bool repaint) {
  if (Events.Hooks.BlankScreen != nullptr) Events.Hooks.BlankScreen();
  if (repaint) RepaintScreen();
}
