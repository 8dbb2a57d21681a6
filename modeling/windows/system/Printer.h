#pragma once
// Print jobs. No printer device exists on this platform yet: Begin reports
// that printing is unavailable and answers null.
#include "plat/types.h"

class Printer {
 public:
  // Null when printing cannot start.
  static Printer* Begin(const char* documentName);
  static void End(Printer* printer, short pageStarted);
  // Non-zero when the page started.
  static short StartPage(Printer* printer);
  static void EndPage(Printer* printer, short pageStarted);

  // Copies a picture onto the page, scaled into the destination; false when
  // it could not be copied.
  bool StretchImage(const plat::Rect& destination, const plat::ImageView& image);

  plat::Dc dc = 0;
  int pageWidth = 0, pageHeight = 0;  // printable area in device pixels
};
