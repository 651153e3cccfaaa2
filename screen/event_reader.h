// The one stream of input: ReadEvent turns the mouse handler's words and the
// keyboard into the last-event values, doing the idle work while it waits
// (the clock in the status bar, the five-second network poll, blanking the
// screen). Every wait for the user goes through it, so scripted input and the
// virtual clock drive the whole shell.
//
// The idle times are minute.second values (12.34 = 12 minutes 34 seconds),
// held here as whole hundredths (1234) so that every comparison is exact;
// 10000 stands for 100.0, "nothing yet".
//
// What the event reader calls but others own (the screen frame's time and
// date formats and prompts, the list boxes, the network poll, the menu-change
// check, the feature module's blanker, the dialog redraw) are hooks that those
// owners set in Events.Hooks; an empty hook does nothing (and a missing query
// answers "no").
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/text.h"

// Event kinds besides the driver's condition values (1 moved, 4 left
// released, 16 right released, combinations).
constexpr uint8_t kEventLeftPress = 2;
constexpr uint8_t kEventRightPress = 8;
constexpr uint8_t kEventKey = 32;
constexpr uint8_t kEventList = 64;
constexpr uint8_t kEventCommand = 128;
constexpr uint8_t kEventRepainted = 200;

// Wake-up values the idle work stores into the condition word.
constexpr uint16_t kWakeMessage = 1;
constexpr uint16_t kWakeRepainted = 200;

constexpr int32_t kIdleNothingYet = 10000;  // 100.0
// BlankAt while blanking is not armed. An armed time can itself read 100.00
// (an interval that reaches into the next hour), so it has a value of its own.
constexpr int32_t kBlankNotArmed = -1;
constexpr uint16_t kPollNothingYet = 100;

struct EventHooks {
  // Screen frame.
  Text<20> (*FormatTime)(uint8_t hour, uint8_t minute, bool long_form) = nullptr;
  Text<40> (*FormatDate)(uint8_t day, uint8_t month, uint16_t year) = nullptr;
  bool (*StatusPromptShown)() = nullptr;  // the clock may not be drawn
  bool (*MenuPromptShown)() = nullptr;    // the menu bar shows no buttons
  uint8_t (*CommandAtPointer)() = nullptr;
  void (*RepaintBars)() = nullptr;
  // List boxes: whether one is active, and its answer to a click or key.
  bool (*ListActive)() = nullptr;
  uint8_t (*HandleListEvent)(uint8_t kind, uint8_t key) = nullptr;
  // Network services.
  void (*CheckMenuChanged)(bool notify) = nullptr;
  void (*CheckMailAndMessages)() = nullptr;
  bool (*MessageWaiting)() = nullptr;
  // The feature module's screen blanker; returns when the user wakes it. It
  // waits through script::WaitPoint, so that scripted input wakes it too, and
  // may run for the rest of a scripted wait (the idle work does not run
  // again inside it).
  void (*BlankScreen)() = nullptr;
  // Draws the open dialog again with its saved status prompt.
  void (*RedrawDialog)() = nullptr;
  // Draws what lies over the buttons after a repaint: the editor's mark.
  void (*AfterRepaint)() = nullptr;
};

struct EventState {
  // The last event.
  uint8_t EventKind = 0;
  uint8_t EventCode = 0;
  uint8_t LastKey = 0;
  bool LastKeyExtended = false;
  int16_t EventX = 0;
  int16_t EventY = 0;
  uint8_t EventButtons = 0;
  bool ShiftDown = false;
  bool CtrlDown = false;

  // The mouse handler's four words; the condition word doubles as the
  // signal that an event is pending.
  uint16_t HandlerCondition = 0;
  uint16_t HandlerButtons = 0;
  int16_t HandlerX = 0;
  int16_t HandlerY = 0;

  bool MousePresent = false;
  uint16_t MouseButtons = 0;

  // Idle state, in hundredths of the minute.second form.
  int32_t LastClockTime = kIdleNothingYet;
  int32_t BlankAt = kBlankNotArmed;
  uint16_t LastPollSecond = kPollNothingYet;
  // Set by the feature module to suppress blanking. The number of idle
  // minutes is the settings' Interval (0 = never).
  bool NoBlank = false;

  EventHooks Hooks;
};

extern EventState Events;

void ResetEventState();

// One key: its character code, or for an extended key its scan code + 128
// (LastKeyExtended tells which). A scan code above 127 has no code: 0.
uint8_t ReadKeyCode();
// Waits for the next event and returns its kind; code gets the command
// number (kind 128) or the list box's answer (kind 64), else 0.
uint8_t ReadEvent(uint8_t& code);

// The working path as the status bar shows it: "[" + path + "]", or for a
// path of more than 35 characters "[.." + its last 33 characters + "]".
Text<40> WorkingPathText(std::string_view path);

// One pass of idle work: the clock, the network poll, blanking.
void IdleTick();
// IdleTick, then blanking is due Interval minutes from now.
void ResetBlankTimer();
// Empties the keyboard, disarms blanking and the poll, repaints the bars and
// the whole menu area.
void RepaintScreen();
// Runs the feature module's blanker, then RepaintScreen when repaint is set.
void BlankAndRestore(bool repaint);
