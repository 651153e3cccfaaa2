#include "launch/batch_runner.h"

#include <cctype>
#include <cstdio>
#include <iostream>

#include "launch/batch_line.h"
#include "platform/dos/dos.h"
#include "platform/process/process.h"

RunnerState Runner;

namespace {

// A user batch calling itself must not loop for ever.
constexpr int kMaxBatchDepth = 8;
constexpr int kMaxParams = 8;

void Report(const std::string& what) {
  std::cerr << "TWRUN: " << what << "\n";
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

PathText Join(std::string_view dir, std::string_view name) {
  PathText path = dir;
  if (path.empty() || path[path.size() - 1] != '\\') path += '\\';
  path += name;
  return path;
}

// The user name is the last parameter without "/", among the eight the shell
// reads; the shell cuts it to 15 characters as well.
std::string HandoffName(const std::vector<std::string>& params) {
  bool network = false;
  std::string user;
  for (size_t i = 0; i < params.size() && i < kMaxParams; ++i) {
    std::string p = Upper(params[i]);
    if (p.rfind("/N", 0) == 0) network = true;
    if (p.find('/') == std::string::npos) user = p.substr(0, 15);
  }
  return network ? user + ".BAT" : "TW_APP.BAT";
}

std::string CurrentHostDir() {
  PathText dir;
  std::string host;
  if (dos::GetCurrentDir(dos::kDefaultDrive, &dir) != dos::kOk) return Runner.HomeHost;
  if (dos::HostPath(dir.view(), &host) != dos::kOk) return Runner.HomeHost;
  return host;
}

std::string ShellName() {
  std::string comspec = dos::GetEnv("COMSPEC");
  return comspec.substr(0, comspec.find('.'));
}

void ChangeDrive(const std::string& letter) {
  int drive = std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
  if (dos::SetCurrentDrive(drive) != dos::kOk) Report("Invalid drive " + letter + ":");
}

// CD changes the directory of the path's drive without leaving the current
// drive, as the command interpreter's CD does.
void ChangeDirectory(const std::string& dir) {
  if (dir.empty()) return;
  int drive = dos::GetCurrentDrive();
  if (dos::ChangeDir(dir) != dos::kOk) Report("Invalid directory " + dir);
  dos::SetCurrentDrive(drive);
}

void SetPrompt(const std::string& text) {
  Runner.Prompt = text;
  dos::SetEnv("PROMPT", text);
}

void ReportOutcome(const std::string& what, const process::Outcome& outcome) {
  if (!outcome.started) Report("cannot run " + what + ": " + outcome.error);
}

std::string ProgramHostPath(const std::string& word);

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A command whose first word names a program on a DOS drive (TOOL in the
// current directory, C:\BIN\TOOL) starts it by its host name, which the host
// shell could not find from the DOS spelling; the rest of the line is the
// host shell's.
std::string WithHostProgram(const std::string& command) {
  size_t end = command.find(' ');
  std::string first = command.substr(0, end);
  if (first.empty() || first.find_first_of("'\"$`|&;<>()*?=") != std::string::npos) {
    return command;
  }
  std::string host = ProgramHostPath(first);
  if (host.empty() || host == first || !process::IsRegularFile(host)) return command;
  return ShellQuoted(host) + (end == std::string::npos ? "" : command.substr(end));
}

// The command interpreter's own PAUSE has no host counterpart.
void RunShellCommand(const std::string& command) {
  if (Upper(command) == "PAUSE") {
    std::cout << "Press Enter to continue . . ." << std::flush;
    std::string ignored;
    std::getline(std::cin, ignored);
    return;
  }
  ReportOutcome(command, process::RunShellCommand(WithHostProgram(command), CurrentHostDir()));
}

// Text of the prompt up to its first "$" code: the hint the shell puts there
// ("Type EXIT to return to Tarnwell..."), shown before the host shell starts.
void RunInteractiveShell() {
  std::string hint = Runner.Prompt.substr(0, Runner.Prompt.find('$'));
  if (!hint.empty()) std::cout << hint << "\n" << std::flush;
  ReportOutcome("the command interpreter", process::RunInteractiveShell(CurrentHostDir()));
}

// A program named by a DOS path is mapped through the drive map; a bare name
// is looked for in the current directory (also with .EXE and .COM), else
// along the host PATH.
std::string ProgramHostPath(const std::string& word) {
  std::string host;
  if (word.find_first_of("\\:") != std::string::npos) {
    return dos::HostPath(word, &host) == dos::kOk ? host : std::string();
  }
  for (const char* suffix : {"", ".EXE", ".COM"}) {
    if (dos::HostPath(word + suffix, &host) == dos::kOk && process::IsRegularFile(host))
      return host;
  }
  return word;
}

void RunProgram(std::vector<std::string> words) {
  std::string program = words[0];
  words[0] = ProgramHostPath(program);
  if (words[0].empty()) {
    Report("cannot run " + program + ": Path does not exist");
    return;
  }
  ReportOutcome(program, process::Run(words, CurrentHostDir()));
}

BatchEnd RunUserBatch(const std::string& name) {
  if (Runner.BatchDepth >= kMaxBatchDepth) {
    Report(name + ".BAT calls batch files too deeply");
    return {};
  }
  std::string bytes;
  if (dos::ReadWholeFile(name + ".BAT", &bytes) != dos::kOk) {
    Report("cannot read " + name + ".BAT");
    return {};
  }
  ++Runner.BatchDepth;
  BatchEnd end = RunBatchLines(SplitBatchLines(bytes));
  --Runner.BatchDepth;
  return end;
}

}  // namespace

bool StartRunner(const std::string& home_host, std::string* error) {
  Runner.HomeHost = home_host;
  if (!process::SetCurrentDir(home_host)) {
    *error = "cannot enter the home directory " + home_host;
    return false;
  }
  if (!dos::StartDos(error)) return false;
  std::string home_dos;
  if (!dos::DosPathOf(home_host, &home_dos)) {
    *error = "the home directory " + home_host + " lies outside every drive of TW_DRIVES";
    return false;
  }
  Runner.HomeDos = home_dos;
  Runner.Prompt = dos::GetEnv("PROMPT");
  return true;
}

void ResetRunner() {
  Runner = RunnerState{};
}

PathText HandoffBatchFor(const std::vector<std::string>& params) {
  std::string data = dos::GetEnv("TARNWELL");
  if (data.empty()) data = Runner.HomeDos.str();
  return Join(data, HandoffName(params));
}

BatchEnd RunBatchLines(const std::vector<std::string>& lines) {
  const std::string shell = ShellName();
  for (const std::string& text : lines) {
    if (text.find('\0') != std::string::npos) {
      Report("a batch line holds a NUL byte; it is skipped");
      continue;
    }
    BatchLine line = ClassifyBatchLine(text, shell);
    switch (line.kind) {
      case BatchLineKind::kEmpty:
        break;
      case BatchLineKind::kDriveChange:
        ChangeDrive(line.argument);
        break;
      case BatchLineKind::kChangeDir:
        ChangeDirectory(line.argument);
        break;
      case BatchLineKind::kPrompt:
        SetPrompt(line.argument);
        break;
      case BatchLineKind::kShellCommand:
        RunShellCommand(line.argument);
        break;
      case BatchLineKind::kInteractiveShell:
        RunInteractiveShell();
        break;
      case BatchLineKind::kPause:
      case BatchLineKind::kProgram:
        RunProgram(line.words);
        break;
      // A batch named in a batch takes over, as on DOS: nothing after it runs.
      case BatchLineKind::kUserBatch:
        return RunUserBatch(Upper(line.argument));
      case BatchLineKind::kRestart:
        return {true, line.words};
    }
  }
  return {};
}

bool TakeHandoffBatch(const PathText& batch, std::vector<std::string>* lines,
                      std::string* message) {
  std::string bytes;
  uint16_t error = dos::ReadWholeFile(batch.view(), &bytes);
  // A network start without a user name has no batch name at all.
  if (error == dos::kFileNotFound || error == dos::kPathNotFound) {
    *message = "Tarnwell ended without leaving a task to run.";
    return false;
  }
  if (error != dos::kOk) {
    *message = "cannot read " + batch.str() + " (DOS error " + std::to_string(error) + ")";
    return false;
  }
  error = dos::Delete(batch.view());
  if (error != dos::kOk) {
    *message = "cannot remove " + batch.str() + " (DOS error " + std::to_string(error) +
               "); it is not run";
    return false;
  }
  *lines = SplitBatchLines(bytes);
  return true;
}

int RunRounds(std::vector<std::string> params) {
  while (true) {
    std::vector<std::string> argv{Runner.HomeHost + "/TW_PROG.EXE"};
    argv.insert(argv.end(), params.begin(), params.end());
    process::Outcome shell = process::Run(argv, Runner.HomeHost);
    if (!shell.started) {
      Report("cannot start TW_PROG.EXE: " + shell.error);
      return 1;
    }
    std::vector<std::string> lines;
    std::string message;
    if (!TakeHandoffBatch(HandoffBatchFor(params), &lines, &message)) {
      Report(message);
      return shell.exit_code == 0 ? 0 : 1;
    }
    // The shell always ends in its home directory, so its batch starts there,
    // wherever a user batch of the round before had gone.
    dos::ChangeDir(Runner.HomeDos.view());
    BatchEnd end = RunBatchLines(lines);
    if (!end.restart) return 0;
    params = end.params;
  }
}
