// The exchange module linked into the program: its table is at hand. The
// main program links ExchangeModuleLoad.cpp in place of this file.
#include "kernel/exchange/ExchangeFunctions.h"

namespace kern::detail {

const ExchangeModule* ExchangeModuleOf(std::string&) { return &exchange::ExchangeFunctions(); }

}  // namespace kern::detail
