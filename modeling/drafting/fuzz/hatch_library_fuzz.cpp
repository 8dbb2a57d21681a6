// Fuzz target of hatch-pattern files: any bytes read as "XHatch.ini" give
// an empty library or a tree of at most three levels whose lists, keys,
// texts and line families stay within the library's limits; never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/IniFileCache.h"
#include "drafting/HatchLibrary.h"

namespace {

void Check(const ItemList& list, int depth) {
  if (depth > HatchLibLimits::kDepth || list.Items.size() > HatchLibLimits::kEntriesPerSection) std::abort();
  for (const PatternItem& item : list.Items) {
    if (item.Key.size() > HatchLibLimits::kTextBytes || item.DisplayText.size() > HatchLibLimits::kTextBytes)
      std::abort();
    if (item.SubList) Check(*item.SubList, depth + 1);
    if (item.Pattern) {
      if (item.Pattern->Layers.empty() || item.Pattern->Layers.size() > HatchLibLimits::kLayersPerPattern)
        std::abort();
      for (const HatchLayerDef& layer : item.Pattern->Layers)
        if (!(layer.Spacing > 0) || !std::isfinite(layer.Spacing)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("XHatch.ini", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  // Each input is a new file: the parsed one of the last run is not kept.
  IniFileCache::Forget(path);
  HatchLib_Load(path);
  Check(gHatchLibrary, 1);
  gDefaultHatchPattern = HatchPatternDef();
  HatchLib_EnsureDefault(nullptr, path);
  return 0;
}
