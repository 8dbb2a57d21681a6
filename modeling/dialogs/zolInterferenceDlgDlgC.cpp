/*
 * Shows the rows of an interference check in a list and writes the same rows to a text file or a
 * printer. ShowInterferenceResults is the way in: it reports an empty result in a message box,
 * asks the answerer if there is one, and otherwise fills and runs the dialog. AddLine puts each
 * row both in the list and in lines_, and saving and printing work from lines_ alone. Rows arrive
 * as finished text, so the report adds only a title, headings and a rule around them.
 */
#include "dialogs/zolInterferenceDlgDlgC.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/Printer.h"

namespace {

constexpr std::uint32_t kInterferenceDlgDlgCaptionText = 2984, kInterferenceDlgDlgKeepText = 2986, kSaveText = 9060,
                        kPrintText = 2818, kInterferenceDlgDlgNoneText = 2982, kNoneTitleText = 2983,
                        kReportTitleText = 2992, kPageText = 2994, kInterferenceDlgDlgOkText = 128;
// The dialog's column headings; the file and the printout name the third
// and fourth columns otherwise.
constexpr std::uint32_t kListHeadings[5] = {2987, 2988, 2989, 2764, 2991};
constexpr std::uint32_t kReportHeadings[5] = {2987, 2988, 2993, 2990, 2991};
constexpr std::uint32_t kDefaultNameText = 2989;
constexpr const char* kInterferenceDlgDlgSettingsName = "Interference Check Results";
constexpr int kHeadingLefts[] = {8, 104, 196, 300, 400};
constexpr short kLogFileType = 30;
constexpr int kRuleLength = 110, kFirstRowLine = 5, kPrintPoints = 10;

InterferenceAnswerer gInterferenceDlgDlgAnswerer;

// The format must take exactly five strings. The file and the printout pass different column
// widths.
std::string Headings(const char* format) {
  std::string h[5];
  for (int i = 0; i < 5; ++i) h[i] = LanguageText(kReportHeadings[i]);
  return CFormatText(format, h[0].c_str(), h[1].c_str(), h[2].c_str(), h[3].c_str(), h[4].c_str());
}


}  // namespace

// Four lines precede the rows, and they are there even when no row follows.
std::vector<std::string> InterferenceReportLines(const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {LanguageText(kReportTitleText), " ",
                                    Headings("%-12s  %-12s %-12s  %-9s  %-28s"), std::string(kRuleLength, '-')};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

bool SaveInterferenceReport(const std::string& path, const std::vector<std::string>& rows) {
  bool opened = false, written = false;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    opened = out.is_open();
    for (const std::string& line : InterferenceReportLines(rows)) out << line << '\n';
    // Buffered text may fail only when it reaches the disk, so it is flushed before the stream's
    // state is read.
    out.flush();
    written = opened && static_cast<bool>(out);
  }
  if (!written) {
    // Removes a partly written file, but only if it was opened here; a file that refused to open
    // is left alone.
    if (opened) std::remove(path.c_str());
    Log::Warning("The interference report could not be written: " + path);
  }
  return written;
}

// Rows fill what remains under the five heading lines. A page 1000 high with lines of 16 holds
// (1000 - 80) / 16 = 57 rows, and 120 rows need (120 + 56) / 57 = 3 pages. A page too short for
// any row still counts one, and no rows still make one page.
InterferencePrintLayout LayOutInterferencePrint(int pageHeight, int lineHeight, int rows) {
  InterferencePrintLayout layout;
  if (lineHeight > 0) layout.rowsPerPage = std::max(1, (pageHeight - kFirstRowLine * lineHeight) / lineHeight);
  layout.pages = std::max(1, (std::max(rows, 0) + layout.rowsPerPage - 1) / layout.rowsPerPage);
  return layout;
}

