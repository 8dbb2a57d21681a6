#pragma once
// Print jobs. A job opens the printer of the print set-up (or the PDF file
// chosen there); while a page is open the printer is the 2D layer's current
// device, so that the drawing code draws onto the page.
#include <cstdint>
#include <string>

#include "plat/types.h"

class Printer {
 public:
  // An empty name takes "<product> (<document>)". A name starting with '@'
  // opens the printer only to measure it: no page can start. Null when
  // printing cannot start (the reason was shown to the user).
  static Printer* Begin(const char* documentName);
  // Ends an open page, then ends the job (finish set) or abandons it.
  static void End(Printer* printer, short finish);
  // Non-zero when the page started; an open page is ended first.
  static short StartPage(Printer* printer);
  static short EndPage(Printer* printer, short pageStarted);

  // The printable area in device pixels: (0, 0) to (width - 1, height - 1).
  plat::Rect GetPageRect() const;
  // The whole sheet relative to the printable area.
  plat::Rect GetPaperRect() const;
  bool IsPageInRange(int page) const { return page >= firstPage && page <= lastPage; }
  // Makes a device the drawing layer's current one and answers the one
  // before; the shell installs it (headless: nothing is drawn).
  using DeviceHook = plat::Dc (*)(plat::Dc);
  static void SetDeviceHook(DeviceHook hook);

  // Pages are bitmaps: stretched copies always work.
  bool CanStretch() const { return true; }

  // Copies a picture onto the open page, scaled into the destination; false
  // when it could not be copied.
  bool StretchImage(const plat::Rect& destination, const plat::ImageView& image);

  plat::Dc dc = 0;
  int pageWidth = 0, pageHeight = 0;  // printable area in device pixels
  int dpiX = 0, dpiY = 0;
  int firstPage = 1, lastPage = 32000;

 private:
  std::int32_t job_ = 0;
  bool measureOnly_ = false;
  short pageOpen_ = 0;
  plat::Dc previousDc_ = 0;
  plat::Rect paper_{};
};

// Marks the application as printing while it lives, however the print ends.
class PrintingFlag {
 public:
  PrintingFlag();
  ~PrintingFlag();
  PrintingFlag(const PrintingFlag&) = delete;
  PrintingFlag& operator=(const PrintingFlag&) = delete;
};

// The process-wide printer set-up. With init set, asks for the default
// printer: when there is one the page range becomes 1 to 5 and nothing is
// chosen yet; when there is none the set-up is cleared (later jobs try
// again). With init clear, forgets the defaults (shutdown).
void PrinterDefaults(bool init);
bool HavePrinterDefaults();
// Whether PrinterDefaults(true) ran since the start or the last
// PrinterDefaults(false), with a printer or without.
bool PrinterDefaultsTaken();
// Orientation of the set-up; only while defaults exist.
void SetPrinterLandscape(bool landscape);
bool IsPrinterLandscape();

// The printable width and height of the set-up's printer in inches, upright
// (as a new page stands), measured without a job and without a word to the
// user; false, leaving them alone, when there is no printer to measure.
bool MeasurePrintablePage(double* width, double* height);

// Horizontal pixels per inch of the current drawing window's screen; 96
// when there is no drawing window.
float GetLogPixelsX();
// Printer pixels per inch over the window's (the current drawing window's
// when the index is not a window). False when neither window exists or the
// printer was not measured.
bool GetPrinterScale(const Printer* printer, short window, float* scale);
// Pixels per inch of the printer, across and down.
bool GetPrinterResolution(const Printer* printer, int* dpiX, int* dpiY);

// Copies the source rectangle of a window's picture, stretched, onto the
// destination of the open page. Each check that fails is shown with the
// caption "Print Window" and makes the answer false; the copy is tried
// anyway.
bool PrintWindowStretch(Printer* printer, int x, int y, int width, int height, short window, int srcX, int srcY,
                        int srcWidth, int srcHeight);
// Stretch copies whose destination needs more than this many bytes at 32
// bits a pixel are reported.
constexpr long long kStretchBitmapLimit = 16777216;

// The document name a job without its own name takes: the product's name
// and the document's file name, which the shell keeps up to date.
std::string DefaultPrintName();
void SetPrintDocumentName(const std::string& name);
