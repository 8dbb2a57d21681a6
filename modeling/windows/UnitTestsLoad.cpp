// The built-in unit tests of the main program: a module with their runner,
// loaded on "-unittest" from the library folder of the installed tree
// ("lib" beside "bin", which holds the program file), so that starting the
// program loads no test framework.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "windows/UnitTests.h"

namespace {

constexpr const char* kModuleFile = "libzolselftest.so";

std::string ModuleFile() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return kModuleFile;
  return (program.parent_path().parent_path() / "lib" / kModuleFile).string();
}

int CannotLoad(const std::string& why) {
  std::cerr << "The built-in unit tests could not be loaded (" << why << ").\n";
  return 1;
}

}  // namespace

// Not exported with the program's other functions: the module's own runner
// has the name too.
__attribute__((visibility("hidden"))) int RunUnitTests() {
  const std::string file = ModuleFile();
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    return CannotLoad(why ? why : file + ": it cannot be loaded");
  }
  using Entry = int (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "zol_run_unit_tests"));
  if (!entry) return CannotLoad(file + ": it holds no unit tests");
  return entry();
}
