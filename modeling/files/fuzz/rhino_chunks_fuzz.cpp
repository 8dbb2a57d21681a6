// Fuzz target of the look over a 3DM file's chunks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/RhinoChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RhinoChunksFit(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
