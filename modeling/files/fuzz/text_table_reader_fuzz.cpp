// Fuzz target of the text-table reader: every text is a field or line of
// the input within its limit, placed at finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double height = kTextTableStartHeight;
  std::vector<TextTableCell> cells;
  ReadTextTable(std::string_view(reinterpret_cast<const char*>(data), size), height, cells);
  if (!(height > 0) || !std::isfinite(height)) __builtin_trap();
  for (const TextTableCell& c : cells)
    if (c.text.empty() || c.text.size() > kTextTableLineMax || !std::isfinite(c.x) || !std::isfinite(c.y))
      __builtin_trap();
  return 0;
}
