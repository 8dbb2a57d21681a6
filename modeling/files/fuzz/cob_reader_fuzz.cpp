// Fuzz target of the object-file reader: every face kept must name vertices
// read, and every name stays within its limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/CobFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CobModel model;
  ReadCob(std::string_view(reinterpret_cast<const char*>(data), size), model);
  for (const CobObject& o : model.objects) {
    if (o.name.size() > kCobNameLimit) __builtin_trap();
    for (const auto& face : o.faces)
      for (std::uint32_t corner : face)
        if (corner >= o.vertices.size()) __builtin_trap();
  }
  return 0;
}
