// Fuzz target of the facet file reader: every face read must name vertices
// of its object.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/FacetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<FacetObject> objects;
  ReadFacetText(std::string_view(reinterpret_cast<const char*>(data), size), objects);
  for (const FacetObject& o : objects)
    for (const FacetPart& p : o.parts)
      for (const auto& f : p.faces)
        for (int k = 0; k < 4; ++k)
          if (f[static_cast<std::size_t>(k)] >= static_cast<int>(o.vertices.size()) ||
              (f[static_cast<std::size_t>(k)] < 0 && k < 3))
            __builtin_trap();
  return 0;
}
