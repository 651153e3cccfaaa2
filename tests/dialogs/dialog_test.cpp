#include "dialogs/dialog.h"

#include "dialog_fixture.h"
#include "screen/draw.h"

namespace {

using ToolkitTest = DialogTest;

TEST_F(ToolkitTest, OpenCentresOnTheMenuAreaAndPlacesTallDialogsAtTheTop) {
  OpenDialog(0, 20, 10);
  const Rect& a = Screen.MenuArea;
  EXPECT_EQ(Dialog.DialogRect,
            (Rect{int16_t(a.x + a.w / 2 - 80), int16_t(a.y + a.h / 2 - 40), 160, 80}));
  EXPECT_EQ(Dialog.RestoreRect,
            (Rect{int16_t(Dialog.DialogRect.x - 8), int16_t(Dialog.DialogRect.y - 8), 175, 95}));
  OpenDialog(0, 20, 70);  // 560 pixels: taller than the screen
  EXPECT_EQ(Dialog.DialogRect.y, 3);
}

TEST_F(ToolkitTest, TheFrameOfEachLookLiesAroundTheClientRectangle) {
  // Pixels from 8 outside the client rectangle to 2 inside, through the
  // middle of its top edge and of its right edge.
  struct Case {
    bool three_d;
    std::vector<int> top, right;
  } cases[] = {
      {false, {1, 1, 1, 1, 1, 4, 4, 4, 7, 4, 7}, {1, 1, 1, 1, 1, 4, 4, 4, 7, 4, 7}},
      {true, {1, 0, 15, 7, 7, 7, 7, 7, 0, 7, 7}, {1, 0, 0, 7, 7, 7, 7, 7, 15, 7, 7}},
  };
  for (const Case& c : cases) {
    SetUp();
    Settings.ThreeD = c.three_d;
    Settings.Colours[static_cast<int>(Slot::DialogBorder)] = 4;
    Settings.Colours[static_cast<int>(Slot::DialogInterior)] = 7;
    SetFillColour(1);
    graph::Bar(0, 0, 639, 479);
    OpenDialog(0, 20, 10);
    DrawDialog("", true);
    const Rect& r = Dialog.DialogRect;
    std::vector<int> top, right;
    for (int d = -8; d <= 2; ++d) top.push_back(Px(r.x + r.w / 2, r.y + d));
    for (int d = 8; d >= -2; --d) right.push_back(Px(r.x + r.w + d, r.y + r.h / 2));
    EXPECT_EQ(top, c.top) << "3-D " << c.three_d;
    EXPECT_EQ(right, c.right) << "3-D " << c.three_d;
  }
}

TEST_F(ToolkitTest, ClosingTwoStackedDialogsRepaintsTheUnionOfBoth) {
  Settings.Colours[0] = 1;
  OpenDialog(0, 20, 10);
  DrawDialog("", true);
  Rect first = Dialog.RestoreRect;
  OpenDialog(0, 40, 4);
  DrawDialog("", true);
  Rect expected = first;
  UniteRect(expected, Rect{int16_t(Dialog.DialogRect.x - 8), int16_t(Dialog.DialogRect.y - 8),
                           int16_t(Dialog.DialogRect.w + 15), int16_t(Dialog.DialogRect.h + 15)});
  EXPECT_EQ(Dialog.RestoreRect, expected);
  CloseDialog();
  EXPECT_FALSE(Dialog.DialogOpen);
  // Every pixel of the union is menu background again.
  for (int y = expected.y; y <= expected.y + expected.h; y += 3) {
    for (int x = expected.x; x <= expected.x + expected.w; x += 3) {
      ASSERT_EQ(Px(x, y), 1) << x << "," << y;
    }
  }
  CloseDialog();  // nothing open: nothing happens
}

TEST_F(ToolkitTest, PromptsFollowTheDialogAndComeBackAfterBlanking) {
  static std::vector<std::string> prompts;
  prompts.clear();
  Dialog.Links.ShowPrompt = [](std::string_view text, bool status) {
    prompts.push_back((status ? "status " : "menu ") + std::string(text));
  };
  Dialog.Links.ClearPrompts = [] { prompts.push_back("cleared"); };
  LinkDialogs();
  OpenDialog(0, 20, 10);
  AddControl(4, 0, 0, 0, 2, 2, 10, 1, "Label", 0, 0, 0);
  DrawDialog("Choose one", true);
  std::vector<uint8_t> shown = Pixels();
  graph::ClearDevice();
  Events.Hooks.RedrawDialog();  // as the event reader does after blanking
  EXPECT_EQ(Pixels(), shown);
  CloseDialog();
  Events.Hooks.RedrawDialog();  // closed: nothing to draw
  EXPECT_EQ(prompts,
            (std::vector<std::string>{"status Choose one", "status Choose one", "cleared"}));
}

TEST_F(ToolkitTest, AFullControlTableRefusesMore) {
  OpenDialog(0, 10, 10);
  for (int i = 1; i <= kMaxControls; ++i) {
    ASSERT_EQ(AddControl(4, 0, 0, 0, 0, 0, 1, 1, "x", 0, 0, 0), i);
  }
  EXPECT_EQ(AddControl(4, 0, 0, 0, 0, 0, 1, 1, "x", 0, 0, 0), 0);
  EXPECT_EQ(Dialog.ControlCount, kMaxControls);
}

TEST_F(ToolkitTest, OptionButtonsSelectWithinTheirOwnGroup) {
  OpenDialog(0, 40, 12);
  AddControl(1, 0, 0, 0, 2, 2, 8, 2, "A", 1, 'A', 0);
  AddControl(1, 0, 0, 0, 12, 2, 8, 2, "B", 0, 'B', 0);
  AddControl(2, 0, 0, 0, 2, 6, 8, 2, "C", 1, 'C', 0);
  AddControl(1, 0, -1, 0, 22, 2, 8, 2, "D", 0, 'D', 0);  // not selectable
  AddControl(0, 0, 0, 0, 2, 9, 8, 2, "Ok", 0, 13, 0);
  Run("key b\nkey d\nkey Enter\n");
  EXPECT_EQ(RunDialog("", true), 5);
  EXPECT_EQ(Dialog.Controls[1].state, 0);
  EXPECT_EQ(Dialog.Controls[2].state, 1);
  EXPECT_EQ(Dialog.Controls[3].state, 1);
  EXPECT_EQ(Dialog.Controls[4].state, 0);
  EXPECT_EQ(FindSelected(1), 2);
  EXPECT_EQ(FindSelected(2), 3);
}

TEST_F(ToolkitTest, SwatchKeysStepThroughTheGroupAndWrap) {
  OpenDialog(0, 40, 12);
  for (int i = 0; i < 3; ++i) AddControl(10, 0, 4 + i, 0, 2 + 4 * i, 2, 3, 2, "", i == 1, 'S', 0);
  AddControl(0, 0, 0, 0, 2, 9, 8, 2, "Ok", 0, 13, 0);
  struct Case {
    const char* input;
    uint8_t selected;
  } cases[] = {
      {"key s\nkey Enter\n", 3},
      {"key s\nkey s\nkey Enter\n", 1},
      {"shift on\nkey S\nshift off\nkey Enter\n", 1},
      {"shift on\nkey S\nkey S\nshift off\nkey Enter\n", 3},
  };
  for (const Case& c : cases) {
    for (int i = 1; i <= 3; ++i) Dialog.Controls[i].state = i == 2;
    Run(c.input);
    RunDialog("", true);
    EXPECT_EQ(FindSelected(10), c.selected) << c.input;
  }
  // The key answers with the swatch it selected, not the one carrying it.
  for (bool shift : {false, true}) {
    int selected = shift ? 2 : 3;  // either way the first is next
    for (int i = 1; i <= 3; ++i) Dialog.Controls[i].state = i == selected;
    Events.ShiftDown = shift;
    Events.LastKey = 's';
    EXPECT_EQ(HitControl(32), 1) << "shift " << shift;
  }
  Events.ShiftDown = false;
}

TEST_F(ToolkitTest, CheckBoxTogglesAndItsHotLetterIsUnderlined) {
  OpenDialog(0, 40, 12);
  AddControl(3, 0, 0, 0, 2, 2, 20, 2, "Sound", 0, 159, 'S');  // Alt-S
  AddControl(0, 0, 0, 0, 2, 9, 8, 2, "Ok", 0, 13, 0);
  Run("key Alt+S\nkey Alt+S\nkey Alt+S\n" + PressOn(2));
  EXPECT_EQ(RunDialog("", true), 2);
  EXPECT_EQ(Dialog.Controls[1].state, 1);

  RecordText();
  DrawControl(1, 0);
  EXPECT_EQ(TextLines().size(), 2u);  // caption and underline
  Dialog.Controls[1].letter = 0;
  RecordText();
  DrawControl(1, 0);
  EXPECT_EQ(TextLines().size(), 1u);
}

TEST_F(ToolkitTest, EveryKindDrawsInsideItsDialog) {
  Settings.ThreeD = 1;
  for (bool three_d : {true, false}) {
    SetUp();
    Settings.ThreeD = three_d;
    OpenDialog(0, 60, 30);
    AddControl(0, 0, 0, 0, 2, 2, 10, 2, "Push", 1, 0, 'P');
    AddControl(3, 0, 0, 0, 14, 2, 10, 2, "Tick", 1, 0, 0);
    AddControl(4, 2, 0, 1, 2, 5, 10, 2, "Big", 0, 0, 0);
    AddControl(5, 0, 1, 3, 2, 8, 20, 2, "secret", 0, 0, 0);
    AddControl(6, 1, 4, 0, 2, 11, 10, 2, "", 0, 0, 0);
    AddControl(6, 0, 0, 0, 14, 11, 10, 2, "", 0, 0, 0);
    AddControl(7, 0, 0, 0, 2, 14, 4, 3, "!", 0, 0, 0);
    AddControl(8, 0, 0, 0, 14, 14, 10, 2, "Toggle", 1, 0, 0);
    AddControl(9, 1, 5, 1, 2, 18, 10, 2, "12", 0, 0, 0);
    AddControl(9, 0, 0, 0, 14, 18, 10, 2, "34", 0, 0, 0);
    AddControl(11, 0, 9, 0, 2, 21, 3, 2, "", 1, 0, 0);
    AddControl(16, 20, 0, 0, 14, 21, 30, 8, "", 0, 0, 0);
    Dialog.MessageLines[1] = "first line";
    RecordText();
    DrawDialog("", true);
    const Rect& r = Dialog.DialogRect;
    std::vector<uint8_t> shown = Pixels();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool near = x >= r.x - 8 && x <= r.x + r.w + 8 && y >= r.y - 8 && y <= r.y + r.h + 8;
        if (!near) {
          ASSERT_EQ(shown[y * 640 + x], 0) << x << "," << y << " 3-D " << three_d;
        }
      }
    }
    bool stars = false, first_line = false;
    for (const std::string& line : TextLines()) {
      stars |= line.ends_with(" ******");
      first_line |= line.ends_with(" first line");
      EXPECT_EQ(line.find("secret"), std::string::npos);
    }
    EXPECT_TRUE(stars);
    EXPECT_TRUE(first_line);
    EXPECT_EQ(Px(r.x + 2 * 8 + 2, r.y + 21 * 8 + 2), 9) << "selected swatch " << three_d;
  }
}

}  // namespace
