#include "features/printing.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "features/screens_frame.h"
#include "features/shell_api.h"

namespace features {

namespace {

constexpr int16_t kFileNotFound = 2;

// The form feed and line end that close a job belong to its last page: a
// text of exactly 60 lines is one sheet, not one and an empty one.
bool OnlyPageEnd(std::string_view page) {
  return page.find_first_not_of("\r\n\f") == std::string_view::npos;
}

// Between two pages: false when the user stops. The progress box comes
// back for the next page.
bool NextSheet(int16_t pages) {
  if (SettingsData().PrintPause == 0) return true;
  CloseDialog();
  bool go_on = Confirm("Insert the next sheet of paper. Print the next page?");
  if (Svc().BeginProgress) Svc().BeginProgress(pages);
  return go_on;
}

int16_t PrintJob(uint8_t port, const std::vector<std::string_view>& pages) {
  std::string device = "LPT" + std::to_string(port);
  int16_t total = static_cast<int16_t>(std::min<size_t>(pages.size(), INT16_MAX));
  if (Svc().BeginProgress) Svc().BeginProgress(total);
  int16_t status = 0;
  for (size_t i = 0; i < pages.size() && status == 0; ++i) {
    if (Svc().ShowProgress) Svc().ShowProgress("Printing on", device, static_cast<int16_t>(i));
    status = Svc().PrintPiece(pages[i]);
    if (i + 1 == pages.size() || status != 0) break;
    bool stop = Svc().CheckInterrupt && Svc().CheckInterrupt(true);
    if (stop || !NextSheet(total)) break;
  }
  CloseDialog();
  return status;
}

}  // namespace

std::vector<std::string_view> PrintPages(std::string_view job) {
  std::vector<std::string_view> pages;
  size_t start = 0;
  int lines = 0;
  for (size_t i = 0; i < job.size(); ++i) {
    bool ends = job[i] == '\f' || (job[i] == '\n' && ++lines == kPageLines);
    if (!ends) continue;
    pages.push_back(job.substr(start, i + 1 - start));
    start = i + 1;
    lines = 0;
  }
  if (start < job.size()) pages.push_back(job.substr(start));
  if (pages.size() > 1 && OnlyPageEnd(pages.back())) {
    std::string_view last = pages.back();
    pages.pop_back();
    pages.back() = std::string_view(pages.back().data(), pages.back().size() + last.size());
  }
  return pages;
}

void PrintText(std::string_view text) {
  if (!Svc().OpenPrinter || !Svc().PrintPiece || !Svc().ClosePrinter) return;
  int port = SettingsData().PrinterPort;
  if (port < 1 || port > 3) port = 1;
  std::string job(text);
  if (!job.empty() && job.back() != '\n') job += "\r\n";
  job += '\f';
  int16_t status = Svc().OpenPrinter(static_cast<uint8_t>(port));
  if (status == 0) status = PrintJob(static_cast<uint8_t>(port), PrintPages(job));
  int16_t closed = Svc().ClosePrinter();
  ReportError(status != 0 ? status : closed);
}

void PrintFile(std::string_view dos_path) {
  std::string contents;
  int16_t status = Svc().ReadWholeFile ? Svc().ReadWholeFile(dos_path, contents) : kFileNotFound;
  if (status != 0) {
    ReportError(status);
    return;
  }
  PrintText(contents);
}

}  // namespace features
