/*
 * Prints by letting the program draw each page into a memory bitmap, which is then painted onto a
 * QPrinter. The shared settings, changed by the dialog or by the caller, shape the printer that
 * OpenPrintJob makes, and the job is kept in a table under its id. For each page StartPrintPage
 * hands out a dc and EndPrintPage transfers the pixels; ClosePrintJob ends or aborts the document
 * and drops the job. A job opened without withJob has no painter and serves for measuring.
 * Failures in opening a job or starting a page leave a text for LastPrintError.
 */
#include "plat/print.h"
#include "plat/test.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <map>
#include <memory>
#include <utility>

#include "owned_windows.h"
#include "plat/gdi.h"
#include "plat/log.h"

namespace plat {
namespace {

struct Job {
  // Declared before the painter because members are destroyed in reverse order: the painter has to
  // go while the printer it paints on still exists.
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  bool withJob = false;
  Bitmap page = 0;
  // Nonzero while a page is open; page and dc are set and cleared together.
  Dc dc = 0;
  int pagesDone = 0;
  PrintMetrics metrics;
};

std::map<PrintJob, Job>& Jobs() {
  static std::map<PrintJob, Job> jobs;
  return jobs;
}

// Starts at 1 because 0 is what OpenPrintJob returns on failure.
PrintJob gNextJob = 1;
std::string gLastError;
PrintDialogAnswerer gAnswerer;

Job* FindJob(PrintJob id) {
  auto it = Jobs().find(id);
  return it == Jobs().end() ? nullptr : &it->second;
}

// A printer set up as the settings say.
std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& s) {
  // An output file wins over a printer name; with neither, QPrinter keeps the system's default
  // printer.
  auto printer = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
  if (!s.outputFile.empty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromUtf8(s.outputFile.c_str()));
  } else if (!s.printerName.empty()) {
    printer->setPrinterName(QString::fromUtf8(s.printerName.c_str()));
  }
  printer->setResolution(s.resolution > 0 ? s.resolution : 300);
  printer->setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (s.pageRangeChosen) printer->setFromTo(s.fromPage, s.toPage);
  return printer;
}

// The reverse of MakePrinter, run after the dialog is accepted, so that the next job is built from
// what the user chose. The page numbers are left as they were when no range was chosen.
void ReadBack(const QPrinter& printer, PrintSettings& s) {
  s.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName().toStdString() : "";
  s.printerName = printer.printerName().toStdString();
  s.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  s.pageRangeChosen = printer.printRange() == QPrinter::PageRange;
  if (s.pageRangeChosen) {
    s.fromPage = printer.fromPage();
    s.toPage = printer.toPage();
  }
}

// Moves the open page from its bitmap to the printer and frees both handles, even when nothing
// could be drawn. The result tells whether the pixels reached the painter.
bool FinishPage(Job& job) {
  if (!job.dc) return false;
  // The dc is flushed before the bitmap's pixels are read, so that its drawing is in them.
  FlushDc(job.dc);
  const ImageView pixels = BitmapPixels(job.page);
  bool drawn = false;
  if (job.painter && pixels.bits) {
    // This QImage wraps the bitmap's memory without copying it, so the block must end before
    // DeleteBitmap below.
    const QImage image(pixels.bits, pixels.width, pixels.height, pixels.stride, QImage::Format_ARGB32);
    job.painter->drawImage(QRect(0, 0, job.metrics.width, job.metrics.height), image);
    drawn = true;
  }
  DeleteDc(job.dc);
  DeleteBitmap(job.page);
  job.dc = 0;
  job.page = 0;
  // Counted even if drawing failed, since StartPrintPage uses it to tell whether the printer needs
  // a new page.
  ++job.pagesDone;
  return drawn;
}

}  // namespace

PrintSettings& CurrentPrintSettings() {
  static PrintSettings settings;
  return settings;
}

