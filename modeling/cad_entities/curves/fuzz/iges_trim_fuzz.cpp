// Fuzz target of the trimmed-surface IGES read-back: any bytes in the file
// give a kernel surface or none, never a crash here, whatever the reader's
// process makes of them; a surface comes back with a body.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/ReaderProcess.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/curves/IgesTrimBridge.h"
#include "cad_entities/surfaces/ASurfClass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetSilentMessages(true);
  if (KernelStart() != 1) std::abort();
  // Without its reader program every input would be refused at once, and the
  // run would pass having read nothing (a build folder moved or half built).
  if (::access(ZOL_READER_PROGRAM, X_OK) != 0) {
    std::fprintf(stderr, "The reader program %s cannot be run.\n", ZOL_READER_PROGRAM);
    std::abort();
  }
  SetReaderProgramPath(ZOL_READER_PROGRAM);
  // The reader's own time limit, not the fuzzer's, ends a read that the
  // library cannot finish (run twice when the fuzzer looks for leaks).
  ReaderLimits limits;
  limits.fixedTime = std::chrono::seconds(2);
  limits.timePerMegabyte = std::chrono::milliseconds(0);
  SetDefaultReaderLimits(limits);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* tmp = std::getenv("TMPDIR");
  static const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/iges_trim_fuzz.igs";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return 0;
  const std::unique_ptr<ASurfClass> surface = IgesTrimReadBack(path);
  if (surface && !GetAcisEntity(surface.get())) std::abort();
  return 0;
}
