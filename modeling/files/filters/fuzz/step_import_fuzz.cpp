// Fuzz target of the STEP import: each input is written to a file, read by
// the STEP reader as the exchange reader program runs it, and every item
// read is made into entities of a fresh document.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/filters/IgesConversion.h"
#include "files/filters/IgesImport.h"
#include "files/fuzz/FuzzDocument.h"
#include "kernel/Step.h"

namespace {

std::string gFolder;

void RemoveFolder() {
  std::remove((gFolder + "input.stp").c_str());
  ::rmdir(gFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zol-fuzz-XXXXXX";
  if (!::mkdtemp(folder.data())) return 1;
  gFolder = folder + "/";
  std::atexit(RemoveFolder);
  FuzzDocument::StartProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = gFolder + "input.stp";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::vector<kern::BodyPtr> items;
  kern::StepReadOptions options;
  options.repair = false;
  if (!kern::ReadStep(path, options, items).ok()) return 0;
  FuzzDocument document;
  SetIgesImportLayerName("");
  for (kern::BodyPtr& item : items) ConvertIgesItem(item, nullptr, nullptr);
  return 0;
}
