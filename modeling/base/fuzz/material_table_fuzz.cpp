// Fuzz target of the material table: any text read as "Materials.ini" loads
// what is sound of it, never crashes, and gives records whose names and ids
// are unique and found again, with ids that a solid can store.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/MaterialDB.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("materials", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  zolMaterialDB table(path);
  for (int i = 0; i < table.Count(); ++i) {
    const MaterialRecord* r = table.At(i);
    if (r->GetId() < 1 || r->GetId() % 256 == 0) std::abort();
    if (r->GetName().size() > MaterialRecord::kNameBytes || r->GetCategory().size() > MaterialRecord::kCategoryBytes)
      std::abort();
    if (table.FindById(r->GetId()) != r || table.FindByName(r->GetLabel(1)) != r) std::abort();
  }
  return 0;
}
