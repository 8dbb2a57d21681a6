/*
 * Captures a window's picture as a device-independent bitmap block and writes such a block to disk
 * as a bitmap file. SaveWindowBitmap runs the two halves in order, and an empty block from the
 * capture ends it with 0 before a file is opened.
 */
#include "windows/system/WindowCapture.h"

#include <cstdio>
#include <fstream>

#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;

void PutLE(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Dib CaptureWindowDIB(plat::Wnd wnd) {
  const plat::Bitmap bitmap = wnd ? plat::CaptureWindowImage(wnd) : 0;
  if (!bitmap) return {};
  Dib dib = BitmapToDIB(plat::BitmapPixels(bitmap));
  plat::DeleteBitmap(bitmap);
  return dib;
}

short WriteBitmapFile(const std::string& path, const Dib& dib) {
  if (path.empty() || dib.size() < kDibInfoHeaderSize) return 0;
  const std::uint64_t total = kFileHeaderSize + dib.size();
  if (total > 0xFFFFFFFFu) return 0;
  std::uint8_t header[kFileHeaderSize] = {'B', 'M'};
  PutLE(header + 2, static_cast<std::uint32_t>(total), 4);
  // Bytes 6 to 9 stay zero from the initializer. The pixel offset counts from the start of the
  // file, so a FindDIBBits result of 40 is stored as 54.
  PutLE(header + 10, static_cast<std::uint32_t>(kFileHeaderSize + FindDIBBits(dib)), 4);
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return 0;
    file.write(reinterpret_cast<const char*>(header), kFileHeaderSize);
    file.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
    file.flush();
    if (file) return 1;
  }
  // The stream was closed at the end of the block above; Windows would refuse to delete the file
  // while it is still open.
  std::remove(path.c_str());
  return 0;
}

short SaveWindowBitmap(const std::string& path, plat::Wnd wnd) {
  const Dib dib = CaptureWindowDIB(wnd);
  if (dib.empty()) return 0;
  return WriteBitmapFile(path, dib);
}
