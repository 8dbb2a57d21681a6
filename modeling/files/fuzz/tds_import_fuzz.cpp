// Fuzz target of the 3D Studio reader: each input is read as a whole file
// and its faces merged; every corner must name a vertex read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/TdsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TdsModel model;
  if (ReadTds(std::string_view(reinterpret_cast<const char*>(data), size), model) != TdsReadStatus::Read) return 0;
  MergeTdsFaces(model);
  for (const TdsFace& f : model.faces) {
    if (f.material < 0 || f.material >= static_cast<int>(model.materials.size())) __builtin_trap();
    for (int i = 0; i < f.count; ++i)
      if (f.corner[i] < 0 || f.corner[i] >= static_cast<int>(model.vertices.size())) __builtin_trap();
  }
  return 0;
}
