#pragma once
// The functions of the exchange module, which the kernel's IGES and STEP
// functions of the same names call through its table.
#include "kernel/src/ExchangeModule.h"

namespace kern::exchange {

Outcome StartIgesTranslator();
Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options);
Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out);
Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path, const StepWriteOptions& options);
Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out);
void PrepareExchangeReaders();

const detail::ExchangeModule& ExchangeFunctions();

}  // namespace kern::exchange
