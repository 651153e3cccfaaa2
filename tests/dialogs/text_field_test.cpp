#include "dialogs/text_field.h"

#include <filesystem>

#include "dialog_fixture.h"
#include "tests/backdrop/screenshot.h"

namespace {

class TextFieldTest : public DialogTest {
 protected:
  // A dialog with the given text controls and an OK (Enter) and a Cancel
  // (Esc) button after them.
  static void OpenWith(std::initializer_list<DialogControl> fields) {
    OpenDialog(1, 60, 40);
    int16_t row = 2;
    for (const DialogControl& f : fields) {
      AddControl(f.kind, f.a, 1, f.c, 2, row, f.w, f.h, f.text, 0, 0, 0);
      row = static_cast<int16_t>(row + f.h + 1);
    }
    AddControl(0, 0, 0, 0, 2, 36, 10, 2, "Ok", 0, 13, 0);
    AddControl(0, 0, 0, 0, 14, 36, 10, 2, "Cancel", 0, 27, 0);
  }
  static DialogControl Field(int16_t width_cells, int16_t a = 0, int16_t filter = 0,
                             const char* text = "") {
    DialogControl c;
    c.kind = 5;
    c.a = a;
    c.c = filter;
    c.w = width_cells;
    c.h = 2;
    c.text = text;
    return c;
  }
  // Eight cells high: four lines of CellHeight + 3 pixels.
  static DialogControl Lines(int16_t a) {
    DialogControl c;
    c.kind = 16;
    c.a = a;
    c.w = a + 4;
    c.h = 7;
    return c;
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 4; ++i) lines.push_back(Dialog.MessageLines[i].str());
    return lines;
  }
};

TEST_F(TextFieldTest, InputBoxTakesItsDefaultFromThePrompt) {
  PathText value = "caller";
  Run("key Enter\n");
  EXPECT_TRUE(InputBox("Your name?^Smith", value));
  EXPECT_EQ(value, "Smith");
  EXPECT_EQ(Dialog.Controls[1].text, "Your name?");
  EXPECT_EQ(Dialog.DialogRect.w, 56 * Screen.CellWidth);
  EXPECT_TRUE(Dialog.DialogOpen);
}

TEST_F(TextFieldTest, InputBoxTrimsTheAnswerAndCancelKeepsTheValue) {
  PathText value = "kept";
  Run("key End Backspace Backspace Backspace Backspace\ntype   new text  \nkey Enter\n");
  EXPECT_TRUE(InputBox("Prompt", value));
  EXPECT_EQ(value, "new text");

  SetUp();
  value = "kept";
  Run("type changed\nkey Esc\n");
  EXPECT_FALSE(InputBox("Prompt", value));
  EXPECT_EQ(value, "kept");
}

TEST_F(TextFieldTest, AWidePromptWidensTheBoxToAnEvenWidth) {
  PathText value;
  Run("key Esc\n");
  InputBox(std::string(55, 'p'), value);
  EXPECT_EQ(Dialog.DialogRect.w, 60 * Screen.CellWidth);
}

TEST_F(TextFieldTest, AFiftyTwoCellFieldScrollsAtTheFiftyFirstCharacter) {
  PathText value;
  std::string fifty(50, 'a');
  Run("type " + fifty + "\nkey b\nkey Home\nkey Enter\n");
  RecordText();
  // Check the scroll after the 51st key by watching the field's first
  // visible column when Home is pressed: it must come back to 1.
  ASSERT_TRUE(InputBox("Long", value));
  EXPECT_EQ(value, fifty + "b");
  EXPECT_EQ(Dialog.Controls[2].b, 1);
  bool scrolled = false;
  for (const std::string& line : TextLines()) {
    scrolled |= line.ends_with(" " + std::string(49, 'a') + "b");
  }
  EXPECT_TRUE(scrolled);
}

TEST_F(TextFieldTest, PasswordFieldsStoreUpperCaseAndShowStars) {
  Settings.Sound = 1;
  OpenWith({Field(20, 12, 3)});
  RecordText();
  RecordSound();
  Run("type ab!c\nkey Enter\n");
  EXPECT_EQ(RunDialog("", true), 2);
  EXPECT_EQ(Dialog.Controls[1].text, "ABC");
  std::vector<std::string> sounds = SoundLines();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound 840"), 1);  // the "!"
  int stars = 0;
  for (const std::string& line : TextLines()) {
    std::string text = line.substr(line.rfind(' ') + 1);
    if (text == "Ok" || text == "Cancel") continue;
    EXPECT_EQ(text.find_first_not_of('*'), std::string::npos) << line;
    stars += text == "*";
  }
  EXPECT_GE(stars, 3);
}

