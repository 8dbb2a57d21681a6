// Fuzz target of the 3DM reader program's text: each input is parsed and
// whatever was read converted into a fresh document, as an import would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/FileSpec.h"
#include "files/RhinoImport.h"
#include "files/RhinoModel.h"
#include "files/fuzz/FuzzDocument.h"

// The kernel, the silenced boxes and the record readers are set up once
// for the process, not for every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzDocument::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzDocument document;
  RhinoModel& model = TheRhinoModel();
  model.Reset();
  std::string problem;
  // The text stands for its file too.
  ParseRhinoDump(std::string_view(reinterpret_cast<const char*>(data), size), size, model, problem);
  PlaceRhinoModel(FileSpec("/nonexistent/", "fuzz.3dm"), ImportRhinoOptions{0, true});
  return 0;
}
