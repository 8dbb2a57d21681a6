// Fuzz target of the look over STEP text: any bytes are passed or refused
// with one of its reasons, never reading past the input; and text that
// passes tight limits passes looser ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kernel/StepScan.h"

namespace {

std::string Look(const std::string& text, std::size_t items, std::size_t depth) {
  std::istringstream in(text);
  const std::string fault = kern::StepListFault(in, items, depth);
  constexpr const char* kReasons[] = {"A list in the STEP file", "The STEP file nests", "The STEP file holds a number",
                                      "The lists of the STEP file", "The STEP file's entity"};
  bool known = fault.empty();
  for (const char* reason : kReasons) known = known || fault.rfind(reason, 0) == 0;
  if (!known) std::abort();
  return fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool tight = Look(text, 3, 2).empty();
  const bool loose = Look(text, kern::StepListItemLimit, kern::StepNestingLimit).empty();
  if (tight && !loose) std::abort();
  return 0;
}