TEST_F(TextFieldTest, PasswordStarsStayInsideTheirField) {
  OpenWith({Field(10, 20, 3)});  // room for 8 characters
  RecordText();
  Run("type abcdefghijkl\nkey Enter\n");
  RunDialog("", true);
  EXPECT_EQ(Dialog.Controls[1].text, "ABCDEFGHIJKL");
  const DialogControl& f = Dialog.Controls[1];
  int right = Dialog.DialogRect.x + f.x + f.w;
  for (const std::string& line : TextLines()) {
    if (line.ends_with(" *")) {
      EXPECT_LT(std::stoi(line) + Screen.CellWidth, right) << line;
    }
  }
}

TEST_F(TextFieldTest, AFullFieldRefusesMore) {
  OpenWith({Field(20, 3, 0)});
  Run("type abcd\nkey Enter\n");
  RunDialog("", true);
  EXPECT_EQ(Dialog.Controls[1].text, "abc");
}

TEST_F(TextFieldTest, EditingKeysInAOneLineField) {
  struct Case {
    const char* input;
    const char* text;
  } cases[] = {
      {"key Home\ntype X\n", "Xhello"},
      {"key Left Left\ntype X\n", "helXlo"},
      {"key Home Right\ntype X\n", "hXello"},
      {"key Home Del\n", "ello"},
      {"key Backspace\n", "hell"},
      {"key Ctrl+End\ntype new\n", "new"},
      {"key Home Left\ntype X\n", "Xhello"},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenWith({Field(20, 0, 0, "hello")});
    Run(std::string(c.input) + "key Enter\n");
    RunDialog("", true);
    EXPECT_EQ(Dialog.Controls[1].text, c.text) << c.input;
  }
}

TEST_F(TextFieldTest, DeletingTheLastCharacterWipesItFromTheField) {
  Settings.Colours[static_cast<int>(Slot::DialogEditBox)] = 15;
  Settings.Colours[static_cast<int>(Slot::DialogEditText)] = 0;
  OpenWith({Field(20, 0, 0, "hello")});
  const DialogControl& f = Dialog.Controls[1];
  // The cell of the fifth character.
  int16_t left = Dialog.DialogRect.x + f.x + 5 * Screen.CellWidth;
  int16_t top = Dialog.DialogRect.y + f.y + Screen.CellHeight - Screen.CellHeight / 2;
  auto ink = [&] {
    int dark = 0;
    for (int y = top; y < top + Screen.CellHeight; ++y) {
      for (int x = left; x < left + Screen.CellWidth; ++x) dark += Px(x, y) == 0;
    }
    return dark;
  };
  Run("key Enter\n");
  RunDialog("", true);
  ASSERT_GT(ink(), 0);  // the "o" is shown
  Run("key Left Del\nkey Enter\n");
  RunDialog("", false);
  EXPECT_EQ(Dialog.Controls[1].text, "hell");
  EXPECT_EQ(ink(), 0);
}

TEST_F(TextFieldTest, TabAndTheArrowsMoveTheFocusBetweenTextControls) {
  struct Case {
    const char* input;
    const char* first;
    const char* second;
  } cases[] = {
      {"type a\nkey Tab\ntype b\n", "a", "b"},
      {"key Tab Tab\ntype c\n", "c", ""},    // wraps to the first
      {"key Shift+Tab\ntype d\n", "", "d"},  // back from the first: the last
      {"key Down\ntype e\nkey Up\ntype f\n", "f", "e"},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenWith({Field(20), Field(20)});
    Run(std::string(c.input) + "key Enter\n");
    EXPECT_EQ(RunDialog("", true), 3) << c.input;
    EXPECT_EQ(Dialog.Controls[1].text, c.first) << c.input;
    EXPECT_EQ(Dialog.Controls[2].text, c.second) << c.input;
  }
  SetUp();
  OpenWith({Field(20)});
  Run("key Tab\ntype x\nkey Down\ntype y\nkey Esc\n");
  EXPECT_EQ(RunDialog("", true), 3);  // Cancel: control 3 of a one-field dialog
  EXPECT_EQ(Dialog.Controls[1].text, "xy");
}

TEST_F(TextFieldTest, AClickPutsTheCaretUnderThePointer) {
  OpenWith({Field(20, 0, 0, "abcdef"), Field(20, 0, 0, "123")});
  const DialogControl& second = Dialog.Controls[2];
  int16_t x = Dialog.DialogRect.x + second.x + 3 * Screen.CellWidth + 2;  // between 2 and 3
  int16_t y = Dialog.DialogRect.y + second.y + second.h / 2;
  Run("click " + std::to_string(x) + " " + std::to_string(y) + "\ntype X\nkey Enter\n");
  RunDialog("", true);
  EXPECT_EQ(Dialog.Controls[1].text, "abcdef");
  EXPECT_EQ(Dialog.Controls[2].text, "12X3");
}

