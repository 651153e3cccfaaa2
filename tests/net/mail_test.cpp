// The mail count from the user's list file, and the poll that redraws the
// indicator and sounds the signal.
#include <sstream>

#include "platform/bios/clock.h"
#include "platform/speaker/speaker.h"
#include "screen/event_reader.h"
#include "shell/startup_hooks.h"
#include "tests/handoff/temp_drive.h"
#include "tests/net/net_fixture.h"

namespace {

class NetMail : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    drive_.MakeDir("MAIL");
    Shell.NetworkMode = true;
    Settings.MailDir = "C:\\MAIL";
  }
  void AddRecords(const std::string& file, int count) {
    drive_.WriteFile("MAIL/" + file,
                     drive_.ReadFile("MAIL/" + file) + std::string(151 * count, 'r'));
  }
  TempDrive drive_;
};

TEST_F(NetMail, CountsWholeRecordsOfTheListFileNamedAfterTheUser) {
  struct Case {
    const char* user;
    const char* file;
    std::string content;
    int16_t count;
  } cases[] = {
      {"ANNE", "ANNE.LST", std::string(151 * 3 + 150, 'r'), 3},
      {"ANNELIESE", "ANNELIES.LST", std::string(151, 'r'), 1},
      {"BOB", "BOB.LST", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    drive_.WriteFile(std::string("MAIL/") + c.file, c.content);
    Shell.UserName = c.user;
    EXPECT_EQ(CountMail(), c.count);
  }
}

TEST_F(NetMail, AUserWithoutAListGetsAnEmptyOne) {
  Shell.UserName = "CAROL";
  InitMailCount();
  EXPECT_EQ(Network.MailCount, 0);
  EXPECT_TRUE(drive_.Exists("MAIL/CAROL.LST"));
  EXPECT_EQ(drive_.ReadFile("MAIL/CAROL.LST"), "");
  Settings.MailDir = "C:\\NOWHERE";
  EXPECT_EQ(CountMail(), 0);
  Shell.NetworkMode = false;
  AddRecords("CAROL.LST", 2);
  Settings.MailDir = "C:\\MAIL";
  InitMailCount();
  EXPECT_EQ(Network.MailCount, 0) << "no mail outside network mode";
}

TEST_F(NetMail, AMailDirectoryWithoutItsDriveIsFoundFromTheHomeDirectory) {
  // The shell started in C:\TW; a list box has since left the process in
  // C:\ELSE, which holds a list of its own that is nobody's mail.
  drive_.MakeDir("TW/MAIL");
  drive_.MakeDir("ELSE/MAIL");
  drive_.WriteFile("ELSE/ANNE.LST", std::string(151 * 5, 'e'));
  drive_.WriteFile("ELSE/MAIL/ANNE.LST", std::string(151 * 5, 'e'));
  Shell.HomeDir = "C:\\TW";
  Shell.UserName = "ANNE";
  ASSERT_EQ(dos::ChangeDir("C:\\ELSE"), dos::kOk);
  struct Case {
    const char* mail_dir;
    const char* list;  // where the count finds the list
  } cases[] = {
      {"", "TW/ANNE.LST"},
      {"MAIL", "TW/MAIL/ANNE.LST"},
      {"\\MAIL", "MAIL/ANNE.LST"},
      {"C:\\MAIL", "MAIL/ANNE.LST"},
  };
  int16_t records = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mail_dir);
    Settings.MailDir = c.mail_dir;
    AddRecords("../" + std::string(c.list), 1);
    records = static_cast<int16_t>(drive_.ReadFile(c.list).size() / 151);
    EXPECT_EQ(CountMail(), records);
  }
  EXPECT_EQ(drive_.ReadFile("ELSE/ANNE.LST").size(), 151u * 5) << "untouched";
  EXPECT_EQ(drive_.ReadFile("ELSE/MAIL/ANNE.LST").size(), 151u * 5);
}

TEST_F(NetMail, AUserNameNeverReachesOutsideTheMailDirectory) {
  drive_.WriteFile("SECRET.LST", std::string(151 * 4, 's'));
  for (const char* user : {"..\\SECRET", "C:SECRET", "A\\B", "A.B", "A B", "*", ""}) {
    SCOPED_TRACE(user);
    Shell.UserName = user;
    EXPECT_EQ(CountMail(), 0);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_.Host("MAIL")), {}), 0);
}

