// The kernel's IGES and STEP functions: calls into the exchange module
// (see kernel/src/ExchangeModule.h).
#include <dlfcn.h>

#include <mutex>

#include "kernel/ExchangeFile.h"
#include "kernel/Iges.h"
#include "kernel/Step.h"
#include "kernel/src/ExchangeModule.h"

namespace kern {

namespace detail {

const ExchangeModule* OpenExchangeModule(const std::string& file, std::string& problem) {
  // One load at a time: dlerror's text belongs to the thread, the handle to the process.
  static std::mutex loading;
  const std::lock_guard<std::mutex> lock(loading);
  // Every symbol now, so that a module that does not fit the program is
  // refused here and not at the first call that misses one.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    problem = why ? why : file + ": it cannot be loaded";
    return nullptr;
  }
  using Entry = const ExchangeModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, ExchangeModuleEntry));
  const ExchangeModule* module = entry ? entry() : nullptr;
  if (!module || module->version != ExchangeModuleVersion) {
    problem = file + (module ? ": it belongs to another build of the program" : ": it holds no exchange translators");
    dlclose(handle);
    return nullptr;
  }
  return module;
}

Outcome ExchangeModuleMissing(const std::string& problem) {
  return Fail(err::ModuleMissing, "The IGES and STEP translators could not be loaded (" + problem + ").");
}

}  // namespace detail

namespace {

// Runs the call on the module's table, or fails when it cannot be loaded.
template <class Call>
Outcome OnModule(Call&& call) {
  std::string problem;
  const detail::ExchangeModule* module = detail::ExchangeModuleOf(problem);
  if (!module) return detail::ExchangeModuleMissing(problem);
  return call(*module);
}

}  // namespace

Outcome StartIgesTranslator() {
  return OnModule([](const detail::ExchangeModule& m) { return m.startIges(); });
}

// The translator's tables live as long as the process; nothing is held
// per run.
Outcome StopIgesTranslator() { return {}; }

Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options) {
  return OnModule([&](const detail::ExchangeModule& m) { return m.writeIges(bodies, path, options); });
}

Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out) {
  return OnModule([&](const detail::ExchangeModule& m) { return m.readIges(path, options, out); });
}

Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path, const StepWriteOptions& options) {
  return OnModule([&](const detail::ExchangeModule& m) { return m.writeStep(bodies, path, options); });
}

Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out) {
  return OnModule([&](const detail::ExchangeModule& m) { return m.readStep(path, options, out); });
}

void PrepareExchangeReaders() {
  std::string problem;
  if (const detail::ExchangeModule* module = detail::ExchangeModuleOf(problem)) module->prepareReaders();
}

}  // namespace kern
