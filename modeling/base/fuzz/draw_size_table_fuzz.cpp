// Fuzz target of the sheet size and scale table: any text read as
// "DrawSize.ini" gives lists whose entries read as finite values of a
// sensible size, are found again by their own values, and never crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/DrawSizeTables.h"
#include "base/IniFileCache.h"

namespace {

bool Sensible(double v) { return std::isfinite(v) && std::abs(v) <= 1e6; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("drawsize", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  IniFileCache::Forget(path);
  const DrawSizeTable table(path);
  for (bool metric : {false, true}) {
    for (const std::string& name : table.SizeNames(metric)) {
      const DrawSizeEntry e = table.ReadSize(name, metric);
      if (!Sensible(e.shownWidth) || !Sensible(e.shownHeight) || !std::isfinite(e.width) || !std::isfinite(e.height))
        std::abort();
      if (!table.FindSizeName(e.width, e.height, metric, nullptr)) std::abort();
      table.SizeCode(name, metric);
    }
  }
  const std::size_t count = table.ScaleNames().size();
  for (const std::string& name : table.ScaleNames()) {
    const double scale = table.ReadScale(name);
    const int index = table.FindScaleIndex(scale);
    if (!Sensible(scale) || index < 1 || static_cast<std::size_t>(index) > count) std::abort();
  }
  return 0;
}
