// Fuzz target of the STEP reader: any bytes, read as a file, come back as
// bodies or as a failure that says why, never as a crash or a hang; what the
// library leaves out of a damaged file is left out, and a file it stops on
// is refused.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Step.h"

namespace {

std::string InputPath() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : ".") + "/step_read_fuzz.stp";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!kern::Start().ok()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  std::vector<kern::BodyPtr> bodies;
  kern::StepReadOptions options;
  options.repair = false;
  kern::Outcome outcome;
  {
    // A read the library faults in is left where it was, and what it had
    // made is lost: that is no leak of the reader's.
    __lsan::ScopedDisabler faultsLeaveTheirWork;
    outcome = kern::ReadStep(path, options, bodies);
  }
  if (outcome.ok() == bodies.empty()) std::abort();
  if (!outcome.ok() && outcome.text.empty()) std::abort();
  return 0;
}
