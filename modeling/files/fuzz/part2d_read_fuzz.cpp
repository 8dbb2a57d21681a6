// Fuzz target of the 2D part reader: each input is read as a drawing and
// converted into a fresh document, as the parts catalogue would, with the
// questions of its error boxes answered no.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/Part2dReader.h"
#include "files/fuzz/FuzzDocument.h"

// The kernel, the silenced boxes and the record readers are set up once
// for the process, not for every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzDocument::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzDocument document;
  Part2d::ReadOptions options;
  options.Units = static_cast<std::int16_t>(size % 6);
  Part2d::ReadDxfOdtText(std::string(reinterpret_cast<const char*>(data), size), &options);
  return 0;
}
