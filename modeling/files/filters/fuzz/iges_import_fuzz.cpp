// Fuzz target of the IGES import: each input is written to a file, read by
// the IGES reader as the exchange reader program runs it, and every item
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
#include "kernel/Iges.h"

namespace {

std::string gFolder;

void RemoveFolder() {
  std::remove((gFolder + "input.igs").c_str());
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
  const std::string path = gFolder + "input.igs";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::vector<kern::BodyPtr> items;
  kern::IgesReadOptions options;
  options.progress = [](double) {};
  if (!kern::ReadIges(path, options, items).ok()) return 0;
  FuzzDocument document;
  SetIgesImportLayerName("input");
  for (kern::BodyPtr& item : items) ConvertIgesItem(item, nullptr, nullptr);
  return 0;
}
