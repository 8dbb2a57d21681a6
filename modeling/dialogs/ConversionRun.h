#pragma once
// The batch conversion: files read with one filter, each into a document of
// its own, written with another filter, the document closed again. One file
// chosen in the open-file dialog, or every file of a folder whose extension
// is the input filter's; raster pictures go from the picture import to the
// picture export directly, without a document.
#include <cstdint>
#include <string>

#include "plat/types.h"

class zolFileFilterC;

struct ConversionOrder {
  zolFileFilterC* input = nullptr;
  zolFileFilterC* output = nullptr;
  bool folderMode = false;
  // The line end text outputs are rewritten with.
  std::string lineEnd = "\r\n";
  // The owner of the folder browser.
  plat::Wnd owner = 0;
};

// 1 when every file was tried and the summary shown; 0 without both
// filters or when a file or folder choice was cancelled (no summary then).
// A folder is listed once before the first file is read, so that outputs
// written into it are never read again; an output that would overwrite its
// input counts as a failure.
std::int16_t RunConversion(const ConversionOrder& order);

// The extension of a folder entry: its text from its first "." on, empty
// without one.
std::string ConversionExtension(const std::string& name);
