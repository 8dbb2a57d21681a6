// The exchange module of the main program: loaded on first use from the
// library folder of the installed tree ("lib" beside "bin", which holds the
// program file).
#include <filesystem>
#include <mutex>
#include <system_error>

#include "kernel/src/ExchangeModule.h"

namespace kern::detail {

namespace {

std::string ModuleFile() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ExchangeModuleFile;
  return (program.parent_path().parent_path() / "lib" / ExchangeModuleFile).string();
}

}  // namespace

const ExchangeModule* ExchangeModuleOf(std::string& problem) {
  static std::mutex guard;
  static const ExchangeModule* loaded = nullptr;
  const std::lock_guard<std::mutex> lock(guard);
  if (!loaded) loaded = OpenExchangeModule(ModuleFile(), problem);
  return loaded;
}

}  // namespace kern::detail
