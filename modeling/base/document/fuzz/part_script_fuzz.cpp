// Fuzz target of the part script reader: each input is run as a script and
// finished into a part, as the File menu's part-script item would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/document/PartScript.h"
#include "cad_entities/core/EntData.h"
#include "files/fuzz/FuzzDocument.h"

// The kernel, the silenced boxes and the record readers are set up once
// for the process, not for every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzDocument::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzDocument document;
  PartScript_Reset();
  PartScript_Run(std::string(reinterpret_cast<const char*>(data), size));
  const std::unique_ptr<EntData> part = PartScript_Finish("fuzz", size % 2 == 0);
  return 0;
}
