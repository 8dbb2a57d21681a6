// Fuzz target of the look over IGES text: any bytes are passed or refused
// with its one reason, never reading past the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kernel/IgesScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::string fault = kern::IgesCountFault(in);
  if (!fault.empty() && fault.rfind("The IGES file is damaged", 0) != 0) std::abort();
  return 0;
}
