// Fuzz target of the photometric file reader: any bytes give a table or a
// reason, never both; a table covers the kit's full ranges with rising
// angles and values from 0 to 1, the brightest 1, within the reader's size
// bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "renderkit/LiPhotometry.h"

namespace {

void CheckAngles(const std::vector<float>& angles, float last) {
  if (angles.size() < 2 || angles.front() != 0 || angles.back() != last) std::abort();
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (!(angles[i] > angles[i - 1])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LiPhotometricTable table;
  std::string reason;
  if (!LiReadPhotometricText(text, table, reason)) {
    if (reason.empty() || !table.values.empty()) std::abort();
    return 0;
  }
  if (!reason.empty()) std::abort();
  CheckAngles(table.horizontal, 360);
  CheckAngles(table.vertical, 180);
  if (table.horizontal.size() > 4 * static_cast<std::size_t>(kLiPhotometryMaxAngles) + 1 ||
      table.vertical.size() > static_cast<std::size_t>(kLiPhotometryMaxAngles) + 4)
    std::abort();
  if (table.values.size() != table.horizontal.size() * table.vertical.size()) std::abort();
  float brightest = 0;
  for (float v : table.values) {
    if (!(v >= 0 && v <= 1)) std::abort();
    brightest = std::max(brightest, v);
  }
  if (brightest != 1) std::abort();
  return 0;
}
