#include "windows/system/Printer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "base/MessageBoxDlg.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "plat/win32_values.h"
#include "windows/system/ProductName.h"
#include "windows/system/ProgramWindows.h"

namespace {

Printer::DeviceHook& CurrentDeviceHook() {
  static Printer::DeviceHook hook;
  return hook;
}

std::string& PrintDocumentName() {
  static std::string name;
  return name;
}

plat::Dc MakeCurrent(plat::Dc dc) { return CurrentDeviceHook() ? CurrentDeviceHook()(dc) : 0; }

constexpr std::uint32_t kTextNothingToPrint = 6491;
constexpr std::uint32_t kTextPictureNotCopied = 6492;
constexpr std::uint32_t kTextPageCopyFailed = 6493;
constexpr float kDefaultScreenDpi = 96.0f;
constexpr int kDefaultRangeEnd = 5;
constexpr const char* kPrintWindowCaption = "Print Window";

bool gHaveDefaults = false;
bool gDefaultsTaken = false;

// The window's screen pixels per inch, 0 when there is no such window.
float WindowDpi(short window) {
  if (window < 0) return 0;
  const plat::Wnd wnd = GetViewWindowHandle(window);
  if (!wnd) return 0;
  const int dpi = plat::WindowDpiX(wnd);
  return dpi > 0 ? static_cast<float>(dpi) : kDefaultScreenDpi;
}

void ShowPrintWindowProblem(const std::string& text, const char* caption = kPrintWindowCaption) {
  Log::Warning(std::string(caption) + " " + text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), caption);
}

}  // namespace

void Printer::SetDeviceHook(DeviceHook hook) { CurrentDeviceHook() = hook; }

void SetPrintDocumentName(const std::string& name) { PrintDocumentName() = name; }

std::string DefaultPrintName() { return std::string(kProductName) + " (" + PrintDocumentName() + ")"; }