bool PrintInterferenceReport(const std::vector<std::string>& rows, int* pages) {
  if (pages) *pages = 0;
  Printer* printer = Printer::Begin(nullptr);
  if (!printer) return false;
  if (!Printer::StartPage(printer)) {
    Printer::End(printer, 0);
    return false;
  }
  // A printer that reports no resolution is treated as 96 dots per inch, which keeps the font
  // height and the margin above zero.
  const int dpiX = printer->dpiX > 0 ? printer->dpiX : 96, dpiY = printer->dpiY > 0 ? printer->dpiY : 96;
  plat::FontSpec plain;
  plain.face = "Courier New";
  // Points are 1/72 inch: 10 points at 600 dots per inch give 83 pixels.
  plain.pixelHeight = std::max(1, kPrintPoints * dpiY / 72);
  plat::FontSpec bold = plain;
  bold.bold = true;
  // Selected before measuring, because TextExtent uses the font now in the device context and
  // every position down the page is a multiple of that height.
  plat::SetDcFont(printer->dc, plain);
  const int lineHeight = std::max(1, plat::TextExtent(printer->dc, "A").y);
  const int left = 10 * dpiX / 96;
  const plat::Rect area = printer->GetPageRect();
  const InterferencePrintLayout layout =
      LayOutInterferencePrint(area.bottom - area.top, lineHeight, static_cast<int>(rows.size()));
  const std::string title = LanguageText(kReportTitleText), page = LanguageText(kPageText);
  const std::string headings = Headings("%-19s %-19s %-26s %-14s %-28s");

  const PrintingFlag printing;
  // Sets mode, colour and font again for each page and ends with the plain font selected; the rows
  // are drawn without choosing one themselves.
  auto header = [&](int number) {
    const plat::Dc dc = printer->dc;
    plat::SetDcBkMode(dc, plat::TRANSPARENT);
    plat::SetDcTextColor(dc, plat::Rgb(0, 0, 0));
    plat::SetDcFont(dc, bold);
    const std::string text = CFormatText("%s   %s: %d / %d", title.c_str(), page.c_str(), number, layout.pages);
    plat::TextOut(dc, left, lineHeight, text.c_str());
    plat::TextOut(dc, left, 3 * lineHeight, headings.c_str());
    // Between the headings and the first row.
    const int ruleY = 4 * lineHeight + lineHeight / 2;
    // Measured while the bold font of the headings is still selected. The bar is three pixels
    // high, from ruleY - 1 up to but not including ruleY + 2.
    const int ruleWidth = plat::TextExtent(dc, std::string(kRuleLength, '-').c_str()).x;
    plat::FillRect(dc, plat::Rect{left, ruleY - 1, left + ruleWidth, ruleY + 2},
                   {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
    plat::SetDcFont(dc, plain);
  };
  bool ok = true;
  int number = 1;
  header(number);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int line = static_cast<int>(i % static_cast<std::size_t>(layout.rowsPerPage));
    if (i > 0 && line == 0) {
      if (!Printer::StartPage(printer)) {
        ok = false;
        break;
      }
      header(++number);
    }
    plat::TextOut(printer->dc, left, (kFirstRowLine + line) * lineHeight, rows[i].c_str());
  }
  // Also reached after a page failed to start: the result is then false, while *pages holds the
  // number of pages that did start.
  Printer::End(printer, 1);
  if (pages) *pages = number;
  return ok;
}

zolInterferenceDlgDlgC::zolInterferenceDlgDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kInterferenceDlgDlgCaptionText).c_str(), DialogRect(50, 50, 610, 220),
                style | DialogOwnerFlag(), nullptr, kInterferenceDlgDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kInterferenceDlgDlgOkText).c_str(), DialogRect(480, 8, 552, 30));
  new zolPushBtnControl(this, kSave, 0, LanguageText(kSaveText).c_str(), DialogRect(480, 36, 552, 58));
  new zolPushBtnControl(this, kPrint, 0, LanguageText(kPrintText).c_str(), DialogRect(480, 64, 552, 86));
  new zolCheckBtnControl(this, kKeep, 0, LanguageText(kInterferenceDlgDlgKeepText).c_str(),
                         DialogRect(8, 146, 460, 164), nullptr);
  new zolListControl(this, kList, 0, DialogRect(8, 24, 470, 140));
  for (int i = 0; i < 5; ++i)
    AddStaticText(this, 110 + i, DialogRect(kHeadingLefts[i], 6, kHeadingLefts[i] + 90, 20),
                  LanguageText(kListHeadings[i]).c_str());
}

zolInterferenceDlgDlgC::~zolInterferenceDlgDlgC() { SaveLayout(); }

// The row is kept in lines_ even if the list control is not found, so it still reaches the file
// and the printout.
void zolInterferenceDlgDlgC::AddLine(const std::string& line) {
  lines_.push_back(line);
  if (auto* list = dynamic_cast<zolListControl*>(FindControlById(kList))) list->AddItem(line.c_str());
}

void zolInterferenceDlgDlgC::SaveResults() {
  FileSpec spec("", (LanguageText(kDefaultNameText) + ".log").c_str());
  // Cancelling the file dialog writes nothing. A failed write is logged by SaveInterferenceReport.
  if (!FileDialog::Save(kLogFileType, spec)) return;
  SaveInterferenceReport(spec.GetFullPath(), lines_);
}

void zolInterferenceDlgDlgC::PrintResults() { PrintInterferenceReport(lines_); }

void zolInterferenceDlgDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    auto* keep = dynamic_cast<zolCheckBtnControl*>(FindControlById(kKeep));
    // The answer is 1 only when OK is pressed with the box ticked.
    EndDialog(keep && keep->IsChecked() ? 1 : 0);
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kSave) {
    SaveResults();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kPrint) {
    PrintResults();
    event->handled = 1;
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    // Closing the window answers 0 even if the box is ticked. Save and Print, by contrast, leave
    // the dialog open.
    EndDialog(0);
  }
}

void SetInterferenceAnswerer(InterferenceAnswerer answerer) { gInterferenceDlgDlgAnswerer = std::move(answerer); }

std::int16_t ShowInterferenceResults(const std::vector<std::string>& lines) {
  // Tested before the answerer, which therefore never receives an empty list.
  if (lines.empty()) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kInterferenceDlgDlgNoneText).c_str(),
                   LanguageText(kNoneTitleText).c_str());
    return 0;
  }
  if (gInterferenceDlgDlgAnswerer) return gInterferenceDlgDlgAnswerer(lines);
  zolInterferenceDlgDlgC dialog(0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The interference results dialog is not available.");
    return 0;
  }
  for (const std::string& line : lines) dialog.AddLine(line);
  return dialog.RunLoop();
}
