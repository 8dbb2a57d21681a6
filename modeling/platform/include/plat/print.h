#pragma once
// Printing: the process-wide printer set-up chosen in the print dialogs, and
// print jobs whose pages are drawn through an ordinary device context.
//
// A page is a white bitmap of the printable area at the printer's
// resolution; the 2D layer draws into it like into a window, and ending the
// page puts it on the sheet. A job goes to the chosen printer or, when an
// output file is set, into that PDF file.
#include <cstdint>
#include <functional>
#include <string>

#include "plat/types.h"

namespace plat {

struct PrintSettings {
  std::string printerName;  // empty: the system's default printer
  std::string outputFile;   // non-empty: print into this PDF file
  bool landscape = false;
  int resolution = 300;  // pixels per inch of the page bitmaps
  bool pageRangeChosen = false;
  int fromPage = 1, toPage = 1;
};

PrintSettings& CurrentPrintSettings();
// True when a job could go somewhere: an output file or an installed printer.
bool PrinterAvailable();

enum class PrintDialogKind { Setup, Print };
// Answers a print dialog in place of the user (scripted runs and tests):
// edits the settings and answers whether the dialog was confirmed.
using PrintDialogAnswerer = std::function<bool(PrintDialogKind kind, PrintSettings& settings, int maxPage)>;
void SetPrintDialogAnswerer(PrintDialogAnswerer answerer);
// Shows the printer set-up or the print dialog; true when confirmed. maxPage
// bounds the page range of the print dialog.
bool RunPrintDialog(PrintDialogKind kind, Wnd owner, int maxPage);

using PrintJob = std::int32_t;  // 0 = none

struct PrintMetrics {
  int width = 0, height = 0;                                 // printable area in pixels
  int paperLeft = 0, paperTop = 0, paperWidth = 0, paperHeight = 0;  // the sheet, relative to that area
  int dpiX = 0, dpiY = 0;
};

// withJob false opens the printer only to measure it: pages cannot start.
// 0 when the printer cannot be opened or the job cannot start.
PrintJob OpenPrintJob(const std::string& documentName, bool withJob);
bool GetPrintMetrics(PrintJob job, PrintMetrics* metrics);
// The page of the target a job would go to with no printer installed: a PDF
// file at 600 pixels per inch on A4 (metric paper) or Letter, upright.
bool MeasureDefaultPrintTarget(bool metricPaper, PrintMetrics* metrics);
// The page's device context, 0 when no page could start. A page still open
// is ended first.
Dc StartPrintPage(PrintJob job);
bool EndPrintPage(PrintJob job);
// finish false abandons the job. False for no job.
bool ClosePrintJob(PrintJob job, bool finish);
// The last failure in words, for the message shown to the user.
std::string LastPrintError();

}  // namespace plat