bool PrinterAvailable() {
  // A chosen output file is enough, as the job then goes to a PDF and needs no installed printer.
  return !CurrentPrintSettings().outputFile.empty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

void SetPrintDialogAnswerer(PrintDialogAnswerer answerer) { gAnswerer = std::move(answerer); }

bool RunPrintDialog(PrintDialogKind kind, Wnd owner, int maxPage) {
  PrintSettings& settings = CurrentPrintSettings();
  // An installed answerer stands in for the dialog: it may change the settings directly, and its
  // result is returned as the user's.
  if (gAnswerer) return gAnswerer(kind, settings, maxPage);
  std::unique_ptr<QPrinter> printer = MakePrinter(settings);
  QPrintDialog dialog(printer.get());
  detail::KeepAboveOwner(dialog, owner);
  dialog.setWindowTitle(kind == PrintDialogKind::Setup ? QStringLiteral("Print Setup") : QStringLiteral("Print"));
  if (kind == PrintDialogKind::Print && maxPage > 0) {
    dialog.setMinMax(1, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  ReadBack(*printer, settings);
  return true;
}

namespace {

PrintMetrics MetricsOf(const QPageLayout& layout, int dpi) {
  PrintMetrics m;
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  m.width = paint.width();
  m.height = paint.height();
  // The paper's origin is given relative to the printable area, so it is zero or negative. With 10
  // point margins at 600 dpi the margin is 10 / 72 * 600, about 83 pixels, and paperLeft is about
  // -83.
  m.paperLeft = full.left() - paint.left();
  m.paperTop = full.top() - paint.top();
  m.paperWidth = full.width();
  m.paperHeight = full.height();
  m.dpiX = m.dpiY = dpi;
  return m;
}

PrintMetrics MetricsOf(const QPrinter& printer) { return MetricsOf(printer.pageLayout(), printer.resolution()); }

}  // namespace

bool MeasureDefaultPrintTarget(bool metricPaper, PrintMetrics* metrics) {
  if (!metrics) return false;
  // The layout a PDF printer takes (10 points around), made without one:
  // a printer object would load the system's printing plug-in.
  constexpr int kPdfDpi = 600;
  const QPageLayout layout(QPageSize(metricPaper ? QPageSize::A4 : QPageSize::Letter), QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Point);
  *metrics = MetricsOf(layout, kPdfDpi);
  return metrics->width > 0 && metrics->height > 0 && metrics->dpiX > 0;
}

PrintJob OpenPrintJob(const std::string& documentName, bool withJob) {
  gLastError.clear();
  const PrintSettings& settings = CurrentPrintSettings();
  if (!PrinterAvailable()) {
    gLastError = "No printer is installed and no output file was chosen.";
    return 0;
  }
  Job job;
  job.printer = MakePrinter(settings);
  job.printer->setDocName(QString::fromUtf8(documentName.c_str()));
  job.withJob = withJob;
  job.metrics = MetricsOf(*job.printer);
  // Without a job there is nothing to begin; the metrics are already filled in, and StartPrintPage
  // will refuse such an id.
  if (withJob) {
    job.painter = std::make_unique<QPainter>();
    if (!job.painter->begin(job.printer.get())) {
      gLastError = "The printer could not start the job.";
      return 0;
    }
  }
  const PrintJob id = gNextJob++;
  // Moving the job leaves the printer at its address on the heap, so the painter's pointer to it
  // stays valid.
  Jobs().emplace(id, std::move(job));
  return id;
}

bool GetPrintMetrics(PrintJob id, PrintMetrics* metrics) {
  Job* job = FindJob(id);
  if (!job || !metrics) return false;
  *metrics = job->metrics;
  return true;
}

Dc StartPrintPage(PrintJob id) {
  Job* job = FindJob(id);
  if (!job || !job->withJob) return 0;
  // A page still open is finished first, so a missing EndPrintPage loses no drawing and leaks no
  // bitmap.
  if (job->dc) FinishPage(*job);
  // Beginning the painter already opened the first page; newPage() is needed from the second one
  // on.
  if (job->pagesDone > 0 && !job->printer->newPage()) {
    gLastError = "The printer could not start a new page.";
    return 0;
  }
  job->page = CreateBitmap(job->metrics.width, job->metrics.height);
  job->dc = job->page ? CreateMemoryDc(job->page) : 0;
  if (!job->dc) {
    if (job->page) DeleteBitmap(job->page);
    job->page = 0;
    gLastError = "The page is too large to be drawn.";
  }
  return job->dc;
}

bool EndPrintPage(PrintJob id) {
  Job* job = FindJob(id);
  return job && job->dc && FinishPage(*job);
}

bool ClosePrintJob(PrintJob id, bool finish) {
  Job* job = FindJob(id);
  if (!job) return false;
  // Needed for an abandoned job too: FinishPage frees the dc and the bitmap, which the destruction
  // of Job would leave behind.
  if (job->dc) FinishPage(*job);
  if (job->painter) {
    // The abort has to come before end(), which would otherwise complete the document.
    if (!finish) job->printer->abort();
    job->painter->end();
  }
  Jobs().erase(id);
  return true;
}

std::string LastPrintError() { return gLastError; }

namespace test {

// Measures through a real QPrinter with the same paper, orientation and 600 dpi that
// MeasureDefaultPrintTarget assumes, so the two results can be compared.
PrintMetricsOfPdf MeasurePdfPrinter(bool metricPaper) {
  QPrinter printer(QPrinter::PrinterResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setPageSize(QPageSize(metricPaper ? QPageSize::A4 : QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
  const PrintMetrics m = MetricsOf(printer);
  return {m.width, m.height, m.paperLeft, m.paperTop, m.paperWidth, m.paperHeight, m.dpiX};
}

}  // namespace test

}  // namespace plat
