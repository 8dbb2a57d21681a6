// Fuzz target of the STL reader: each input is read as a whole file, in the
// form its bytes decide, with a unit factor taken from its first byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/StlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const float factor = size > 0 ? StlTakeUnitFactor(data[0] % 6) : 1.0f;
  const StlReadResult result = ReadStlBytes(std::string_view(reinterpret_cast<const char*>(data), size), factor);
  std::size_t corners = 0;
  for (const StlSolid& solid : result.solids) corners += solid.corners.size();
  if (corners % 3 != 0) __builtin_trap();
  return 0;
}
