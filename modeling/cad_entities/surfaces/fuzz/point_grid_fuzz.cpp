// Fuzz target of surface grid files: any bytes give a grid or one of the
// reader's refusals, never a crash or an allocation past the grid limit; a
// grid read holds exactly the points its first line gives, at least 2 x 2.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cad_entities/surfaces/PointGridImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::tmpfile();
  if (!file) return 0;
  if (size > 0 && std::fwrite(data, 1, size, file) != size) {
    std::fclose(file);
    return 0;
  }
  std::rewind(file);
  PointGrid grid;
  const GridRead status = ReadPointGrid(file, grid);
  std::fclose(file);
  if (status != GridRead::kRead) {
    if (!grid.points.empty()) std::abort();
    return 0;
  }
  if (grid.firstCount < 2 || grid.secondCount < 2) std::abort();
  const auto wanted = static_cast<std::int64_t>(grid.firstCount) * grid.secondCount;
  if (wanted > kMaxGridPoints || static_cast<std::int64_t>(grid.points.size()) != wanted) std::abort();
  return 0;
}
