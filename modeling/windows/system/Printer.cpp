#include "windows/system/Printer.h"

#include <string>

#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "plat/win32_values.h"

namespace {

constexpr const char* kProductName = "Duzevuru";
constexpr int kMessageKindInfo = 1;

Printer::DeviceHook& CurrentDeviceHook() {
  static Printer::DeviceHook hook;
  return hook;
}

std::string& PrintDocumentName() {
  static std::string name;
  return name;
}

plat::Dc MakeCurrent(plat::Dc dc) { return CurrentDeviceHook() ? CurrentDeviceHook()(dc) : 0; }

}  // namespace

void Printer::SetDeviceHook(DeviceHook hook) { CurrentDeviceHook() = hook; }

void SetPrintDocumentName(const std::string& name) { PrintDocumentName() = name; }

std::string DefaultPrintName() { return std::string(kProductName) + " (" + PrintDocumentName() + ")"; }

Printer* Printer::Begin(const char* documentName) {
  const std::string name = documentName && *documentName ? documentName : DefaultPrintName();
  const bool measureOnly = name[0] == '@';
  const plat::PrintJob job = plat::OpenPrintJob(name, !measureOnly);
  if (!job) {
    const std::string reason = plat::LastPrintError();
    Log::Warning("Printing is not available: \"" + name + "\" could not start: " + reason);
    ShowMessageBox(kMessageKindInfo, reason.c_str(), "Printing Error");
    return nullptr;
  }
  auto* printer = new Printer;
  printer->job_ = job;
  printer->measureOnly_ = measureOnly;
  plat::PrintMetrics metrics;
  plat::GetPrintMetrics(job, &metrics);
  printer->pageWidth = metrics.width;
  printer->pageHeight = metrics.height;
  printer->dpiX = metrics.dpiX;
  printer->dpiY = metrics.dpiY;
  printer->paper_ = {metrics.paperLeft, metrics.paperTop, metrics.paperLeft + metrics.paperWidth - 1,
                     metrics.paperTop + metrics.paperHeight - 1};
  const plat::PrintSettings& settings = plat::CurrentPrintSettings();
  if (settings.pageRangeChosen) {
    printer->firstPage = settings.fromPage;
    printer->lastPage = settings.toPage;
  }
  return printer;
}

void Printer::End(Printer* printer, short finish) {
  if (!printer) return;
  if (printer->pageOpen_) EndPage(printer, 1);
  plat::ClosePrintJob(printer->job_, finish != 0);
  delete printer;
}

short Printer::StartPage(Printer* printer) {
  if (!printer || printer->measureOnly_) return 0;
  if (printer->pageOpen_ && !EndPage(printer, 1)) return 0;
  const plat::Dc page = plat::StartPrintPage(printer->job_);
  if (!page) return 0;
  printer->dc = page;
  printer->pageOpen_ = 1;
  printer->previousDc_ = MakeCurrent(page);
  return 1;
}

short Printer::EndPage(Printer* printer, short pageStarted) {
  if (!printer || !pageStarted || !printer->pageOpen_) return 0;
  MakeCurrent(printer->previousDc_);
  const bool ended = plat::EndPrintPage(printer->job_);
  printer->pageOpen_ = 0;
  printer->dc = 0;
  return ended ? 1 : 0;
}

plat::Rect Printer::GetPageRect() const { return {0, 0, pageWidth - 1, pageHeight - 1}; }

plat::Rect Printer::GetPaperRect() const { return paper_; }

bool Printer::StretchImage(const plat::Rect& destination, const plat::ImageView& image) {
  if (!dc || !image.bits || image.width <= 0 || image.height <= 0) return false;
  const plat::Bitmap bitmap = plat::CreateBitmapFromPixels(image);
  if (!bitmap) return false;
  const bool copied =
      plat::StretchBitmap(dc, destination, bitmap, plat::Rect{0, 0, image.width, image.height}, plat::SRCCOPY);
  plat::DeleteBitmap(bitmap);
  return copied;
}