TEST_F(TextFieldTest, TheCaretIsATwoPixelBarAfterTheLastCharacterTyped) {
  Settings.Colours[static_cast<int>(Slot::DialogEditBox)] = 15;  // XOR 15 paints it black
  OpenWith({Field(20), Lines(20)});
  const std::string shot = testing::TempDir() + "/dialogs_caret_shot.png";
  Run("type abc\nshot " + shot + "\nkey Tab\ntype de\nkey Down\ntype f\nshot " + shot +
      "2\nkey Esc\n");
  RunDialog("", true);
  struct Case {
    std::string file;
    uint8_t control;
    int16_t column, line;
  } cases[] = {{shot, 1, 3, 1}, {shot + "2", 2, 1, 2}};
  const int16_t cw = Screen.CellWidth, ch = Screen.CellHeight, pitch = ch + 3;
  for (const Case& c : cases) {
    std::vector<std::vector<uint8_t>> rows = ReadShot(c.file);
    std::filesystem::remove(c.file);
    ASSERT_EQ(rows.size(), 480u) << c.file;
    const DialogControl& f = Dialog.Controls[c.control];
    int x = Dialog.DialogRect.x + f.x + (c.column - f.b + 2) * cw - 1;
    int top = Dialog.DialogRect.y + f.y + pitch * (c.line - 1);
    for (int y = top; y < top + 2 * ch; ++y) {
      EXPECT_EQ(rows[y][x], 0) << c.file << " " << x << "," << y;
      EXPECT_EQ(rows[y][x + 1], 0) << c.file << " " << x + 1 << "," << y;
      EXPECT_EQ(rows[y][x + 2], 15) << c.file << " " << x + 2 << "," << y;
    }
  }
}

TEST_F(TextFieldTest, MultiLineTextWrapsTheLastWordWithTheCaret) {
  OpenWith({Lines(40)});
  std::string full = "The quick brown fox jumps over the lazyy";  // 40 characters
  Run("type " + full + "\ntype xz\nkey Esc\n");
  RunDialog("", true);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"The quick brown fox jumps over the", "lazyyxz", "", ""}));
}

TEST_F(TextFieldTest, NothingTypedIsLostToTheStoredLengths) {
  // A multi-line text stores 40 characters a line, whatever its maximum.
  OpenWith({Lines(50)});
  Run("type " + std::string(45, 'w') + "\nkey Esc\n");
  RunDialog("", true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{std::string(40, 'w'), "wwwww", "", ""}));

  // The input box answers a path of 79 characters.
  SetUp();
  PathText value;
  Run("type " + std::string(80, 'p') + "\nkey Enter\n");
  ASSERT_TRUE(InputBox("Long", value));
  EXPECT_EQ(value, std::string(79, 'p'));
  EXPECT_EQ(Dialog.Controls[2].text, std::string(79, 'p'));
}

TEST_F(TextFieldTest, EnterShowsTheLinesItTrimsAboveTheCaret) {
  graph::SetTextJustify(graph::LEFT_TEXT, graph::CENTER_TEXT);  // as the shell stands
  OpenWith({Lines(20)});
  Dialog.MessageLines[1] = " lead";
  Dialog.MessageLines[2] = "two";
  Dialog.Controls[1].line = 2;
  Dialog.Controls[1].column = 1;
  RecordText();
  Run("key Enter Esc\n");
  RunDialog("", true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"lead", "t", "wo", ""}));
  // Line 1 is drawn again where it was first drawn, without its blank.
  std::vector<std::string> lines = TextLines();
  auto first = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.ends_with("1  lead"); });
  ASSERT_NE(first, lines.end());
  std::string place = first->substr(0, first->find(' ', first->find(' ') + 1));
  EXPECT_TRUE(std::any_of(first, lines.end(), [&](const std::string& line) {
    return line.starts_with(place + " ") && line.ends_with("1 lead");
  })) << place;
}

TEST_F(TextFieldTest, MultiLineEnterBackspaceAndCtrlEnd) {
  struct Case {
    std::vector<std::string> before;
    const char* input;
    std::vector<std::string> after;
  } cases[] = {
      // Enter in the middle of line 1: the lines below move down.
      {{"first half", "two", "three", ""},
       "key Home Right Right Right Right Right Right Enter\n",
       {"first", "half", "two", "three"}},
      // No room: the last line is not empty.
      {{"a b", "c", "d", "e"}, "key Home Right Enter\n", {"a b", "c", "d", "e"}},
      // Backspace at the start of line 2 joins without a space.
      {{"Hello", "world again", "", ""},
       "key Down Home Backspace\n",
       {"Helloworld again", "", "", ""}},
      {{"one", "two three", "", ""}, "key Ctrl+End\n", {"two three", "", "", ""}},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenWith({Lines(20)});
    for (int i = 0; i < 4; ++i) Dialog.MessageLines[i + 1] = c.before[i];
    Dialog.Controls[1].column = 0;
    Run(std::string(c.input) + "key Esc\n");  // Enter would split a line
    RunDialog("", true);
    EXPECT_EQ(Shown(), c.after) << c.input;
  }
}

}  // namespace
