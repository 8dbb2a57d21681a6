// Which image formats a picture can be saved in: the image library's writer
// must take the depth SaveToFile converts the 32-bit picture to.
#include <FreeImage.h>

#include "drafting/PictClass.h"

bool CanSavePictureAs(const char* fileName) {
  const int code = ImageFormatFromFileName(fileName);
  if (code < 0) return false;
  const auto format = static_cast<FREE_IMAGE_FORMAT>(code);
  if (!FreeImage_FIFSupportsWriting(format)) return false;
  switch (format) {
    case FIF_ICO: return FreeImage_FIFSupportsExportBPP(format, 32) != 0;
    case FIF_JPEG:
    case FIF_PBM:
    case FIF_PGM:
    case FIF_PPM: return FreeImage_FIFSupportsExportBPP(format, 24) != 0;
    case FIF_WBMP: return FreeImage_FIFSupportsExportBPP(format, 1) != 0;
    case FIF_GIF: return FreeImage_FIFSupportsExportBPP(format, 8) != 0;
    case FIF_HDR: return FreeImage_FIFSupportsExportType(format, FIT_RGBF) != 0;
    default:
      return FreeImage_FIFSupportsExportType(format, FIT_BITMAP) &&
             (FreeImage_FIFSupportsExportBPP(format, 32) || FreeImage_FIFSupportsExportBPP(format, 24));
  }
}
