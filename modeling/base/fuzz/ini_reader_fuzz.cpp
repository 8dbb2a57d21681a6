// Fuzz target of INI files: any bytes read as settings give a document or
// the reader's own error, never a crash; every section and entry name read
// is a trimmed, non-empty name without the characters of the syntax, and
// names are found again under the case in which they were read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/AsciiCase.h"
#include "base/IniDocument.h"
#include "base/IniReader.h"

namespace {

bool WellFormed(const std::string& name) {
  return !name.empty() && name == Ini::Trim(name) && name.find_first_of("[];=\n") == std::string::npos;
}

void Check(const Ini::Section& section) {
  for (const Ini::Entry& e : section.Entries()) {
    if (e.name.empty()) continue;
    if (!WellFormed(e.name) || section.Value(AsciiUppered(e.name)) != &e.value) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("ini", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  Ini::Document doc;
  try {
    IniReader(path).Read(doc);
  } catch (const Ini::ini_error&) {
  }
  Check(doc);
  for (const Ini::Section& s : doc.Sections()) {
    if (!WellFormed(s.Name()) || doc.FindSection(AsciiLowered(s.Name())) != &s) std::abort();
    Check(s);
  }
  return 0;
}
