/*
 * Opens a file record's path as a model stream, zeroes location codes and copies bitmap
 * rectangles.
 */
#include "windows/system/SpecStreams.h"

#include "base/FileSpec.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "windows/system/CursorTable.h"

bool OpenSpecForReading(FileSpec* spec) {
  if (!spec) return false;
  SetCursorShape(0);
  double version = 0;
  // Joined without a separator, so the folder text has to bring its own. The version read on
  // opening is not kept.
  const std::string path = spec->Folder() + spec->Name();
  spec->stream = ModelFileOpen(kModelStreamBinary, 20, path.c_str(), &version, 0);
  return spec->stream != nullptr;
}

bool ClearSpecLocation(short* volumeCode, long* folderCode) {
  if (volumeCode) *volumeCode = 0;
  if (folderCode) *folderCode = 0;
  return true;
}

plat::Bitmap CopyBitmapRect(plat::Bitmap bitmap, int width, int height) {
  if (!bitmap || width <= 0 || height <= 0) return 0;
  return plat::CopyBitmap(bitmap, width, height);
}
