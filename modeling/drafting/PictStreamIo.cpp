#include "drafting/PictStreamIo.h"

#include <cstdio>

namespace {

unsigned DLL_CALLCONV StreamRead(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(std::fread(buffer, size, count, static_cast<std::FILE*>(handle)));
}
unsigned DLL_CALLCONV StreamWrite(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  return static_cast<unsigned>(std::fwrite(buffer, size, count, static_cast<std::FILE*>(handle)));
}
int DLL_CALLCONV StreamSeek(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<std::FILE*>(handle), offset, origin);
}
long DLL_CALLCONV StreamTell(fi_handle handle) { return std::ftell(static_cast<std::FILE*>(handle)); }

}  // namespace

FreeImageIO PictFileStreamIo() {
  FreeImageIO io{};
  io.read_proc = StreamRead;
  io.write_proc = StreamWrite;
  io.seek_proc = StreamSeek;
  io.tell_proc = StreamTell;
  return io;
}
