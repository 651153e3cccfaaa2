// Extraction under the gauge: the frame, the three handlers the archive
// extractor calls, and the error boxes for what it reports.
#include <algorithm>
#include <cmath>
#include <string>

#include "install/installer_flow.h"
#include "install/installer_screen.h"
#include "install/installer_state.h"
#include "install/zip_extract.h"
#include "platform/text/text.h"

namespace {

constexpr int kGaugeWidth = 70;
constexpr int kNameWidth = 72;

void DrawGauge() {
  std::string line(kGaugeWidth, '\xC4');
  WriteAt(1, 6, "\xDA" + line + "\xBF");
  for (int row : {7, 8}) WriteAt(1, row, "\xB3" + std::string(kGaugeWidth, ' ') + "\xB3");
  std::string scale;
  for (int i = 1; i <= kGaugeWidth; ++i) scale += i % 18 == 0 ? '\xC2' : '\xC4';
  WriteAt(1, 9, "\xC3" + scale + "\xB4");
  SetHeadingAttr();
  WriteAt(1, 10, "E");
  WriteAt(37, 10, "\xAB");
  WriteAt(72, 10, "F");
  SetBodyAttr();
  text::GotoXY(2, 7);
}

// The bar's width in cells: halves round away from zero; an archive of empty
// members shows no bar.
int BarWidth(int32_t written) {
  if (Installer.GrandTotal <= 0) return 0;
  double share = (static_cast<double>(Installer.DoneBytes) + written) / Installer.GrandTotal;
  long width = std::lround(share * kGaugeWidth);
  return static_cast<int>(std::clamp(width, 0L, static_cast<long>(kGaugeWidth)));
}

void ShowName(uint8_t /*method*/, const OutputName& output_name) {
  SetHeadingAttr();
  WriteAt(1, 4, std::string(kNameWidth, ' '));
  WriteAt(1, 4, "Installing: " + output_name.str());
  SetBodyAttr();
}

bool AfterMember(const CentralRecord& /*record*/, const OutputName& /*output_name*/,
                 uint16_t status) {
  if (status == kStatusOk) return true;
  // ESC stopped the member; the ESC ending says all there is to say.
  if (Installer.Aborted) return false;
  Installer.Error = true;
  text::ClrScr();
  ErrorBox("Unable to extract Tarnwell files from archive!");
  return false;
}

void DrawBar(int32_t written) {
  text::SetAttr(Installer.ColourDisplay ? kColourBarAttr : kMonoBarAttr);
  int x = text::WhereX(), y = text::WhereY();
  std::string bar(static_cast<size_t>(BarWidth(written)), ' ');
  WriteAt(2, 7, bar);
  WriteAt(2, 8, bar);
  text::GotoXY(x, y);
  SetBodyAttr();
}

bool IsMenuFile(const OutputName& name) {
  std::string upper = name.str();
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper.ends_with(".MNU");
}

// An update keeps the menu the user made; the one in the archive is only a
// sample to start from.
bool KeepUserMenu(const CentralRecord& record, const OutputName& output_name) {
  if (!IsMenuFile(output_name)) return false;
  Installer.DoneBytes += static_cast<int32_t>(record.uncompressed_size);
  DrawBar(0);
  return true;
}

bool Progress(int32_t bytes_written, int32_t member_size) {
  DrawBar(bytes_written);
  if (bytes_written >= member_size) Installer.DoneBytes += member_size;
  // ESC stops the member here rather than ending the program, so the
  // extractor can remove the file it was writing.
  if (EscPressed()) {
    Installer.Aborted = true;
    return false;
  }
  return true;
}

void ReportStatus() {
  text::ClrScr();
  ErrorBox(StatusText(StatusCode).view());
  Installer.Error = true;
}

}  // namespace

void ExtractArchive() {
  text::ClrScr();
  DrawGauge();
  PathText archive = Installer.Source;
  archive += "TARNWELL.ZIP";
  OpenArchive(archive.view());
  if (StatusCode != kStatusOk) {
    ReportStatus();
    return;
  }
  MemberList list;
  ReadMemberList(list);
  Installer.GrandTotal = TotalUncompressedSize(list);
  ReleaseMemberList(list);
  Installer.DoneBytes = 0;
  SetShowNameHandler(ShowName);
  SetAfterMemberHandler(AfterMember);
  SetProgressHandler(Progress);
  SetKeepHandler(KeepUserMenu);
  ExtractAll();
  if (StatusCode != kStatusOk && !Installer.Aborted) ReportStatus();
  CloseArchive();
}