class NetPoll : public NetMail {
 protected:
  void SetUp() override {
    NetMail::SetUp();
    log_ = (spool_ / "SOUND.LOG").string();
    setenv("TW_SOUNDLOG", log_.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the tones are read from the log
    bios::DateTime start{2026, 3, 1, 10, 0, 0, 0, 0};
    bios::SetVirtualClock(&start);
    ASSERT_TRUE(StartAs("redirector+int2a", "ANNE-PC", "ANNE"));
    Settings.MailDir = "C:\\MAIL";
    InitMailCount();
    redraws = 0;
    Hooks.DrawTitleBar = [] { ++redraws; };
  }
  void TearDown() override {
    Hooks = ShellHooks{};
    ResetEventState();
    speaker::Stop();
    bios::SetVirtualClock(nullptr);
    unsetenv("TW_SOUNDLOG");
    NetMail::TearDown();
  }
  // The error tones sounded since the last look.
  int Signals() {
    speaker::Stop();
    std::ifstream in(log_);
    std::string line;
    int tones = 0;
    while (std::getline(in, line)) tones += line == "sound 840" ? 1 : 0;
    std::filesystem::remove(log_);
    return tones;
  }
  void Message(const std::string& text) {
    std::string buffer(146, '\0');
    buffer.replace(2, 16, "ANNE-PC         ");
    buffer.replace(50, 6, "BOB-PC");
    buffer.replace(66, text.size(), text);
    WriteSpool(MachineFile("MSG", "ANNE-PC"), buffer);
  }
  std::string log_;
  static int redraws;
};

int NetPoll::redraws = 0;

TEST_F(NetPoll, NewMailRedrawsTheIndicatorAndSignalsTwice) {
  struct Step {
    const char* what;
    int add;  // records added (negative: the list emptied)
    bool beep;
    bool no_blank;
    int16_t count;
    int redraws;
    int signals;
  } steps[] = {
      {"nothing new", 0, true, false, 0, 0, 0},
      {"a record", 1, true, false, 1, 1, 2},
      {"unchanged", 0, true, false, 1, 0, 0},
      {"two more", 2, true, false, 3, 1, 2},
      {"read and deleted", -1, true, false, 0, 1, 0},
      {"beep off", 1, false, false, 1, 1, 0},
      {"blanked", 1, true, true, 2, 0, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.add < 0) drive_.WriteFile("MAIL/ANNE.LST", "");
    if (s.add > 0) AddRecords("ANNE.LST", s.add);
    Settings.Beep = s.beep ? 1 : 0;
    Events.NoBlank = s.no_blank;
    redraws = 0;
    PollMailAndMessages();
    EXPECT_EQ(Network.MailCount, s.count);
    EXPECT_EQ(redraws, s.redraws);
    EXPECT_EQ(Signals(), s.signals);
  }
}

TEST_F(NetPoll, ANewMessageSignalsOnceAndWaitsForTheMainLoop) {
  Message("Lunch at noon?");
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "Lunch at noon?");
  EXPECT_EQ(Network.LastSender.view(), "BOB-PC");
  EXPECT_EQ(Signals(), 2);
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "Lunch at noon?") << "kept until shown";
  EXPECT_EQ(Signals(), 0);
  // The next one waits at the network while the first is not yet shown.
  Message("Make it one");
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "Lunch at noon?");
  EXPECT_EQ(Signals(), 0);
  Network.LastMessage = "";  // shown
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "Make it one");
  EXPECT_EQ(Signals(), 2);
}

TEST_F(NetPoll, ABroadcastNotYetShownIsNotOverwritten) {
  ASSERT_TRUE(StartAs("netware", "ANNE-PC", "ANNE"));
  Settings.MailDir = "C:\\MAIL";
  uint8_t mine = FindUserConnection(1, 255, "ANNE");
  const uint8_t list[] = {1, mine};
  SendBroadcast("first", list);
  SendBroadcast("second", list);
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "first");
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "first");
  Network.LastMessage = "";  // shown
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "second");
  Network.LastMessage = "";
  PollMailAndMessages();
  EXPECT_EQ(Network.LastMessage.view(), "");
}

}  // namespace
