// A shell ready for the main loop: a fresh headless screen, a temporary drive
// C: with the home directory C:\TW and a task directory C:\WP, and a feature
// module and dialogs that record what they were asked and answer as the test
// says.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_state.h"
#include "features/module_api.h"
#include "platform/bios/clock.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/mouse/mouse.h"
#include "screen/event_reader.h"
#include "screen/screen_state.h"
#include "shell/dialog_links.h"
#include "shell/dispatch.h"
#include "shell/item_store.h"
#include "shell/menu_file.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"
#include "shell/startup_module.h"
#include "tests/handoff/temp_drive.h"

struct Answers {
  bool password = true;  // a non-empty password is typed correctly
  bool yes = true;
  bool prompts = true;
  std::string prompt_result;
  bool select = true;
  bool change = false;
  bool begin_modify = true;
};

// What the module and the dialogs were asked, one entry per call.
inline std::vector<std::string> calls;
inline Answers answers;

inline void Record(std::string entry) {
  calls.push_back(std::move(entry));
}

template <const char* kName>
void Logged() {
  Record(kName);
}

inline constexpr char kInfo[] = "InfoScreen", kPage[] = "PageScreen", kFile[] = "FileScreen",
                      kUtility[] = "UtilityScreen", kHelp[] = "HelpScreen", kMail[] = "MailScreen",
                      kF3[] = "F3", kF6[] = "F6", kF8[] = "F8", kAdd[] = "Add", kEdit[] = "Edit",
                      kCopy[] = "Copy", kMove[] = "Move", kSize[] = "Size", kDelete[] = "Delete",
                      kTitle[] = "Title", kProtect[] = "Protect", kSetup[] = "Setup",
                      kMessage[] = "NetworkMessage", kBlank[] = "BlankScreen";

