// Fuzz target of typed values: any text evaluates or fails, with its end
// position inside the text, never overflowing the stack or reading past the
// text. The variables it assigns live in a user macros file of the run's own.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/EvalValueText.h"
#include "base/ExprVariables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  SetUserMacrosPath(std::string(tmp ? tmp : "/tmp") + "/fuzz-UserMacros-" + std::to_string(getpid()) + ".ini");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* end = nullptr;
  double value = 0;
  if (EvalValueText(text.c_str(), &end, &value, 0) && !std::isfinite(value)) std::abort();
  // A table the inputs filled is emptied now and then, so that assignments
  // keep being tried.
  if (ExprVars().Count() >= ExprVariables::kSlots) ExprVars().Reset();
  return 0;
}