Printer* Printer::Begin(const char* documentName) {
  const std::string name = documentName && *documentName ? documentName : DefaultPrintName();
  // Defaults found late keep whatever the dialogs chose meanwhile.
  if (!gHaveDefaults) gHaveDefaults = plat::PrinterAvailable();
  const bool measureOnly = name[0] == '@';
  const plat::PrintJob job = plat::OpenPrintJob(name, !measureOnly);
  if (!job) {
    const std::string reason = plat::LastPrintError();
    Log::Warning("Printing is not available: \"" + name + "\" could not start: " + reason);
    ShowMessageBox(kMessageBoxInformation, reason.c_str(), "Printing Error");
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
  float scale = 1.0f;
  if (globals && GetPrinterScale(printer, -1, &scale)) globals->PrintScale = scale;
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

void PrinterDefaults(bool init) {
  plat::PrintSettings& settings = plat::CurrentPrintSettings();
  gDefaultsTaken = init;
  if (!init) {
    gHaveDefaults = false;
    return;
  }
  if (!plat::PrinterAvailable()) {
    // Cleared, but a chosen output file is the user's and stays.
    const std::string outputFile = settings.outputFile;
    settings = plat::PrintSettings{};
    settings.outputFile = outputFile;
    gHaveDefaults = false;
    return;
  }
  gHaveDefaults = true;
  settings.pageRangeChosen = false;
  settings.fromPage = 1;
  settings.toPage = kDefaultRangeEnd;
}

bool HavePrinterDefaults() { return gHaveDefaults; }

bool PrinterDefaultsTaken() { return gDefaultsTaken; }

void SetPrinterLandscape(bool landscape) {
  if (gHaveDefaults) plat::CurrentPrintSettings().landscape = landscape;
}

bool IsPrinterLandscape() { return gHaveDefaults && plat::CurrentPrintSettings().landscape; }

bool MeasurePrintablePage(double* width, double* height) {
  if (!plat::PrinterAvailable()) return false;
  plat::PrintSettings& settings = plat::CurrentPrintSettings();
  const bool landscape = settings.landscape;
  settings.landscape = false;
  const plat::PrintJob job = plat::OpenPrintJob("@page size", false);
  plat::PrintMetrics metrics;
  const bool measured = job && plat::GetPrintMetrics(job, &metrics);
  if (job) plat::ClosePrintJob(job, false);
  settings.landscape = landscape;
  if (!measured || metrics.dpiX <= 0 || metrics.dpiY <= 0 || metrics.width <= 0 || metrics.height <= 0) return false;
  if (width) *width = static_cast<double>(metrics.width) / metrics.dpiX;
  if (height) *height = static_cast<double>(metrics.height) / metrics.dpiY;
  return true;
}

float GetLogPixelsX() {
  const float dpi = globals ? WindowDpi(globals->CurDrawWindow) : 0;
  return dpi > 0 ? dpi : kDefaultScreenDpi;
}

bool GetPrinterScale(const Printer* printer, short window, float* scale) {
  if (!printer || printer->dpiX <= 0) return false;
  float dpi = WindowDpi(window);
  if (dpi <= 0 && globals) dpi = WindowDpi(globals->CurDrawWindow);
  if (dpi <= 0) return false;
  if (scale) *scale = static_cast<float>(printer->dpiX) / dpi;
  return true;
}

bool GetPrinterResolution(const Printer* printer, int* dpiX, int* dpiY) {
  if (!printer) return false;
  if (dpiX) *dpiX = printer->dpiX;
  if (dpiY) *dpiY = printer->dpiY;
  return true;
}

bool PrintWindowStretch(Printer* printer, int x, int y, int width, int height, short window, int srcX, int srcY,
                        int srcWidth, int srcHeight) {
  bool ok = true;
  const plat::Wnd wnd = window >= 0 ? GetViewWindowHandle(window) : 0;
  const plat::ImageView surface = wnd ? plat::GetSurface(wnd) : plat::ImageView{};
  if (!surface.bits) {
    ShowPrintWindowProblem("Screen hdc does not support StretchBlt()");
    ok = false;
  }
  if (!printer || !printer->dc || !printer->CanStretch()) {
    ShowPrintWindowProblem("Printer hdc does not support StretchBlt()");
    ok = false;
  }
  const long long bytes = static_cast<long long>(width) * height * 32;
  if (bytes > kStretchBitmapLimit) {
    char text[80];
    std::snprintf(text, sizeof text, "Memory bitmap cannot exceed 16MB (%d MB", static_cast<int>(bytes / 1048576));
    ShowPrintWindowProblem(text);
    ok = false;
  }
  if (!surface.bits || !printer || !printer->dc || width <= 0 || height <= 0) return false;

  // Only the part of the source that lies on the window's picture.
  const int left = std::max(srcX, 0), top = std::max(srcY, 0);
  const int right = std::min(srcX + srcWidth, surface.width), bottom = std::min(srcY + srcHeight, surface.height);
  if (right <= left || bottom <= top) {
    ShowPrintWindowProblem(LanguageText(kTextNothingToPrint));
    return false;
  }
  plat::ImageView part = surface;
  part.bits = surface.bits + static_cast<std::ptrdiff_t>(top) * surface.stride + left * 4;
  part.width = right - left;
  part.height = bottom - top;
  const plat::Bitmap bitmap = plat::CreateBitmapFromPixels(part);
  if (!bitmap) {
    ShowPrintWindowProblem(LanguageText(kTextPictureNotCopied));
    return false;
  }
  if (!plat::StretchBitmap(printer->dc, plat::Rect{x, y, x + width, y + height}, bitmap,
                           plat::Rect{0, 0, part.width, part.height}, plat::SRCCOPY)) {
    ShowPrintWindowProblem(LanguageText(kTextPageCopyFailed), "PrintWindow:");
    ok = false;
  }
  plat::DeleteBitmap(bitmap);
  return ok;
}

PrintingFlag::PrintingFlag() {
  if (globals) globals->Printing = 1;
}

PrintingFlag::~PrintingFlag() {
  if (globals) globals->Printing = 0;
}
