#pragma once
// The IGES and STEP translators run on the library's exchange toolkits and
// the document framework they bring, which most runs of the main program
// never need. They live in a module of their own (kernel/exchange): a
// program that links it has them at once; the main program loads it on
// first use from the library folder beside its own (ExchangeModuleLoad.cpp),
// so that starting it loads none of those toolkits. The kernel's IGES and
// STEP functions call through the module's table.
#include <string>
#include <vector>

#include "kernel/Iges.h"
#include "kernel/Outcome.h"
#include "kernel/Step.h"

namespace kern::detail {

// Grows with every change of the table below: a module of another build
// is refused.
inline constexpr int ExchangeModuleVersion = 1;

struct ExchangeModule {
  int version = ExchangeModuleVersion;
  Outcome (*startIges)();
  Outcome (*writeIges)(const std::vector<const Body*>& bodies, const std::string& path,
                       const IgesWriteOptions& options);
  Outcome (*readIges)(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out);
  Outcome (*writeStep)(const std::vector<const Body*>& bodies, const std::string& path,
                       const StepWriteOptions& options);
  Outcome (*readStep)(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out);
  void (*prepareReaders)();
};

// The module's file name and the name of its entry, which answers its table.
inline constexpr const char* ExchangeModuleFile = "libzolexchange.so";
inline constexpr const char* ExchangeModuleEntry = "zol_exchange_module";

// The table of the program: the module's own when it is linked in, else the
// module loaded once from beside the program; null, with what went wrong in
// problem, when it cannot be loaded (a later call tries again).
const ExchangeModule* ExchangeModuleOf(std::string& problem);

// Loads the module file and answers its table; null with the reason when
// the file is missing, is no loadable library, has no entry or belongs to
// another build. A module loaded stays loaded: the toolkits keep their
// state for the rest of the process.
const ExchangeModule* OpenExchangeModule(const std::string& file, std::string& problem);

// The failure of a translator call when the module cannot be loaded.
Outcome ExchangeModuleMissing(const std::string& problem);

}  // namespace kern::detail
