// Fuzz target of attribute-set templates: any bytes read as a ".bom" file
// give no set or a set whose name holds at most 59 bytes, with at most nine
// items of known types whose names hold at most 255 bytes; never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "drafting/AttributeTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("bom", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::unique_ptr<AttributeClass> set = LoadAttributeTemplate(path);
  if (!set) return 0;
  if (set->GetSetName().size() > 59) std::abort();
  if (set->GetItemCount() < 1 || set->GetItemCount() > 9) std::abort();
  for (const AttributeItem& item : set->Items()) {
    if (item.Name.size() > 255) std::abort();
    if (item.Type < 0 || item.Type > AttrType::kLast) std::abort();
  }
  return 0;
}
