// The exchange module's table and its entry (see kernel/src/ExchangeModule.h).
#include <IGESControl_Controller.hxx>
#include <STEPControl_Controller.hxx>

#include "kernel/exchange/ExchangeFunctions.h"

namespace kern::exchange {

void PrepareExchangeReaders() {
  STEPControl_Controller::Init();
  IGESControl_Controller::Init();
}

const detail::ExchangeModule& ExchangeFunctions() {
  // The values must stand in the order of the table's fields. The table is static, so its address
  // stays valid after the call that hands it out.
  static const detail::ExchangeModule table{detail::ExchangeModuleVersion, StartIgesTranslator, WriteIges, ReadIges,
                                            WriteStep, ReadStep, PrepareExchangeReaders};
  return table;
}

}  // namespace kern::exchange

// C linkage keeps the name unmangled, so the loaded library can be searched for it.
extern "C" __attribute__((visibility("default"))) const kern::detail::ExchangeModule* zol_exchange_module() {
  return &kern::exchange::ExchangeFunctions();
}