inline FeatureOperations RecordingModule() {
  FeatureOperations f;
  f.AskPassword = [](std::string_view caption, uint8_t, std::string_view password, uint8_t modify,
                     uint8_t) {
    Record("password " + std::string(caption) + " [" + std::string(password) + "]" +
           (modify ? " modify" : ""));
    return password.empty() || answers.password;
  };
  f.FillPrompts = [](std::string_view, std::string_view command, LongText& result, bool) {
    Record("prompts " + std::string(command));
    result = answers.prompt_result;
    return answers.prompts;
  };
  f.RunInternalCommand = [](std::string_view title, std::string_view command) {
    Record("internal " + std::string(title) + " " + std::string(command));
  };
  f.SelectItem = [](MenuItem*, uint8_t) { return answers.select; };
  f.ChangeItem = [](MenuItem* item, uint8_t, uint8_t) {
    Record(item ? "change " + item->Title.str() : "change none");
    return answers.change;
  };
  f.ResizeItem = [](MenuItem* item) { Record("resize " + item->Title.str()); };
  f.BeginModify = [](std::string_view, uint8_t) {
    Record("BeginModify");
    return answers.begin_modify;
  };
  f.EndModify = [](std::string_view, uint8_t) { Record("EndModify"); };
  f.SaveMenu = [](std::string_view name) -> int16_t {
    Record("SaveMenu " + std::string(name));
    return 0;
  };
  f.InfoScreen = Logged<kInfo>;
  f.PageScreen = Logged<kPage>;
  f.FileScreen = Logged<kFile>;
  f.UtilityScreen = Logged<kUtility>;
  f.HelpScreen = Logged<kHelp>;
  f.MailScreen = Logged<kMail>;
  f.FeatureKeyF3 = Logged<kF3>;
  f.FeatureKeyF6 = Logged<kF6>;
  f.FeatureKeyF8 = Logged<kF8>;
  f.ModifyAdd = Logged<kAdd>;
  f.ModifyEdit = Logged<kEdit>;
  f.ModifyCopy = Logged<kCopy>;
  f.ModifyMove = Logged<kMove>;
  f.ModifySize = Logged<kSize>;
  f.ModifyDelete = Logged<kDelete>;
  f.ModifyTitle = Logged<kTitle>;
  f.ModifyProtect = Logged<kProtect>;
  f.ModifySetup = Logged<kSetup>;
  f.ShowNetworkMessage = Logged<kMessage>;
  f.BlankScreen = Logged<kBlank>;
  return f;
}

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drive_.mapped()) << "the DOS personality cannot map a drive";
    drive_.MakeDir("TW");
    drive_.MakeDir("WP");
    graph::GraphReset();
    graph::OpenScreen(640, 480, 16, TW_STAGE_DIR);
    bios::DateTime start{2026, 1, 1, 12, 0, 0, 0, 4};
    bios::SetVirtualClock(&start);
    ResetScreenState();
    ResetSettings();
    ResetShellState();
    ResetDialogState();
    ResetEventState();
    Events.Hooks.BlankScreen = BlankScreen;  // the module's, as start-up links it
    ResetPageTable();
    FreeAllItems();
    mouse::ResetDriver();
    Settings.Confirm = 0;
    Shell.HomeDir = "C:\\TW";
    Shell.HandoffBatchFile = "C:\\TW\\TW_APP.BAT";
    Shell.MenuFileName = "C:\\TW\\TW.MNU";
    dos::SetEnv("COMSPEC", "C:\\COMMAND.COM");
    dos::SetEnv("PROMPT", "$P$G");
    ASSERT_EQ(dos::ChangeDir("C:\\TW"), dos::kOk);
    calls.clear();
    answers = Answers{};
    static FeatureOperations module;
    module = RecordingModule();
    UseFeatureOperations(&module);
    Hooks = ShellHooks{};
    Hooks.PointerPosition = [](int16_t& x, int16_t& y) {
      x = Events.EventX;
      y = Events.EventY;
    };
    Hooks.MenuArea = [] {
      const Rect& r = Screen.MenuArea;
      return AreaRect{r.x, r.y, r.w, r.h};
    };
    ShellDialogs = ShellDialogLinks{};
    ShellDialogs.AskYesNo = [](std::string_view q) {
      Record("yes? " + std::string(q));
      return answers.yes;
    };
    Loop = LoopLinks{};
  }
  void TearDown() override {
    UseFeatureOperations(nullptr);
    Hooks = ShellHooks{};
    ShellDialogs = ShellDialogLinks{};
    Loop = LoopLinks{};
    FreeAllItems();
    bios::SetVirtualClock(nullptr);
  }

  // A program button on a page, 100 x 40 pixels at (x, y) of the menu area.
  MenuItem* AddProgram(int page, const char* title, char hot_key, const char* commands,
                       int16_t x = 10, int16_t y = 10) {
    MenuItem* item = NewItem();
    item->Kind = static_cast<uint8_t>(ItemKind::Program);
    item->Title = title;
    item->HotKey = static_cast<uint8_t>(hot_key);
    item->Commands = commands;
    item->Directory = "C:\\WP";
    item->X = x;
    item->Y = y;
    item->Width = 100;
    item->Height = 40;
    item->Placed = true;
    AppendItem(page, item);
    return item;
  }
  MenuItem* AddJump(int page, char hot_key, int16_t target) {
    MenuItem* item = AddProgram(page, "Jump", hot_key, "", 200, 10);
    item->Kind = static_cast<uint8_t>(ItemKind::PageJump);
    item->Param = target;
    return item;
  }
  // The lines of the hand-off batch, CR LF removed; empty when none.
  std::vector<std::string> BatchLines() const {
    std::vector<std::string> lines;
    std::string bytes = drive_.ReadFile("TW/TW_APP.BAT");
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find("\r\n", pos);
      if (end == std::string::npos) end = bytes.size();
      lines.push_back(bytes.substr(pos, end - pos));
      pos = end + 2;
    }
    return lines;
  }

  TempDrive drive_;
};
