// Fuzz target of what the DWG reader program sends back, as the program
// checks it: each input is its count of what the file holds, a zero byte,
// and the drawing's DXF text; the count is read against a file of the
// input's size, the text into the drawing database, and the two are set
// against each other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/dxf/DwgHeld.h"
#include "files/dxf/OdDbDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view heldText = input.substr(0, split);
  DwgHeld held;
  std::string problem;
  const bool sound = ParseDwgHeld(heldText, size, held, problem);
  if (!sound && problem.empty()) __builtin_trap();
  if (!sound || split == std::string_view::npos) return 0;
  std::size_t n = DwgReleaseName(held.version).size() + static_cast<std::size_t>(DwgOlderThanR13(held.version)) +
                  static_cast<std::size_t>(DwgAsksPassword(input));
  try {
    const auto database = OdDbDatabase::readText(std::string(input.substr(split + 1)));
    ImportLosses losses;
    const long long added = AddDwgCarriedLosses(held, *database, losses);
    if (added < 0 || added > held.Total()) __builtin_trap();
    n += losses.byKind.size() + DwgDatabaseEntities(*database).size();
  } catch (const OdError&) {
  }
  if (n == 0xFFFFFFFF) __builtin_trap();
  return 0;
}
