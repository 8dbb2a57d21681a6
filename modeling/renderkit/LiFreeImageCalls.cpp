// The image library's functions the program calls, loaded with the library
// on the first of them (see LiSharedLibrary.h).
// Declared without the library's export marks, which the definitions here
// would conflict with (see LiSharedLibrary.h).
#define FREEIMAGE_LIB
#include <FreeImage.h>

#include "renderkit/LiImageFile.h"
#include "renderkit/LiSharedLibrary.h"

namespace {

// Binds the FreeImage functions the program uses to one shared library object, so that callers can
// write the plain FreeImage names from the library's own header. FreeImage() holds the object, the
// entries below all name it, and LiImageLibraryProblem reads the reason for a failed load from it.
// The entries keep no other state here: bitmaps, streams and handles pass straight through as
// arguments and results, and whoever receives a bitmap has to unload it with FreeImage_Unload.
LiSharedLibrary& FreeImage() {
  // A function's static is built when control first reaches it and then kept, so a program that
  // never touches an image never builds it, and later calls get the same object instead of opening
  // the library again.
  static LiSharedLibrary library("libfreeimage.so.3");
  return library;
}

}  // namespace

// Callers see only an empty picture or a false answer from a failed read; this text lets them tell
// a library that is absent from a file that is bad.
std::string LiImageLibraryProblem() { return FreeImage().Problem(); }

// The value after the library in a LI_LOADED_FUNCTION entry is one that callers already take as
// failure, and it must stay so. FIF_UNKNOWN as a file type makes LoadWhole in LiImages.cpp return
// null, a width of 0 is refused by Decode and LiImageFileSize, and FIT_UNKNOWN is not the
// FIT_BITMAP that Decode asks for. A new entry needs the header's exact parameter types, with the
// bare names repeated in the same order.
LI_LOADED_PROCEDURE(FreeImage(), FreeImage_Initialise, (BOOL load_local_plugins_only), (load_local_plugins_only))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_Allocate,
                   (int width, int height, int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask),
                   (width, height, bpp, red_mask, green_mask, blue_mask))
LI_LOADED_PROCEDURE(FreeImage(), FreeImage_Unload, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_Load,
                   (FREE_IMAGE_FORMAT fif, const char* filename, int flags), (fif, filename, flags))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_LoadFromHandle,
                   (FREE_IMAGE_FORMAT fif, FreeImageIO* io, fi_handle handle, int flags), (fif, io, handle, flags))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_Save,
                   (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const char* filename, int flags),
                   (fif, dib, filename, flags))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_SaveToHandle,
                   (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, FreeImageIO* io, fi_handle handle, int flags),
                   (fif, dib, io, handle, flags))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIMEMORY*, FreeImage_OpenMemory, (BYTE* data, DWORD size_in_bytes),
                   (data, size_in_bytes))
LI_LOADED_PROCEDURE(FreeImage(), FreeImage_CloseMemory, (FIMEMORY* stream), (stream))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_LoadFromMemory,
                   (FREE_IMAGE_FORMAT fif, FIMEMORY* stream, int flags), (fif, stream, flags))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_SeekMemory, (FIMEMORY* stream, long offset, int origin),
                   (stream, offset, origin))
LI_LOADED_FUNCTION(FreeImage(), FIF_UNKNOWN, FREE_IMAGE_FORMAT, FreeImage_GetFileType,
                   (const char* filename, int size), (filename, size))
LI_LOADED_FUNCTION(FreeImage(), FIF_UNKNOWN, FREE_IMAGE_FORMAT, FreeImage_GetFIFFromFilename, (const char* filename),
                   (filename))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_FIFSupportsReading, (FREE_IMAGE_FORMAT fif), (fif))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_FIFSupportsWriting, (FREE_IMAGE_FORMAT fif), (fif))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_FIFSupportsExportBPP, (FREE_IMAGE_FORMAT fif, int bpp),
                   (fif, bpp))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_FIFSupportsExportType,
                   (FREE_IMAGE_FORMAT fif, FREE_IMAGE_TYPE type), (fif, type))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_FIFSupportsNoPixels, (FREE_IMAGE_FORMAT fif), (fif))
LI_LOADED_FUNCTION(FreeImage(), FALSE, BOOL, FreeImage_HasPixels, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), FIT_UNKNOWN, FREE_IMAGE_TYPE, FreeImage_GetImageType, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), 0, unsigned, FreeImage_GetWidth, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), 0, unsigned, FreeImage_GetHeight, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), 0, unsigned, FreeImage_GetBPP, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), nullptr, BYTE*, FreeImage_GetScanLine, (FIBITMAP* dib, int scanline), (dib, scanline))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ConvertTo24Bits, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ConvertTo32Bits, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ConvertToStandardType,
                   (FIBITMAP* src, BOOL scale_linear), (src, scale_linear))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ConvertToRGBF, (FIBITMAP* dib), (dib))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ColorQuantize,
                   (FIBITMAP* dib, FREE_IMAGE_QUANTIZE quantize), (dib, quantize))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_Dither, (FIBITMAP* dib, FREE_IMAGE_DITHER algorithm),
                   (dib, algorithm))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_ToneMapping,
                   (FIBITMAP* dib, FREE_IMAGE_TMO tmo, double first_param, double second_param),
                   (dib, tmo, first_param, second_param))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_Rescale,
                   (FIBITMAP* dib, int dst_width, int dst_height, FREE_IMAGE_FILTER filter),
                   (dib, dst_width, dst_height, filter))
LI_LOADED_FUNCTION(FreeImage(), nullptr, FIBITMAP*, FreeImage_Copy,
                   (FIBITMAP* dib, int left, int top, int right, int bottom), (dib, left, top, right, bottom))
