// Fuzz target of line-pattern files: any bytes read as "cadd.lin" give a
// table of at most 75 entries with entry 0 solid, names and pictures of at
// most 19 characters, at most nine finite-count dashes per entry, and named
// indices inside the table; never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drafting/LinePattern.h"

namespace {

bool Inside(short index) { return index == -1 || (index >= 0 && index < LinePattern::Count()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("lin", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  LinePattern::Load(path);
  const short count = LinePattern::Count();
  if (count < 1 || count > LinePattern::kMaxPatterns) std::abort();
  for (short i = 0; i < count; ++i) {
    char name[LinePattern::kNameChars + 1], picture[LinePattern::kNameChars + 1];
    if (!LinePattern::CopyName(i, name) || !LinePattern::CopyPicture(i, picture)) std::abort();
    if (std::strlen(name) > LinePattern::kNameChars || std::strlen(picture) > LinePattern::kNameChars) std::abort();
    double row[LinePattern::kMaxDashes + 1];
    LinePattern::GetDashes(i, 1.0, row);
    if (row[0] < 0 || row[0] > LinePattern::kMaxDashes || (i == 0) != (row[0] == 0)) std::abort();
  }
  if (!Inside(LinePattern::SketchIndex) || !Inside(LinePattern::DetailIndex) || !Inside(LinePattern::HiddenIndex))
    std::abort();
  LinePattern::Free();
  return 0;
}
